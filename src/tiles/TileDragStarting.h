#pragma once

#include "TileCollection.h"

#include <QList>
#include <Qt>

class QMimeData;

// What a grid asks before it drags tiles: the handler may cancel the drag, and fills the data
// and the operation the drag requests.
struct TileDragStarting
{
    QList<TileCollection::Item> Items;
    QMimeData* Data = nullptr;  // owned by the grid
    bool Cancel = false;
    Qt::DropAction RequestedOperation = Qt::IgnoreAction;
};
