/*
 * Maps a range of doubles onto an integer track and back. SyncTrack derives the track's range and
 * the step per position from the limits, SetValue places the value, and the user's moves return
 * through Track_ValueChanged. Code writes to the track with its signals blocked, so m_value keeps
 * the exact number: with step 1, 2.4 stays 2.4 while the track stands at 2.
 */
#include "DoubleSlider.h"

#include "WheelNeedsFocus.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace {
// Positions are ints; a range with more steps than this is walked in coarser steps.
constexpr double MaxPositions = 1'000'000'000.0;

int PositionFor(double offset, double step)
{
    const double position = std::round(offset / step);
    // Negated so that NaN gives 0 as well.
    if (!(position > 0.0))
        return 0;
    return position >= MaxPositions ? static_cast<int>(MaxPositions) : static_cast<int>(position);
}
}

DoubleSlider::DoubleSlider(QWidget* parent)
    : QWidget(parent)
    , m_track(new QSlider(Qt::Horizontal, this))
{
    m_track->setObjectName(QStringLiteral("Track"));
    WheelNeedsFocus(m_track);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_track);
    setFocusProxy(m_track);
    connect(m_track, &QSlider::valueChanged, this, &DoubleSlider::Track_ValueChanged);
    SyncTrack();
}

void DoubleSlider::SetMinimum(double minimum)
{
    if (!std::isfinite(minimum))
        return;
    m_minimum = minimum;
    // A minimum of 150 on a range of 0 to 100 makes it 150 to 150.
    m_maximum = std::max(m_maximum, m_minimum);
    // Must precede SetValue, which places the value using the new range and position step.
    SyncTrack();
    SetValue(m_value);
}

void DoubleSlider::SetMaximum(double maximum)
{
    if (!std::isfinite(maximum))
        return;
    m_maximum = std::max(maximum, m_minimum);
    SyncTrack();
    SetValue(m_value);
}

void DoubleSlider::SetStep(double step)
{
    if (!std::isfinite(step) || step <= 0.0)
        return;
    m_step = step;
    SyncTrack();
}

void DoubleSlider::SetValue(double value)
{
    const double clamped = Clamped(value);
    const bool changed = clamped != m_value;
    m_value = clamped;
    {
        const QSignalBlocker blocker(m_track);
        m_track->setValue(PositionFor(m_value - m_minimum, m_positionStep));
    }
    if (changed)
        emit ValueChanged(m_value);
}

double DoubleSlider::Clamped(double value) const
{
    if (std::isnan(value))
        return m_minimum;
    return std::clamp(value, m_minimum, m_maximum);
}

void DoubleSlider::SyncTrack()
{
    const double span = m_maximum - m_minimum;
    // A range of 0 to 10,000,000,000 with step 1 has too many steps, so each position stands for
    // 10.
    m_positionStep = span / m_step > MaxPositions ? span / MaxPositions : m_step;
    const QSignalBlocker blocker(m_track);
    const int positions = PositionFor(span, m_positionStep);
    m_track->setRange(0, positions);
    m_track->setPageStep(std::max(1, positions / 10));
    m_track->setValue(PositionFor(m_value - m_minimum, m_positionStep));
}

void DoubleSlider::Track_ValueChanged(int position)
{
    // The last position can overshoot: 0 to 10 with step 4 has 3 positions, and 3 * 4 = 12 is
    // clamped to 10.
    const double value = Clamped(m_minimum + position * m_positionStep);
    if (value == m_value)
        return;
    m_value = value;
    emit ValueChanged(m_value);
}
