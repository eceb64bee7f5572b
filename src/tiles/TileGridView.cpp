/*
 * Mirrors a tile collection as widgets in a scrolling panel and passes taps, button clicks and
 * drags on as signals. The collection, the container list and the panel's items share one index
 * order, so insertions and removals must touch both the list and the panel at the same index.
 * Mouse events are watched on the viewport: a press remembers the tile, and a long enough move
 * starts the drag. Handlers decide about a drag or drop by changing the arguments or the event
 * they receive.
 */
#include "TileGridView.h"

#include "TileGridLayout.h"
#include "TileView.h"
#include "TileSpans.h"
#include "TileViewModel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>

TileGridView::TileGridView(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_panel(new TileGridLayout(m_content))
{
    setObjectName(QStringLiteral("TilesView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content->setContentsMargins(Padding());
    setWidget(m_content);
    // Presses and moves on a tile reach the viewport, as the tile's widgets leave them unhandled.
    viewport()->installEventFilter(this);
}

void TileGridView::SetItemsSource(TileCollection* items)
{
    // The old collection is disconnected first, so that its later changes cannot alter containers
    // built for the new one.
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    // Removing from the end keeps the remaining indexes valid.
    while (!m_containers.isEmpty())
        RemoveContainer(int(m_containers.size()) - 1);
    m_items = items;
    if (!m_items)
        return;
    for (int index = 0; index < m_items->Size(); ++index)
        InsertContainer(index);
    // Connected after the initial fill, so from here on one signal stands for one change. A null
    // source has already returned with an empty grid.
    connect(m_items, &TileCollection::Inserted, this, &TileGridView::InsertContainer);
    connect(m_items, &TileCollection::Removed, this, &TileGridView::RemoveContainer);
    connect(m_items, &TileCollection::Replaced, this, [this](int index) {
        RemoveContainer(index);
        InsertContainer(index);
    });
}

TileView* TileGridView::ContainerAt(int index) const
{
    return index >= 0 && index < m_containers.size() ? m_containers[index] : nullptr;
}

TileView* TileGridView::ContainerFromItem(const TileCollection::Item& item) const
{
    for (TileView* container : m_containers) {
        if (container->Item() == item)
            return container;
    }
    return nullptr;
}

bool TileGridView::AllowDrop() const
{
    return viewport()->acceptDrops();
}

void TileGridView::SetAllowDrop(bool allow)
{
    viewport()->setAcceptDrops(allow);
}

void TileGridView::PrepareContainerForItemOverride(QWidget* container, const TileCollection::Item& item)
{
    if (container && item)
        m_panel->SetSpans(container, TileSpans::ColumnSpan(item->Size()), TileSpans::RowSpan(item->Size()));
}

void TileGridView::InsertContainer(int index)
{
    const TileCollection::Item item = m_items->At(index);
    auto* container = new TileView(item);
    m_panel->insertWidgetAt(index, container);
    // Must follow insertWidgetAt, because SetSpans looks the widget up among the panel's items.
    PrepareContainerForItemOverride(container, item);
    m_containers.insert(index, container);
    connect(container, &TileView::Tapped, this, [this, container] { emit ItemTapped(container->Item()); });
    connect(container, &TileView::ButtonClicked, this,
            [this, container](TileEditButtons::Button button) { emit ItemButtonClicked(container->Item(), button); });
    // A grid not on screen yet shows its tiles with itself, each laid out once at its real size;
    // shown now, each would first be laid out at a size it never keeps.
    if (m_content->isVisible())
        container->show();
}

void TileGridView::RemoveContainer(int index)
{
    TileView* container = m_containers.takeAt(index);
    // This frees the layout item; the widget outlives it and is disposed of below.
    delete m_panel->takeAt(index);
    // A drop removes the dragged tile while its press may still be on the stack.
    container->hide();
    container->deleteLater();
}

void TileGridView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    emit SizeChanged();
}

TileView* TileGridView::ContainerAtPoint(QPoint viewportPoint) const
{
    // childAt returns the innermost widget, such as a label inside a tile, so the search climbs to
    // the enclosing tile. A tile already taken out of the list does not count.
    for (QWidget* widget = viewport()->childAt(viewportPoint); widget && widget != viewport();
         widget = widget->parentWidget()) {
        if (auto* container = qobject_cast<TileView*>(widget))
            return m_containers.contains(container) ? container : nullptr;
    }
    return nullptr;
}

bool TileGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport())
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressPoint = mouse->position().toPoint();
        // A press with another button, or beside the tiles, clears the candidate, so a following
        // move starts no drag.
        m_pressedContainer = mouse->button() == Qt::LeftButton ? ContainerAtPoint(m_pressPoint) : nullptr;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressedContainer = nullptr;
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Manhattan length adds both axes: with a drag distance of 10, a move of 6 across and 4
        // down is enough.
        const bool far = (mouse->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
        if (m_canDragItems && m_pressedContainer && (mouse->buttons() & Qt::LeftButton) && far) {
            TileView* container = m_pressedContainer;
            // Cleared before the drag, since the release may go to the drag instead of this
            // filter, and a later move would then start a second one.
            m_pressedContainer = nullptr;
            StartDrag(container);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TileGridView::StartDrag(TileView* container)
{
    TileDragStarting args;
    args.Items = {container->Item()};
    args.Data = new QMimeData;
    // The handlers run before emit returns, so their answers can be read on the next line.
    emit DragItemsStarting(args);
    if (args.Cancel) {
        delete args.Data;
        return;
    }
    auto* drag = new QDrag(this);
    // From here the drag owns the data; a cancelled drag has to delete it itself, as above.
    drag->setMimeData(args.Data);
    drag->setPixmap(container->grab());
    drag->setHotSpot(container->mapFrom(viewport(), m_pressPoint));
    // exec runs an event loop until the drop, and a handler may remove the tile meanwhile, so
    // container must not be used after it.
    drag->exec(args.RequestedOperation);
}

void TileGridView::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering asks the same question as moving, so handlers can accept or refuse both in one
    // slot.
    emit DragOver(event);
}

void TileGridView::dragMoveEvent(QDragMoveEvent* event)
{
    emit DragOver(event);
}

void TileGridView::dropEvent(QDropEvent* event)
{
    emit Drop(event);
}
