/*
 * Checks that a ThemeBrush signals Changed when SetColor brings a different colour and stays
 * silent when the colour is the one it has.
 */
#include "ThemeBrush.h"

#include <QSignalSpy>
#include <QTest>

class TestThemeBrush : public QObject
{
    Q_OBJECT

private slots:
    void SetColor_signalsOnlyAChange()
    {
        ThemeBrush brush(Qt::red);
        QSignalSpy changed(&brush, &ThemeBrush::Changed);
        brush.SetColor(Qt::red);
        QCOMPARE(changed.count(), 0);
        brush.SetColor(Qt::blue);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(brush.Color(), QColor(Qt::blue));
        // The same blue at half opacity, alpha 80 instead of FF, counts as another colour.
        brush.SetColor(QColor::fromRgba(0x800000FF));
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestThemeBrush)
#include "TestThemeBrush.moc"
