#include "TileGridView.h"

#include "TileGridLayout.h"
#include "TileView.h"
#include "TileSpans.h"
#include "TileViewModel.h"

#include <QResizeEvent>

TileGridView::TileGridView(QWidget* parent)
    : QScrollArea(parent)
    , content_(new QWidget)
    , panel_(new TileGridLayout(content_))
{
    setObjectName(QStringLiteral("TilesView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    content_->setContentsMargins(Padding());
    setWidget(content_);
}

void TileGridView::SetItemsSource(TileCollection* items)
{
    if (items_)
        disconnect(items_, nullptr, this, nullptr);
    while (!containers_.isEmpty())
        RemoveContainer(int(containers_.size()) - 1);
    items_ = items;
    if (!items_)
        return;
    for (int index = 0; index < items_->Size(); ++index)
        InsertContainer(index);
    connect(items_, &TileCollection::Inserted, this, &TileGridView::InsertContainer);
    connect(items_, &TileCollection::Removed, this, &TileGridView::RemoveContainer);
    connect(items_, &TileCollection::Replaced, this, [this](int index) {
        RemoveContainer(index);
        InsertContainer(index);
    });
}

TileView* TileGridView::ContainerAt(int index) const
{
    return index >= 0 && index < containers_.size() ? containers_[index] : nullptr;
}

void TileGridView::PrepareContainerForItemOverride(QWidget* container, const TileCollection::Item& item)
{
    if (container && item)
        panel_->SetSpans(container, TileSpans::ColumnSpan(item->Size()), TileSpans::RowSpan(item->Size()));
}

void TileGridView::InsertContainer(int index)
{
    const TileCollection::Item item = items_->At(index);
    auto* container = new TileView(item);
    panel_->insertWidgetAt(index, container);
    PrepareContainerForItemOverride(container, item);
    containers_.insert(index, container);
    connect(container, &TileView::Tapped, this, [this, container] { emit ItemTapped(container->Item()); });
    container->show();
}

void TileGridView::RemoveContainer(int index)
{
    TileView* container = containers_.takeAt(index);
    delete panel_->takeAt(index);
    delete container;
}

void TileGridView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    emit SizeChanged();
}
