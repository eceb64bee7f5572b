/*
 * Places items on a square grid by a first-fit search and turns the cells into pixel rectangles.
 * Placement computes the cells and caches them; RowsUsed, the size hints and setGeometry all build
 * on that result. Whatever changes the items, their spans or the column count must call
 * invalidate, or the layout would go on using stale cells.
 */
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
    m_cellSize = cell;
    invalidate();
}

void TileGridLayout::SetMaximumColumns(int columns)
{
    m_maximumColumns = std::max(1, columns);
    invalidate();
}

void TileGridLayout::SetSpans(QWidget* widget, int columnSpan, int rowSpan)
{
    // Spans belong to an existing entry, so the widget must be in the layout first; for an unknown
    // widget the call does nothing. Unchanged spans return early and spare a new layout pass.
    for (Entry& entry : m_items) {
        if (entry.Item->widget() == widget) {
            const int columns = std::max(1, columnSpan);
            const int rows = std::max(1, rowSpan);
            if (entry.ColumnSpan == columns && entry.RowSpan == rows)
                return;
            entry.ColumnSpan = columns;
            entry.RowSpan = rows;
            invalidate();
            return;
        }
    }
}

// Gives the spans as requested, not clamped to the row, and an invalid size for a widget that is
// not here.
QSize TileGridLayout::SpansOf(QWidget* widget) const
{
    for (const Entry& entry : m_items) {
        if (entry.Item->widget() == widget)
            return QSize(entry.ColumnSpan, entry.RowSpan);
    }
    return QSize();
}

void TileGridLayout::invalidate()
{
    m_placement.reset();
    QLayout::invalidate();
}

// With 4 columns, spans 3x1, 2x1 and 1x1 land at (0,0), (0,1) and (3,0): the search restarts at
// row 0 for each item, so a later small item can fill an earlier hole.
QList<QPoint> TileGridLayout::Placement() const
{
    if (m_placement)
        return *m_placement;
    const int columns = m_maximumColumns;
    QList<QList<bool>> taken;
    auto isFree = [&](int column, int row, int width, int height) {
        for (int r = row; r < row + height; ++r) {
            // Rows not yet in the table hold nothing, so the rest of the area is free.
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
    placement.reserve(m_items.size());
    for (const Entry& entry : m_items) {
        // The clamp also guarantees an end to the row loop: in an empty row the item fits at
        // column 0.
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
    m_placement = placement;
    return placement;
}

int TileGridLayout::RowsUsed() const
{
    const QList<QPoint> placement = Placement();
    int rows = 0;
    for (int i = 0; i < placement.size(); ++i)
        rows = std::max(rows, placement[i].y() + m_items[i].RowSpan);
    return rows;
}

void TileGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(Entry{item});
    invalidate();
}

// addChildWidget gives the widget its parent, which the layout item alone would not do. The entry
// starts at 2x2 until SetSpans changes it.
void TileGridLayout::insertWidgetAt(int index, QWidget* widget)
{
    addChildWidget(widget);
    m_items.insert(std::clamp(index, 0, int(m_items.size())), Entry{new QWidgetItem(widget)});
    invalidate();
}

QLayoutItem* TileGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].Item : nullptr;
}

// The caller takes ownership of the item. Null past the end is what stops the destructor's loop.
QLayoutItem* TileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index).Item;
    invalidate();
    return item;
}

QSize TileGridLayout::sizeHint() const
{
    const int cell = int(std::floor(m_cellSize));
    return QSize(cell * m_maximumColumns, cell * RowsUsed());
}

QSize TileGridLayout::minimumSize() const
{
    // Zero width lets the parent become narrower than the columns, while the full height is kept
    // for scrolling.
    return QSize(0, sizeHint().height());
}

void TileGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QPoint> placement = Placement();
    for (int i = 0; i < m_items.size(); ++i) {
        const Entry& entry = m_items[i];
        const int width = std::min(entry.ColumnSpan, m_maximumColumns);
        // Each position is truncated from the full product, so fractions do not add up across
        // columns: with cells of 100.5 and x at 8, column 2 starts at 209, and a span of 2 is 201
        // wide, 195 after the gaps.
        const QRect cellRect(int(rect.x() + placement[i].x() * m_cellSize), int(rect.y() + placement[i].y() * m_cellSize),
                             int(width * m_cellSize), int(entry.RowSpan * m_cellSize));
        // Neighbouring tiles keep a small gap; the cells themselves stay exactly square.
        entry.Item->setGeometry(cellRect.marginsRemoved(QMargins(kGap, kGap, kGap, kGap)));
    }
}
