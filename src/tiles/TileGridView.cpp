#include "TileGridView.h"

#include "TileGridLayout.h"
#include "TileView.h"
#include "TileSpans.h"
#include "TileViewModel.h"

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
}

void TileGridView::SetItemsSource(TileCollection* items)
{
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    while (!m_containers.isEmpty())
        RemoveContainer(int(m_containers.size()) - 1);
    m_items = items;
    if (!m_items)
        return;
    for (int index = 0; index < m_items->Size(); ++index)
        InsertContainer(index);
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
    PrepareContainerForItemOverride(container, item);
    m_containers.insert(index, container);
    connect(container, &TileView::Tapped, this, [this, container] { emit ItemTapped(container->Item()); });
    // A grid not on screen yet shows its tiles with itself, each laid out once at its real size;
    // shown now, each would first be laid out at a size it never keeps.
    if (m_content->isVisible())
        container->show();
}

void TileGridView::RemoveContainer(int index)
{
    TileView* container = m_containers.takeAt(index);
    delete m_panel->takeAt(index);
    delete container;
}

void TileGridView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    emit SizeChanged();
}
