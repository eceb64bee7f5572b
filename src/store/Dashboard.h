#pragma once

#include "DashboardTile.h"

#include <QList>
#include <QString>
#include <optional>

// One saved dashboard with its tiles in position order.
struct Dashboard
{
    qint64 Id = 0;
    std::optional<QString> IconGlyph;  // one Segoe MDL2 Assets glyph
    std::optional<QString> Name;
    int Position = 0;
    int Columns = 2;  // how many Medium tiles fit side by side, 1 to 3
    QString Title;    // not stored: filled by the page from the name or the position
    QList<DashboardTile> Tiles;

    bool operator==(const Dashboard&) const = default;
};
