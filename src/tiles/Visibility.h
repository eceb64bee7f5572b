#pragma once

// Whether a part of a tile is shown; a collapsed part takes no room.
enum class Visibility
{
    Visible,
    Collapsed,
};
