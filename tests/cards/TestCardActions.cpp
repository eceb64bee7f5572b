#include "ButtonCard.h"
#include "CardHarness.h"
#include "RemoteCard.h"
#include "SceneCard.h"
#include "SirenCard.h"
#include "SwitchCard.h"

#include <QAbstractButton>

// Every card control that sends something: for each row, an entity, a control, an action and the
// exact calls the page receives. A refresh must send nothing, even when it moves the control.
class TestCardActions : public QObject
{
    Q_OBJECT

    using Calls = QList<ServiceCall>;

    static std::unique_ptr<EntityCardBase> MakeCard(const QString& kind)
    {
        if (kind == "SirenCard")
            return std::make_unique<SirenCard>();
        if (kind == "RemoteCard")
            return std::make_unique<RemoteCard>();
        if (kind == "SwitchCard")
            return std::make_unique<SwitchCard>();
        if (kind == "ButtonCard")
            return std::make_unique<ButtonCard>();
        if (kind == "SceneCard")
            return std::make_unique<SceneCard>();
        return {};
    }

    static QJsonObject Id(const QString& entityId) { return QJsonObject{{"entity_id", entityId}}; }

private slots:
    void Action_sendsExactlyTheseCalls_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("kind");   // empty: the factory chooses
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action"); // "click", "click twice" or a refreshed entity
        QTest::addColumn<Calls>("expected");

        const QString switchOff = R"({"entity_id":"switch.kettle","state":"off"})";
        const QString switchOn = R"({"entity_id":"switch.kettle","state":"on"})";
        QTest::newRow("switch on") << switchOff << "" << "PowerToggle" << "click"
                                   << Calls{{"switch", "turn_on", Id("switch.kettle")}};
        QTest::newRow("switch off") << switchOn << "" << "PowerToggle" << "click"
                                    << Calls{{"switch", "turn_off", Id("switch.kettle")}};
        QTest::newRow("switch twice") << switchOff << "" << "PowerToggle" << "click twice"
                                      << Calls{{"switch", "turn_on", Id("switch.kettle")},
                                               {"switch", "turn_off", Id("switch.kettle")}};
        QTest::newRow("switch unavailable turns on")
            << R"({"entity_id":"switch.kettle","state":"unavailable"})" << "" << "PowerToggle" << "click"
            << Calls{{"switch", "turn_on", Id("switch.kettle")}};
        QTest::newRow("switch refreshed on") << switchOff << "" << "PowerToggle" << switchOn << Calls{};
        QTest::newRow("switch refreshed off") << switchOn << "" << "PowerToggle" << switchOff << Calls{};
        QTest::newRow("input_boolean on")
            << R"({"entity_id":"input_boolean.guest_mode","state":"off"})" << "" << "PowerToggle" << "click"
            << Calls{{"input_boolean", "turn_on", Id("input_boolean.guest_mode")}};
        QTest::newRow("input_boolean refreshed")
            << R"({"entity_id":"input_boolean.guest_mode","state":"off"})" << "" << "PowerToggle"
            << R"({"entity_id":"input_boolean.guest_mode","state":"on"})" << Calls{};

        QTest::newRow("siren on") << R"({"entity_id":"siren.hall","state":"off"})" << "" << "PowerToggle"
                                  << "click" << Calls{{"siren", "turn_on", Id("siren.hall")}};
        QTest::newRow("siren whatever the domain")
            << R"({"entity_id":"switch.alarm","state":"on"})" << "SirenCard" << "PowerToggle" << "click"
            << Calls{{"siren", "turn_off", Id("switch.alarm")}};
        QTest::newRow("siren refreshed") << R"({"entity_id":"siren.hall","state":"off"})" << "" << "PowerToggle"
                                         << R"({"entity_id":"siren.hall","state":"on"})" << Calls{};

        QTest::newRow("remote off") << R"({"entity_id":"remote.tv","state":"on"})" << "" << "PowerToggle"
                                    << "click" << Calls{{"remote", "turn_off", Id("remote.tv")}};
        QTest::newRow("remote whatever the domain")
            << R"({"entity_id":"media_player.tv","state":"off"})" << "RemoteCard" << "PowerToggle" << "click"
            << Calls{{"remote", "turn_on", Id("media_player.tv")}};
        QTest::newRow("remote refreshed") << R"({"entity_id":"remote.tv","state":"on"})" << "" << "PowerToggle"
                                          << R"({"entity_id":"remote.tv","state":"off"})" << Calls{};

        const QString button = R"({"entity_id":"button.restart","state":"2026-03-01T08:00:00+00:00"})";
        QTest::newRow("button press") << button << "" << "PressButton" << "click"
                                      << Calls{{"button", "press", Id("button.restart")}};
        QTest::newRow("button pressed twice") << button << "" << "PressButton" << "click twice"
                                              << Calls{{"button", "press", Id("button.restart")},
                                                       {"button", "press", Id("button.restart")}};
        QTest::newRow("input_button press")
            << R"({"entity_id":"input_button.doorbell","state":""})" << "" << "PressButton" << "click"
            << Calls{{"input_button", "press", Id("input_button.doorbell")}};
        QTest::newRow("button refreshed")
            << button << "" << "PressButton" << R"({"entity_id":"button.restart","state":"2026-03-01T09:00:00+00:00"})"
            << Calls{};

        const QString scene = R"({"entity_id":"scene.evening","state":"scening",
                                  "attributes":{"entity_id":["light.a","light.b"]}})";
        QTest::newRow("scene activate") << scene << "" << "ActivateButton" << "click"
                                        << Calls{{"scene", "turn_on", Id("scene.evening")}};
        QTest::newRow("scene activated twice") << scene << "" << "ActivateButton" << "click twice"
                                               << Calls{{"scene", "turn_on", Id("scene.evening")},
                                                        {"scene", "turn_on", Id("scene.evening")}};
        QTest::newRow("scene refreshed") << scene << "" << "ActivateButton"
                                         << R"({"entity_id":"scene.evening","state":"x","attributes":{}})" << Calls{};
    }
    void Action_sendsExactlyTheseCalls()
    {
        QFETCH(QString, entity);
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity, MakeCard(kind));
        auto* target = hosted.Find<QAbstractButton>(control);
        QVERIFY(target);
        QVERIFY(hosted.Page->Calls.isEmpty());
        if (action == "click") {
            QTest::mouseClick(target, Qt::LeftButton);
        } else if (action == "click twice") {
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            // The toggle rows refresh to the other state, so the refresh does move the control.
            const EntityRecord refreshed = Entity(action);
            hosted.Card->UpdateEntity(refreshed);
            if (target->isCheckable())
                QCOMPARE(target->isChecked(), refreshed.State == QStringLiteral("on"));
        }
        QCOMPARE(hosted.Page->Calls, expected);
        QCOMPARE(hosted.Failures, QStringList());
    }
};

QTEST_MAIN(TestCardActions)
#include "TestCardActions.moc"
