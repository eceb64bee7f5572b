#pragma once

#include "TileSize.h"

// The grid cells a tile covers, columns by rows: Small 1 x 1, Medium 2 x 2, Wide 4 x 2. Any other
// size value is laid out as Medium.
class TileSpans
{
public:
    static int ColumnSpan(TileSize size);
    static int RowSpan(TileSize size);
};
