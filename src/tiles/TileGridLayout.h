#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

// Lays widgets on a grid of equal square cells, rows across the width: each item takes its
// column and row span at the first free place where it fits, in item order. An item wider than
// the row is laid out clamped to the row; what it asked for is kept.
class TileGridLayout : public QLayout
{
public:
    explicit TileGridLayout(QWidget* parent = nullptr);
    ~TileGridLayout() override;

    void SetCellSize(double cell);
    double CellSize() const { return m_cellSize; }
    void SetMaximumColumns(int columns);
    int MaximumColumns() const { return m_maximumColumns; }

    void SetSpans(QWidget* widget, int columnSpan, int rowSpan);
    QSize SpansOf(QWidget* widget) const;
    // The cell (column, row) of each item's top-left corner, in item order.
    QList<QPoint> Placement() const;
    // How many cells high the placed items reach.
    int RowsUsed() const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return false; }
    void setGeometry(const QRect& rect) override;
    void insertWidgetAt(int index, QWidget* widget);

private:
    struct Entry
    {
        QLayoutItem* Item;
        int ColumnSpan = 2;
        int RowSpan = 2;
    };

    QList<Entry> m_items;
    double m_cellSize = 96;
    int m_maximumColumns = 4;
};
