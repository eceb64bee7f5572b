#pragma once

#include <QList>
#include <QObject>
#include <memory>

class TileViewModel;

// The observable list of one dashboard's tiles: it tells its grid of every insertion, replacement
// and removal, and never resets, so the grid keeps every other tile's widget.
class TileCollection : public QObject
{
    Q_OBJECT

public:
    using Item = std::shared_ptr<TileViewModel>;

    explicit TileCollection(QList<Item> items = {});

    int Size() const { return int(m_items.size()); }
    const Item& At(int index) const { return m_items.at(index); }
    const QList<Item>& Items() const { return m_items; }

    void Insert(int index, Item item);
    void Append(Item item) { Insert(Size(), std::move(item)); }
    void Replace(int index, Item item);
    void RemoveAt(int index);

signals:
    void Inserted(int index);
    void Replaced(int index);
    void Removed(int index);

private:
    QList<Item> m_items;
};
