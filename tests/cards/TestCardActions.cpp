#include "ButtonCard.h"
#include "CardHarness.h"
#include "RemoteCard.h"
#include "SceneCard.h"
#include "SirenCard.h"
#include "SwitchCard.h"

#include <QAbstractButton>

#include "DatePicker.h"
#include "DoubleSlider.h"
#include "OptionList.h"
#include "TimePicker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>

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

    // The value cards' controls: each action is one or more steps, separated by "; ":
    // "slide N" (the slider's track to position N), "pick OPTION", "type TEXT" (then "Set"),
    // "set", "date yyyy-MM-dd", "clear date", "time HH:mm", or a refreshed entity.
private slots:
    void ValueControl_sendsExactlyTheseCalls_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Calls>("expected");
        const auto with = [](const QString& entityId, const QJsonObject& data) {
            QJsonObject all = data;
            all.insert("entity_id", entityId);
            return all;
        };

        const QString volume = R"({"entity_id":"number.volume","state":"42.0",
                                   "attributes":{"min":0,"max":100,"step":1,"unit_of_measurement":"%"}})";
        QTest::newRow("number slid") << volume << "slide 60"
                                     << Calls{{"number", "set_value", with("number.volume", {{"value", 60}})}};
        QTest::newRow("number slid twice") << volume << "slide 60; slide 61"
                                           << Calls{{"number", "set_value", with("number.volume", {{"value", 60}})},
                                                    {"number", "set_value", with("number.volume", {{"value", 61}})}};
        QTest::newRow("number refreshed") << volume << R"({"entity_id":"number.volume","state":"70"})" << Calls{};
        QTest::newRow("input_number on its step grid")
            << R"({"entity_id":"input_number.level","state":"1","attributes":{"min":0,"max":10,"step":0.5}})"
            << "slide 7" << Calls{{"input_number", "set_value", with("input_number.level", {{"value", 3.5}})}};
        QTest::newRow("input_number refreshed")
            << R"({"entity_id":"input_number.level","state":"1","attributes":{"min":0,"max":10,"step":0.5}})"
            << R"({"entity_id":"input_number.level","state":"9.5"})" << Calls{};

        const QString speed = R"({"entity_id":"select.speed","state":"ridiculous_speed",
                                  "attributes":{"options":["light_speed","ridiculous_speed","ludicrous_speed"]}})";
        QTest::newRow("select picked") << speed << "pick ludicrous_speed"
                                       << Calls{{"select", "select_option",
                                                 with("select.speed", {{"option", "ludicrous_speed"}})}};
        QTest::newRow("select refreshed") << speed << R"({"entity_id":"select.speed","state":"light_speed"})"
                                          << Calls{};
        QTest::newRow("select refreshed to no option")
            << speed << R"({"entity_id":"select.speed","state":"warp"})" << Calls{};
        QTest::newRow("input_select picked")
            << R"({"entity_id":"input_select.mode","state":"Auto","attributes":{"options":["auto","eco"]}})"
            << "pick eco" << Calls{{"input_select", "select_option", with("input_select.mode", {{"option", "eco"}})}};

        const QString note = R"({"entity_id":"text.note","state":"Hello world","attributes":{"mode":"text"}})";
        QTest::newRow("text typed and set") << note << "type buy milk"
                                            << Calls{{"text", "set_value", with("text.note", {{"value", "buy milk"}})}};
        QTest::newRow("text set twice") << note << "set; set"
                                        << Calls{{"text", "set_value", with("text.note", {{"value", "Hello world"}})},
                                                 {"text", "set_value", with("text.note", {{"value", "Hello world"}})}};
        QTest::newRow("text refreshed") << note << R"({"entity_id":"text.note","state":"other"})" << Calls{};
        QTest::newRow("input_text set empty") << R"({"entity_id":"input_text.name","state":""})" << "set"
                                              << Calls{{"input_text", "set_value", with("input_text.name", {{"value", ""}})}};

        const QString date = R"({"entity_id":"date.holiday","state":"2024-05-01"})";
        QTest::newRow("date picked") << date << "date 2024-05-03"
                                     << Calls{{"date", "set_value", with("date.holiday", {{"date", "2024-05-03"}})}};
        QTest::newRow("date cleared") << date << "clear date" << Calls{};
        QTest::newRow("date refreshed") << date << R"({"entity_id":"date.holiday","state":"2024-06-01"})" << Calls{};

        const QString time = R"({"entity_id":"time.alarm","state":"07:05:09"})";
        QTest::newRow("time picked") << time << "time 18:30"
                                     << Calls{{"time", "set_value", with("time.alarm", {{"time", "18:30:00"}})}};
        QTest::newRow("time refreshed") << time << R"({"entity_id":"time.alarm","state":"08:00:00"})" << Calls{};

        QTest::newRow("input_datetime time only")
            << R"({"entity_id":"input_datetime.wake","state":"07:30:00","attributes":{"has_date":false,"has_time":true}})"
            << "time 08:00"
            << Calls{{"input_datetime", "set_datetime", with("input_datetime.wake", {{"time", "08:00:00"}})}};
        QTest::newRow("input_datetime date only")
            << R"({"entity_id":"input_datetime.trip","state":"2024-05-01","attributes":{"has_date":true,"has_time":false}})"
            << "date 2024-05-02"
            << Calls{{"input_datetime", "set_datetime", with("input_datetime.trip", {{"date", "2024-05-02"}})}};
        const QString both = R"({"entity_id":"input_datetime.start","state":"2024-05-01 07:30:00",
                                 "attributes":{"has_date":true,"has_time":true}})";
        QTest::newRow("input_datetime time changed sends both")
            << both << "time 08:00"
            << Calls{{"input_datetime", "set_datetime",
                      with("input_datetime.start", {{"date", "2024-05-01"}, {"time", "08:00:00"}})}};
        QTest::newRow("input_datetime date cleared") << both << "clear date" << Calls{};
        QTest::newRow("input_datetime refreshed")
            << both << R"({"entity_id":"input_datetime.start","state":"2024-06-01 09:00:00"})" << Calls{};
        const QString unknownStart = R"({"entity_id":"input_datetime.start","state":"unknown"})";
        QTest::newRow("input_datetime unknown: time alone is not enough") << unknownStart << "time 08:00" << Calls{};
        QTest::newRow("input_datetime unknown: both chosen")
            << unknownStart << "time 08:00; date 2024-05-02"
            << Calls{{"input_datetime", "set_datetime",
                      with("input_datetime.start", {{"date", "2024-05-02"}, {"time", "08:00:00"}})}};

        const QString meeting = R"({"entity_id":"datetime.meeting","state":"2024-05-01 12:00:00"})";
        QTest::newRow("datetime date changed")
            << meeting << "date 2024-05-03"
            << Calls{{"datetime", "set_value", with("datetime.meeting", {{"datetime", "2024-05-03 12:00:00"}})}};
        QTest::newRow("datetime refreshed")
            << meeting << R"({"entity_id":"datetime.meeting","state":"2024-05-02 12:00:00"})" << Calls{};
        const QString unknownMeeting = R"({"entity_id":"datetime.meeting","state":"unavailable"})";
        QTest::newRow("datetime unknown: no made-up date") << unknownMeeting << "time 06:00" << Calls{};
        QTest::newRow("datetime unknown: no made-up time") << unknownMeeting << "date 2024-05-03" << Calls{};
        QTest::newRow("datetime unknown: both chosen")
            << unknownMeeting << "time 06:00; date 2024-05-03"
            << Calls{{"datetime", "set_value", with("datetime.meeting", {{"datetime", "2024-05-03 06:00:00"}})}};
        QTest::newRow("datetime date cleared") << meeting << "clear date; time 06:00" << Calls{};
    }
    void ValueControl_sendsExactlyTheseCalls()
    {
        QFETCH(QString, entity);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity);
        QVERIFY(hosted.Page->Calls.isEmpty());
        for (const QString& step : action.split(QStringLiteral("; "))) {
            const QString argument = step.section(u' ', 1);
            if (step.startsWith("slide ")) {
                hosted.Find<DoubleSlider>("ValueSlider")->Track()->setValue(argument.toInt());
            } else if (step.startsWith("pick ")) {
                QComboBox* box = hosted.Find<OptionList>("OptionCombo")->Box();
                box->setCurrentIndex(box->findText(argument));
            } else if (step.startsWith("type ")) {
                auto* box = hosted.Find<QLineEdit>("ValueBox");
                box->clear();
                QTest::keyClicks(box, argument);
                QTest::mouseClick(hosted.Find<QAbstractButton>("SetButton"), Qt::LeftButton);
            } else if (step == "set") {
                QTest::mouseClick(hosted.Find<QAbstractButton>("SetButton"), Qt::LeftButton);
            } else if (step.startsWith("date ")) {
                hosted.Find<DatePicker>("DateInput")->Edit()->setDate(QDate::fromString(argument, Qt::ISODate));
            } else if (step == "clear date") {
                QTest::mouseClick(hosted.Find<DatePicker>("DateInput")->ClearButton(), Qt::LeftButton);
            } else if (step.startsWith("time ")) {
                hosted.Find<TimePicker>("TimeInput")->Edit()->setTime(QTime::fromString(argument, "HH:mm"));
            } else {
                hosted.Card->UpdateEntity(Entity(step));
            }
        }
        QCOMPARE(hosted.Page->Calls, expected);
        QCOMPARE(hosted.Failures, QStringList());
    }
};

QTEST_MAIN(TestCardActions)
#include "TestCardActions.moc"
