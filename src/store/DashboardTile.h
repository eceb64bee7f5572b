#pragma once

#include "TileSize.h"

#include <QString>
#include <optional>

// One saved tile of a dashboard.
struct DashboardTile
{
    QString EntityId;
    std::optional<QString> CustomName;  // null: the entity's own name
    std::optional<QString> CustomIcon;  // a Material Design Icons name; null: the automatic icon
    int Size = int(TileSize::Medium);   // a TileSize number, kept as stored
    bool Animate = false;               // spin the icon while the entity is active
    std::optional<QString> IconColors;  // climate icon colours per HVAC mode; null: the defaults

    bool operator==(const DashboardTile&) const = default;
};
