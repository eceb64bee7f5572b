#include "TileCollection.h"

TileCollection::TileCollection(QList<Item> items)
    : items_(std::move(items))
{
}

void TileCollection::Insert(int index, Item item)
{
    items_.insert(index, std::move(item));
    emit Inserted(index);
}

void TileCollection::Replace(int index, Item item)
{
    items_[index] = std::move(item);
    emit Replaced(index);
}

void TileCollection::RemoveAt(int index)
{
    items_.removeAt(index);
    emit Removed(index);
}
