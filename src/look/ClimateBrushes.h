#pragma once

#include <QBrush>
#include <QString>
#include <optional>

// Climate icons turn blue while cooling and orange while heating.
class ClimateBrushes
{
public:
    static const QBrush& CoolBrush();
    static const QBrush& HeatBrush();

    // The state is trimmed and lower-cased; null counts as empty.
    static QBrush ForState(const std::optional<QString>& state, const QBrush& fallback);
};
