#pragma once

// The size of a tile, stored as its number.
enum class TileSize
{
    Small = 0,   // one cell wide and one high
    Medium = 1,  // two cells wide and two high, the default
    Wide = 2,    // four cells wide and two high
};
