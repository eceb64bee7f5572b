/*
 * Checks a slider for fractional values that sits on a QSlider, which knows only whole positions.
 * Position 0 stands for the minimum, and each position is one step further. Setting a value clamps
 * it and moves the track; moving the track gives a value back and signals it. The last tests cover
 * unusable bounds and steps, and a range with more steps than an int can count.
 */
#include "DoubleSlider.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <limits>

class TestDoubleSlider : public QObject
{
    Q_OBJECT

private slots:
    void PositionIsTheValueInSteps_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("position");
        QTest::newRow("percent") << 0.0 << 100.0 << 1.0 << 42.0 << 100 << 42;
        // (35 - 7) / 0.5 gives 56 positions, and (21.5 - 7) / 0.5 puts the value at 29.
        QTest::newRow("half degrees") << 7.0 << 35.0 << 0.5 << 21.5 << 56 << 29;
        // 10 / 3 gives 3 whole positions and 5 / 3 rounds to 2. The value stays 5, although
        // position 2 alone would mean 6.
        QTest::newRow("rounds to nearest step") << 0.0 << 10.0 << 3.0 << 5.0 << 3 << 2;
        QTest::newRow("mireds") << 153.0 << 500.0 << 1.0 << 370.0 << 347 << 217;
    }
    void PositionIsTheValueInSteps()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(int, positions);
        QFETCH(int, position);
        DoubleSlider slider;
        // Bounds come before the value, because SetValue clamps to the range that holds at that
        // moment.
        slider.SetMinimum(minimum);
        slider.SetMaximum(maximum);
        slider.SetStep(step);
        slider.SetValue(value);
        QCOMPARE(slider.Value(), value);
        QCOMPARE(slider.Track()->maximum(), positions);
        QCOMPARE(slider.Track()->value(), position);
    }

    void SetValue_clampsIntoTheRange()
    {
        DoubleSlider slider;
        slider.SetMinimum(153);
        slider.SetMaximum(500);
        slider.SetValue(0);
        QCOMPARE(slider.Value(), 153.0);
        slider.SetValue(900);
        QCOMPARE(slider.Value(), 500.0);
        // NaN compares false with every number, so a plain clamp would let it through; it becomes
        // the minimum.
        slider.SetValue(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(slider.Value(), 153.0);
    }

    void UserMove_givesMinimumPlusSteps()
    {
        DoubleSlider slider;
        slider.SetMinimum(7);
        slider.SetMaximum(35);
        slider.SetStep(0.5);
        slider.SetValue(20);
        // Created after the setup, so it counts the key press alone.
        QSignalSpy changed(&slider, &DoubleSlider::ValueChanged);
        slider.show();
        slider.Track()->setFocus();
        QTest::keyClick(slider.Track(), Qt::Key_Right);
        QCOMPARE(slider.Value(), 20.5);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toDouble(), 20.5);
        // End goes to position 56, and 7 + 56 * 0.5 is 35.
        QTest::keyClick(slider.Track(), Qt::Key_End);
        QCOMPARE(slider.Value(), 35.0);
    }

    void SetValue_raisesValueChangedOnlyOnChange()
    {
        DoubleSlider slider;
        QSignalSpy changed(&slider, &DoubleSlider::ValueChanged);
        slider.SetValue(30);
        slider.SetValue(30);
        QCOMPARE(changed.size(), 1);
    }

    void BadBoundsAndStepsAreHarmless()
    {
        DoubleSlider slider;
        slider.SetMinimum(50);
        // A maximum below the minimum is raised to the minimum, so the range is empty but never
        // reversed.
        slider.SetMaximum(10);
        QCOMPARE(slider.Maximum(), 50.0);
        // The step divides the range, so zero, negative and infinite ones are ignored and the
        // initial 1 stays.
        slider.SetStep(0);
        slider.SetStep(-1);
        slider.SetStep(std::numeric_limits<double>::infinity());
        QCOMPARE(slider.Step(), 1.0);
        slider.SetMaximum(std::numeric_limits<double>::infinity());
        QCOMPARE(slider.Maximum(), 50.0);
    }

    void HugeRangeStaysWithinIntPositions()
    {
        DoubleSlider slider;
        slider.SetMinimum(0);
        slider.SetMaximum(1e15);
        // This asks for 1e18 steps, far beyond the 2147483647 an int can hold, so a position has
        // to cover many steps.
        slider.SetStep(0.001);
        slider.SetValue(5e14);
        QVERIFY(slider.Track()->maximum() > 0);
        QCOMPARE(slider.Track()->value(), slider.Track()->maximum() / 2);
        slider.Track()->setValue(slider.Track()->maximum());
        // The last position gives the exact maximum in spite of the coarser positions.
        QCOMPARE(slider.Value(), 1e15);
    }
};

QTEST_MAIN(TestDoubleSlider)
#include "TestDoubleSlider.moc"
