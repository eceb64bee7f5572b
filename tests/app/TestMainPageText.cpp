/*
 * Table tests for two static text helpers of MainPage, which need neither a page nor a server. Qt
 * Test calls each _data function first and then runs the function of the same name once per row.
 */
#include "MainPage.h"

#include <QTest>

class TestMainPageText : public QObject
{
    Q_OBJECT

private slots:
    void CapitalizeWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capitalized");
        QTest::newRow("two words") << "heat cool" << "Heat Cool";
        QTest::newRow("two spaces survive") << "fan  only" << "Fan  Only";
        // Only the first letter of a word changes, so capitals further on stay: "dRY mode" becomes
        // "DRY Mode".
        QTest::newRow("rest unchanged") << "dRY mode" << "DRY Mode";
        QTest::newRow("leading and trailing spaces") << " auto " << " Auto ";
        QTest::newRow("empty") << "" << "";
    }
    void CapitalizeWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, capitalized);
        QCOMPARE(MainPage::CapitalizeWords(text), capitalized);
    }

    void GetDomain_data()
    {
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("domain");
        QTest::newRow("light") << "light.kitchen" << "light";
        QTest::newRow("no dot") << "sun" << "";
        // A domain needs text before the dot; otherwise the result is empty.
        QTest::newRow("leading dot") << ".kitchen" << "";
        QTest::newRow("empty") << "" << "";
    }
    void GetDomain()
    {
        QFETCH(QString, entityId);
        QFETCH(QString, domain);
        QCOMPARE(MainPage::GetDomain(entityId), domain);
    }
};

QTEST_MAIN(TestMainPageText)
#include "TestMainPageText.moc"
