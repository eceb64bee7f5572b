#include "TileGridLayout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kGap = 3;
}

TileGridLayout::TileGridLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TileGridLayout::~TileGridLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TileGridLayout::SetCellSize(double cell)
{
    cellSize_ = cell;
    invalidate();
}

void TileGridLayout::SetMaximumColumns(int columns)
{
    maximumColumns_ = std::max(1, columns);
    invalidate();
}

void TileGridLayout::SetSpans(QWidget* widget, int columnSpan, int rowSpan)
{
    for (Entry& entry : items_) {
        if (entry.Item->widget() == widget) {
            entry.ColumnSpan = std::max(1, columnSpan);
            entry.RowSpan = std::max(1, rowSpan);
            invalidate();
            return;
        }
    }
}

QSize TileGridLayout::SpansOf(QWidget* widget) const
{
    for (const Entry& entry : items_) {
        if (entry.Item->widget() == widget)
            return QSize(entry.ColumnSpan, entry.RowSpan);
    }
    return QSize();
}

QList<QPoint> TileGridLayout::Placement() const
{
    const int columns = maximumColumns_;
    QList<QList<bool>> taken;
    auto isFree = [&](int column, int row, int width, int height) {
        for (int r = row; r < row + height; ++r) {
            if (r >= taken.size())
                return true;
            for (int c = column; c < column + width; ++c) {
                if (taken[r][c])
                    return false;
            }
        }
        return true;
    };
    QList<QPoint> placement;
    placement.reserve(items_.size());
    for (const Entry& entry : items_) {
        const int width = std::min(entry.ColumnSpan, columns);
        const int height = entry.RowSpan;
        for (int row = 0;; ++row) {
            int found = -1;
            for (int column = 0; column + width <= columns; ++column) {
                if (isFree(column, row, width, height)) {
                    found = column;
                    break;
                }
            }
            if (found < 0)
                continue;
            while (taken.size() < row + height)
                taken.append(QList<bool>(columns, false));
            for (int r = row; r < row + height; ++r) {
                for (int c = found; c < found + width; ++c)
                    taken[r][c] = true;
            }
            placement.append(QPoint(found, row));
            break;
        }
    }
    return placement;
}

int TileGridLayout::RowsUsed() const
{
    const QList<QPoint> placement = Placement();
    int rows = 0;
    for (int i = 0; i < placement.size(); ++i)
        rows = std::max(rows, placement[i].y() + items_[i].RowSpan);
    return rows;
}

void TileGridLayout::addItem(QLayoutItem* item)
{
    items_.append(Entry{item});
    invalidate();
}

void TileGridLayout::insertWidgetAt(int index, QWidget* widget)
{
    addChildWidget(widget);
    items_.insert(std::clamp(index, 0, int(items_.size())), Entry{new QWidgetItem(widget)});
    invalidate();
}

QLayoutItem* TileGridLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].Item : nullptr;
}

QLayoutItem* TileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index).Item;
    invalidate();
    return item;
}

QSize TileGridLayout::sizeHint() const
{
    const int cell = int(std::floor(cellSize_));
    return QSize(cell * maximumColumns_, cell * RowsUsed());
}

QSize TileGridLayout::minimumSize() const
{
    return QSize(0, sizeHint().height());
}

void TileGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QPoint> placement = Placement();
    for (int i = 0; i < items_.size(); ++i) {
        const Entry& entry = items_[i];
        const int width = std::min(entry.ColumnSpan, maximumColumns_);
        const QRect cellRect(int(rect.x() + placement[i].x() * cellSize_), int(rect.y() + placement[i].y() * cellSize_),
                             int(width * cellSize_), int(entry.RowSpan * cellSize_));
        // Neighbouring tiles keep a small gap; the cells themselves stay exactly square.
        entry.Item->setGeometry(cellRect.marginsRemoved(QMargins(kGap, kGap, kGap, kGap)));
    }
}
