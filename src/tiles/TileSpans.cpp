/*
 * Converts a tile size into grid columns and rows, with Medium's spans as the fallback.
 */
#include "TileSpans.h"

int TileSpans::ColumnSpan(TileSize size)
{
    switch (size) {
    case TileSize::Small:
        return 1;
    case TileSize::Wide:
        return 4;
    case TileSize::Medium:
        break;
    }
    return 2;
}

int TileSpans::RowSpan(TileSize size)
{
    return size == TileSize::Small ? 1 : 2;
}
