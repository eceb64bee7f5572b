#pragma once

#include <QWidget>

class QSlider;

// A horizontal slider over doubles: minimum, maximum, a step and a value. The track's integer
// position is round((value - minimum) / step); a position the user picks maps back to
// minimum + position * step, kept within the range. `ValueChanged` follows every change of the
// value, whether the user moved the track or the code set it.
class DoubleSlider : public QWidget
{
    Q_OBJECT

public:
    explicit DoubleSlider(QWidget* parent = nullptr);

    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    double Step() const { return m_step; }
    double Value() const { return m_value; }

    // A maximum below the minimum is raised to it; numbers that are not finite are ignored.
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    // A step that is not a positive finite number keeps the current one.
    void SetStep(double step);
    // Clamped into the range.
    void SetValue(double value);

    // The track the user drags; also reachable by its object name "Track".
    QSlider* Track() const { return m_track; }

signals:
    void ValueChanged(double value);

private:
    void SyncTrack();
    void Track_ValueChanged(int position);
    double Clamped(double value) const;

    QSlider* m_track;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    double m_positionStep = 1.0; // m_step, or coarser when the range has too many steps
    double m_value = 0.0;
};
