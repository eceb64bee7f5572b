#pragma once

#include "ToggleCard.h"

// Fans: the "Power" toggle, the speed in percent, and the "Oscillate" toggle and "Preset" list for
// fans that reported oscillation or presets when the card was built.
class FanCard : public ToggleCard
{
    Q_OBJECT

public:
    FanCard();

    DoubleSlider* SpeedSlider = nullptr;
    ToggleSwitch* OscillateToggle = nullptr;
    OptionList* PresetCombo = nullptr;
    bool HasOscillation = false;
    bool HasPresets = false;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    // "percentage", 0 when unreadable, whatever the state.
    double Speed() const;
    void SpeedSlider_ValueChanged(double value);
};
