/*
 * Checks how many columns and rows each tile size covers, including numbers that stand for no
 * known size.
 */
#include "TileSpans.h"

#include <QTest>

class TestTileSpans : public QObject
{
    Q_OBJECT

private slots:
    void Spans_followTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("Small") << 0 << 1 << 1;
        QTest::newRow("Medium") << 1 << 2 << 2;
        QTest::newRow("Wide") << 2 << 4 << 2;
        // Sizes are plain integers in this table, so that a row can hold values such as 7 or -1;
        // both fall back to 2 by 2.
        QTest::newRow("unknown size is Medium") << 7 << 2 << 2;
        QTest::newRow("negative size is Medium") << -1 << 2 << 2;
    }
    void Spans_followTheSize()
    {
        QFETCH(int, size);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QCOMPARE(TileSpans::ColumnSpan(TileSize(size)), columns);
        QCOMPARE(TileSpans::RowSpan(TileSize(size)), rows);
    }
};

QTEST_GUILESS_MAIN(TestTileSpans)
#include "TestTileSpans.moc"
