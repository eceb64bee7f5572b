/*
 * Turns an icon continuously by giving it a named animation as a child object. That child is the
 * only record of the spinning state: Storyboard looks it up, and OnIsSpinningChanged creates or
 * deletes it.
 */
#include "IconSpin.h"

#include "SpinningIcon.h"

#include <QVariantAnimation>

namespace {
constexpr char kStoryboardName[] = "IconSpinStoryboard";
constexpr int kTurnMs = 2000;
}

bool IconSpin::IsSpinning(const SpinningIcon* element)
{
    return Storyboard(element) != nullptr;
}

QVariantAnimation* IconSpin::Storyboard(const SpinningIcon* element)
{
    // Only direct children count, so an animation deeper in the tree is not mistaken for this
    // icon's own.
    return element ? element->findChild<QVariantAnimation*>(QLatin1String(kStoryboardName), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void IconSpin::OnIsSpinningChanged(SpinningIcon* element, bool spinning)
{
    if (!element)
        return;
    QVariantAnimation* current = Storyboard(element);
    // A repeated request changes nothing, so a running turn is not restarted.
    if (spinning && !current) {
        auto* rotation = new QVariantAnimation(element);
        rotation->setObjectName(QLatin1String(kStoryboardName));
        rotation->setStartValue(0.0);
        // 360 degrees looks the same as 0, so the endless loop shows no jump.
        rotation->setEndValue(360.0);
        rotation->setDuration(kTurnMs);
        rotation->setLoopCount(-1);
        rotation->setEasingCurve(QEasingCurve::Linear);
        QObject::connect(rotation, &QVariantAnimation::valueChanged, element,
                         [element](const QVariant& angle) { element->SetAngle(angle.toDouble()); });
        rotation->start();
    } else if (!spinning && current) {
        current->stop();
        // Deleted at once, so a following start no longer finds it and creates a new one.
        delete current;
        element->SetAngle(0);
    }
}
