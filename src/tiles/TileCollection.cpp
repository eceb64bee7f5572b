/*
 * Changes the list before it signals, so a slot reading the index finds the new item, or after a
 * removal the following one.
 */
#include "TileCollection.h"

TileCollection::TileCollection(QList<Item> items)
    : m_items(std::move(items))
{
}

void TileCollection::Insert(int index, Item item)
{
    m_items.insert(index, std::move(item));
    emit Inserted(index);
}

void TileCollection::Replace(int index, Item item)
{
    m_items[index] = std::move(item);
    emit Replaced(index);
}

void TileCollection::RemoveAt(int index)
{
    m_items.removeAt(index);
    emit Removed(index);
}
