#pragma once

#include <QBrush>
#include <QString>
#include <optional>

// Whether an entity's icon is drawn as active, inactive or neutral, and the brushes for each.
class StateColors
{
public:
    enum class IconStatus
    {
        Neutral = 0,
        Active = 1,
        Inactive = 2,
    };

    static const QBrush& ActiveBrush();    // amber
    static const QBrush& InactiveBrush();  // grey-blue
    static const QBrush& NeutralBrush();   // white

    // Domain and state are compared in lower case, the state trimmed; null counts as empty.
    static IconStatus GetStatus(const std::optional<QString>& domain, const std::optional<QString>& state);

    static const QBrush& BrushOf(IconStatus status);
};
