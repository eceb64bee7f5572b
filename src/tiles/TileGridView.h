#pragma once

#include "TileCollection.h"
#include "TileDragStarting.h"
#include "TileEditButtons.h"

#include <QMargins>
#include <QPointer>
#include <QScrollArea>

class TileGridLayout;
class TileView;

// One dashboard's tile grid: a vertically scrolling panel of square cells holding one tile
// widget per item of its collection, each spanning the cells its size asks for. With item dragging
// on, a press and move on a tile (by mouse, or by a finger through the mouse events Qt makes of
// touches) starts a drag that the page's handlers decide on.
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
    TileView* ContainerFromItem(const TileCollection::Item& item) const;
    // The tile widget under a point of the viewport, or null.
    TileView* ContainerAtPoint(QPoint viewportPoint) const;

    bool CanDragItems() const { return m_canDragItems; }
    void SetCanDragItems(bool canDrag) { m_canDragItems = canDrag; }
    bool AllowDrop() const;
    void SetAllowDrop(bool allow);

    // Gives a tile's widget its spans before it is laid out.
    void PrepareContainerForItemOverride(QWidget* container, const TileCollection::Item& item);

signals:
    void SizeChanged();
    void ItemTapped(const TileCollection::Item& item);
    void ItemButtonClicked(const TileCollection::Item& item, TileEditButtons::Button button);
    // Emitted with direct connections only: the handlers answer through the arguments.
    void DragItemsStarting(TileDragStarting& args);
    void DragOver(QDragMoveEvent* event);
    void Drop(QDropEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InsertContainer(int index);
    void RemoveContainer(int index);
    void StartDrag(TileView* container);

    QPointer<TileCollection> m_items;
    QWidget* m_content;
    TileGridLayout* m_panel;
    QList<TileView*> m_containers;
    bool m_canDragItems = false;
    QPointer<TileView> m_pressedContainer;
    QPoint m_pressPoint;
};
