/*
 * Checks where the tile layout puts its widgets, first as grid cells and then as pixel rectangles.
 * Cells are points of column and row, and spans are sizes of columns by rows. Each test gives the
 * layout a host widget as parent, then changes columns, spans or widgets and reads the placement
 * back.
 */
#include "TileGridLayout.h"

#include <QTest>
#include <QWidget>

class TestTileGridLayout : public QObject
{
    Q_OBJECT

private slots:
    void Placement_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QSize>>("spans");
        QTest::addColumn<QList<QPoint>>("cells");
        const QSize small(1, 1), medium(2, 2), wide(4, 2);
        // The medium tile fills columns 0 and 1 of rows 0 and 1, and the smalls take columns 2 and
        // 3. The wide one needs four free columns, which start at row 2.
        QTest::newRow("row by row") << 4 << QList{medium, small, small, wide}
                                    << QList{QPoint(0, 0), QPoint(2, 0), QPoint(3, 0), QPoint(0, 2)};
        // The wide tile does not fit beside the medium one and goes to row 2, yet the small one
        // after it returns to the gap at column 2 of row 0. Placement thus need not follow the
        // order down the grid.
        QTest::newRow("first free place") << 4 << QList{medium, wide, small}
                                          << QList{QPoint(0, 0), QPoint(0, 2), QPoint(2, 0)};
        // The medium tile covers columns 1 and 2, which leaves columns 0 and 3 free in row 1 for
        // the last two smalls.
        QTest::newRow("smalls fill beside a medium") << 4 << QList{small, medium, small, small, small}
                                                     << QList{QPoint(0, 0), QPoint(1, 0), QPoint(3, 0), QPoint(0, 1), QPoint(3, 1)};
        // A span of 4 is cut to the 2 columns there are, so the tile still finds a place.
        QTest::newRow("wide clamped to a narrow row") << 2 << QList{wide, medium}
                                                      << QList{QPoint(0, 0), QPoint(0, 2)};
    }
    void Placement()
    {
        QFETCH(int, columns);
        QFETCH(QList<QSize>, spans);
        QFETCH(QList<QPoint>, cells);
        QWidget host;
        auto* layout = new TileGridLayout(&host);
        layout->SetMaximumColumns(columns);
        for (const QSize& span : spans) {
            auto* tile = new QWidget;
            layout->addWidget(tile);
            layout->SetSpans(tile, span.width(), span.height());
        }
        QCOMPARE(layout->Placement(), cells);
    }

    void ThePlacementFollowsEveryChangeAfterItWasAskedFor()
    {
        QWidget host;
        auto* layout = new TileGridLayout(&host);
        layout->SetMaximumColumns(4);
        auto* first = new QWidget;
        auto* second = new QWidget;
        layout->addWidget(first);
        layout->addWidget(second);
        // No spans were set yet: a widget takes 2 by 2 cells by default, which puts the second at
        // column 2.
        QCOMPARE(layout->Placement(), (QList{QPoint(0, 0), QPoint(2, 0)}));
        layout->SetSpans(first, 4, 2);
        QCOMPARE(layout->Placement(), (QList{QPoint(0, 0), QPoint(0, 2)}));
        layout->SetMaximumColumns(2);
        // Two columns clamp the first tile to 2 by 2, and the second goes below it: 2 + 2 rows.
        QCOMPARE(layout->RowsUsed(), 4);
        layout->insertWidgetAt(0, new QWidget);
        QCOMPARE(layout->Placement(), (QList{QPoint(0, 0), QPoint(0, 2), QPoint(0, 4)}));
        // takeAt hands the layout item to the caller, who must delete it; the widget itself is not
        // deleted with it.
        delete layout->takeAt(0);
        QCOMPARE(layout->Placement(), (QList{QPoint(0, 0), QPoint(0, 2)}));
    }

    void GeometryFollowsTheCellsAndKeepsTheAskedSpan()
    {
        QWidget host;
        auto* layout = new TileGridLayout(&host);
        layout->SetMaximumColumns(2);
        layout->SetCellSize(96);
        auto* wide = new QWidget;
        auto* small = new QWidget;
        layout->addWidget(wide);
        layout->addWidget(small);
        layout->SetSpans(wide, 4, 2);
        layout->SetSpans(small, 1, 1);
        layout->setGeometry(QRect(0, 0, 192, 400));
        // Two columns of 96 make the clamped tile 192 wide and high; a margin of 3 on every side
        // leaves 186 by 186 at (3, 3).
        QCOMPARE(wide->geometry(), QRect(0, 0, 192, 192).marginsRemoved(QMargins(3, 3, 3, 3)));
        QCOMPARE(small->geometry(), QRect(0, 192, 96, 96).marginsRemoved(QMargins(3, 3, 3, 3)));
        // Clamping affects the placement alone; the span that was asked for is kept.
        QCOMPARE(layout->SpansOf(wide), QSize(4, 2));
        // Two columns and three rows of 96 give 192 by 288, whatever the height of 400 passed to
        // setGeometry.
        QCOMPARE(layout->sizeHint(), QSize(192, 288));
    }
};

QTEST_MAIN(TestTileGridLayout)
#include "TestTileGridLayout.moc"
