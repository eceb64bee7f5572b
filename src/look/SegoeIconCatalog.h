#pragma once

#include "IconItem.h"

#include <QList>

// The named dashboard icons the icon picker offers, in the picker's order. Glyphs are the
// Segoe MDL2 Assets code points dashboards store; SegoeGlyphs says how each is drawn here.
class SegoeIconCatalog
{
public:
    static const QList<IconItem>& Icons();
};
