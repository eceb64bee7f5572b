#pragma once

#include "TileCollection.h"

#include <QMargins>
#include <QPointer>
#include <QScrollArea>

class TileGridLayout;
class TileView;

// One dashboard's tile grid: a vertically scrolling panel of square cells holding one tile
// widget per item of its collection, each spanning the cells its size asks for.
class TileGridView : public QScrollArea
{
    Q_OBJECT

public:
    explicit TileGridView(QWidget* parent = nullptr);

    void SetItemsSource(TileCollection* items);
    TileCollection* ItemsSource() const { return m_items; }
    // The wrap panel whose cell size and row width the page sets.
    TileGridLayout* Panel() const { return m_panel; }
    QMargins Padding() const { return QMargins(8, 8, 8, 8); }
    // The tile widget of an item, in collection order.
    TileView* ContainerAt(int index) const;

    // Gives a tile's widget its spans before it is laid out.
    void PrepareContainerForItemOverride(QWidget* container, const TileCollection::Item& item);

signals:
    void SizeChanged();
    void ItemTapped(const TileCollection::Item& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InsertContainer(int index);
    void RemoveContainer(int index);

    QPointer<TileCollection> m_items;
    QWidget* m_content;
    TileGridLayout* m_panel;
    QList<TileView*> m_containers;
};
