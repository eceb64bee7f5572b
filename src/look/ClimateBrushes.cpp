/*
 * Picks the brush for a climate state from two shared brushes, or the caller's fallback.
 */
#include "ClimateBrushes.h"

#include "ClimateColors.h"

const QBrush& ClimateBrushes::CoolBrush()
{
    static const QBrush brush(ClimateColors::CoolColor);
    return brush;
}

const QBrush& ClimateBrushes::HeatBrush()
{
    static const QBrush brush(ClimateColors::HeatColor);
    return brush;
}

QBrush ClimateBrushes::ForState(const std::optional<QString>& state, const QBrush& fallback)
{
    // " Heat " matches "heat"; a state such as "off" matches neither and gets the fallback.
    const QString mode = state.value_or(QString()).trimmed().toLower();
    if (mode == u"cool")
        return CoolBrush();
    if (mode == u"heat")
        return HeatBrush();
    return fallback;
}
