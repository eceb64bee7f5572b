/*
 * Checks how a spinning icon's animation starts and stops, by calling the change handler directly
 * and then looking at the icon's angle and its child animations.
 */
#include "IconSpin.h"
#include "SpinningIcon.h"

#include <QTest>
#include <QVariantAnimation>

class TestIconSpin : public QObject
{
    Q_OBJECT

private slots:
    void SpinningTwiceStartsOneRotation()
    {
        SpinningIcon icon;
        IconSpin::OnIsSpinningChanged(&icon, true);
        QVariantAnimation* first = IconSpin::Storyboard(&icon);
        IconSpin::OnIsSpinningChanged(&icon, true);
        // The same pointer and a single child show that the second start neither replaced the
        // animation nor stacked another on it.
        QCOMPARE(IconSpin::Storyboard(&icon), first);
        QCOMPARE(icon.findChildren<QVariantAnimation*>().size(), 1);
        QCOMPARE(first->duration(), 2000);
        // In Qt a loop count of -1 repeats until stopped.
        QCOMPARE(first->loopCount(), -1);
        QCOMPARE(first->startValue().toDouble(), 0.0);
        QCOMPARE(first->endValue().toDouble(), 360.0);
        QCOMPARE(first->easingCurve().type(), QEasingCurve::Linear);
    }

    void StoppingLeavesTheIconUpright()
    {
        SpinningIcon icon;
        IconSpin::OnIsSpinningChanged(&icon, true);
        // The angle moves when the event loop runs, which this macro does while it waits. Without
        // it the angle could still be 0 and the later check would prove nothing.
        QTRY_VERIFY(icon.Angle() > 0);
        IconSpin::OnIsSpinningChanged(&icon, false);
        QCOMPARE(icon.Angle(), 0.0);
        QVERIFY(!IconSpin::IsSpinning(&icon));
    }

    void StoppingAnIconThatNeverSpunDoesNothing()
    {
        SpinningIcon icon;
        icon.SetAngle(15);
        IconSpin::OnIsSpinningChanged(&icon, false);
        QCOMPARE(icon.Angle(), 15.0);
        // A null icon has no state to compare; the call passes by returning.
        IconSpin::OnIsSpinningChanged(nullptr, true);
    }
};

QTEST_MAIN(TestIconSpin)
#include "TestIconSpin.moc"
