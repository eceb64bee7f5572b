/*
 * Checks which brush a climate state gets: cool and heat have colours of their own, matched after
 * trimming and in any case, while the other states tried and a missing one return the brush passed
 * in.
 */
#include "ClimateBrushes.h"

#include <QTest>

class TestClimateBrushes : public QObject
{
    Q_OBJECT

private slots:
    void ForState_picksTheBrush_data()
    {
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<QRgb>("color");
        // Has to equal the colour of the brush passed in the test below, and differs from both
        // mode colours so that a fallback is recognisable.
        const QRgb fallback = 0xFF010203;
        QTest::newRow("cool") << std::optional(QStringLiteral("cool")) << QRgb(0xFF2196F3);
        QTest::newRow("heat trimmed, any case") << std::optional(QStringLiteral(" HEAT ")) << QRgb(0xFFFF6F22);
        QTest::newRow("heat_cool") << std::optional(QStringLiteral("heat_cool")) << fallback;
        QTest::newRow("off") << std::optional(QStringLiteral("off")) << fallback;
        QTest::newRow("null") << std::optional<QString>() << fallback;
    }
    void ForState_picksTheBrush()
    {
        QFETCH(std::optional<QString>, state);
        QFETCH(QRgb, color);
        QCOMPARE(ClimateBrushes::ForState(state, QBrush(QColor::fromRgba(0xFF010203))).color().rgba(), color);
    }
};

QTEST_GUILESS_MAIN(TestClimateBrushes)
#include "TestClimateBrushes.moc"
