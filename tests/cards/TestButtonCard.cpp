/*
 * Hosts a button card and checks the labels it shows: the entity's state appears unchanged as the
 * last press, and a dash replaces a state that is empty or absent. One test covers the first
 * display from a table, the other feeds new records into a card already shown and checks that
 * nothing is sent.
 */
#include "ButtonCard.h"
#include "CardHarness.h"
#include "PlainLabel.h"

#include <QPushButton>

class TestButtonCard : public QObject
{
    Q_OBJECT

private slots:
    void ShowsTheLastPress_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("when");
        QTest::newRow("pressed") << R"({"entity_id":"button.a","state":"2026-03-01T08:00:00.123+00:00"})"
                                 << "2026-03-01T08:00:00.123+00:00";
        QTest::newRow("never") << R"({"entity_id":"button.a","state":""})" << "—";
        QTest::newRow("no state") << R"({"entity_id":"input_button.a"})" << "—";
    }
    void ShowsTheLastPress()
    {
        QFETCH(QString, entity);
        QFETCH(QString, when);
        HostedCard hosted(entity);
        QCOMPARE(hosted.Find<QPushButton>("PressButton")->text(), QStringLiteral("Press"));
        QCOMPARE(hosted.Find<PlainLabel>("LastPressedText")->text(), when);
        QCOMPARE(hosted.Find<PlainLabel>("RowLabel")->text(), QStringLiteral("When"));
    }

    void Refresh_rewritesTheLastPress()
    {
        HostedCard hosted(R"({"entity_id":"button.a","state":""})");
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"button.a","state":"t2"})"));
        QCOMPARE(hosted.Find<PlainLabel>("LastPressedText")->text(), QStringLiteral("t2"));
        // Going from t2 back to no state proves that the old text is cleared and not left
        // standing.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"button.a"})"));
        QCOMPARE(hosted.Find<PlainLabel>("LastPressedText")->text(), QStringLiteral("—"));
        QVERIFY(hosted.Page->Calls.isEmpty());
    }
};

QTEST_MAIN(TestButtonCard)
#include "TestButtonCard.moc"
