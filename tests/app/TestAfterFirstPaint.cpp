#include "AfterFirstPaint.h"

#include <QTest>
#include <QWidget>

// Work held back until the first frame, then run in the order given, and at once afterwards.
class TestAfterFirstPaint : public QObject
{
    Q_OBJECT

private slots:
    void WorkWaitsForTheFirstPaintThenRunsAtOnce()
    {
        QWidget page;
        auto* gate = new AfterFirstPaint(&page);
        QStringList ran;
        gate->Run([&] { ran.append("first"); });
        gate->Run([&] { ran.append("second"); });
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());

        page.resize(200, 200);
        page.show();
        QTRY_COMPARE(ran, (QStringList{"first", "second"}));
        gate->Run([&] { ran.append("later"); });
        QCOMPARE(ran.last(), QStringLiteral("later"));
    }
};

QTEST_MAIN(TestAfterFirstPaint)
#include "TestAfterFirstPaint.moc"
