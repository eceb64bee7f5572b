/*
 * Checks one toggle across the entity kinds that share it: how it is labelled, that it is on for
 * the exact state "on" only, and that showing or refreshing a state sends no call. A simulated
 * click after two refreshes then proves that the toggle still reacts to the user.
 */
#include "CardHarness.h"
#include "RemoteCard.h"
#include "SirenCard.h"
#include "SwitchCard.h"
#include "ToggleSwitch.h"

// The switch, siren and remote cards: one toggle that shows whether the state is exactly "on".
class TestToggleCard : public QObject
{
    Q_OBJECT

private slots:
    void ShowsOnOnlyForOn_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << R"({"entity_id":"switch.a","state":"on"})" << "Power" << true;
        QTest::newRow("off") << R"({"entity_id":"switch.a","state":"off"})" << "Power" << false;
        QTest::newRow("unavailable") << R"({"entity_id":"switch.a","state":"unavailable"})" << "Power" << false;
        QTest::newRow("empty") << R"({"entity_id":"switch.a","state":""})" << "Power" << false;
        QTest::newRow("no state") << R"({"entity_id":"switch.a"})" << "Power" << false;
        // The match is case-sensitive, so "ON" counts as off.
        QTest::newRow("capitals") << R"({"entity_id":"switch.a","state":"ON"})" << "Power" << false;
        QTest::newRow("siren") << R"({"entity_id":"siren.a","state":"on"})" << "Siren" << true;
        QTest::newRow("remote") << R"({"entity_id":"remote.a","state":"on"})" << "Power" << true;
        QTest::newRow("input_boolean") << R"({"entity_id":"input_boolean.a","state":"on"})" << "Power" << true;
    }
    void ShowsOnOnlyForOn()
    {
        QFETCH(QString, entity);
        QFETCH(QString, header);
        QFETCH(bool, on);
        HostedCard hosted(entity);
        auto* toggle = hosted.Find<ToggleSwitch>("PowerToggle");
        QVERIFY(toggle);
        QCOMPARE(toggle->Header(), header);
        QCOMPARE(toggle->IsOn(), on);
        // Finding the toggle by name would not reveal a second one, so the number is checked too.
        QCOMPARE(hosted.Host.findChildren<ToggleSwitch*>().size(), 1);
        QVERIFY(hosted.Page->Calls.isEmpty());
    }

    void NoEntity_showsOff()
    {
        // With no record there is nothing to select a card by, so one is handed over ready made.
        HostedCard hosted(std::nullopt, std::make_unique<SwitchCard>());
        QVERIFY(!hosted.Find<ToggleSwitch>("PowerToggle")->IsOn());
    }

    void Refresh_writesTheToggleUnderTheUpdatingFlag()
    {
        HostedCard hosted(R"({"entity_id":"remote.tv","state":"off"})");
        auto* toggle = hosted.Find<ToggleSwitch>("PowerToggle");
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"remote.tv","state":"on"})"));
        QVERIFY(toggle->IsOn());
        QVERIFY(!hosted.Card->IsUpdating());
        // Repeats the same state, which must neither flip the toggle nor send anything.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"remote.tv","state":"on"})"));
        QVERIFY(toggle->IsOn());
        QVERIFY(hosted.Page->Calls.isEmpty());
        // A single call shows that the flag no longer holds clicks back and that the refreshes did
        // not connect the handler again.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(hosted.Page->Calls.size(), 1);
    }
};

QTEST_MAIN(TestToggleCard)
#include "TestToggleCard.moc"
