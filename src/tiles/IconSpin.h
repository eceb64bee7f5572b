#pragma once

class SpinningIcon;
class QVariantAnimation;

// Turns an icon's endless rotation on and off: one turn every 2 seconds at constant speed, and
// upright again when it stops.
class IconSpin
{
public:
    static bool IsSpinning(const SpinningIcon* element);
    static void OnIsSpinningChanged(SpinningIcon* element, bool spinning);

    // The running rotation of the element, or null.
    static QVariantAnimation* Storyboard(const SpinningIcon* element);
};
