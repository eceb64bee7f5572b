/*
 * Drives hosted cards from data tables and compares the service calls a fake page records with an
 * expected list. One test names a control per row, may force the card class, and hands the steps
 * to the card driver; the other reads the step words itself and finds the control each one needs.
 * In both, an action written as JSON is a new record for the card, and such rows expect no calls.
 * Each row hosts a fresh card, so no state leaks between rows. The time zone is fixed once before
 * the tests, because some expected values contain an offset.
 */
#include "ButtonCard.h"
#include "CardDriver.h"
#include "CardHarness.h"
#include "RemoteCard.h"
#include "SceneCard.h"
#include "SirenCard.h"
#include "SwitchCard.h"
// Covers to cameras
#include "CoverCard.h"
#include "NotificationCard.h"
// Lights, fans, climate, water heaters, humidifiers
#include "ClimateCard.h"
#include "WaterHeaterCard.h"

#include <QAbstractButton>
#include <QPushButton>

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
#include <ctime>

// Every card control that sends something: for each row, an entity, a control, an action and the
// exact calls the page receives. A refresh must send nothing, even when it moves the control.
class TestCardActions : public QObject
{
    Q_OBJECT

    using Calls = QList<ServiceCall>;

    // Gives the card class that a row forces on an entity whose own domain may lead to another
    // card. The empty kind of the ordinary rows yields null, which leaves the choice to the
    // factory. A name that is not in this list yields null as well, so a class used in the kind
    // column needs a branch here.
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
        if (kind == "CoverCard")
            return std::make_unique<CoverCard>();
        if (kind == "NotificationCard")
            return std::make_unique<NotificationCard>();
        // Lights, fans, climate, water heaters, humidifiers
        if (kind == "ClimateCard")
            return std::make_unique<ClimateCard>();
        if (kind == "WaterHeaterCard")
            return std::make_unique<WaterHeaterCard>();
        return {};
    }

    // The whole payload of a command without arguments: the id and no other key. As payloads are
    // compared as a whole, a card that adds a key fails the row.
    static QJsonObject Id(const QString& entityId) { return QJsonObject{{"entity_id", entityId}}; }

    // Covers to cameras.
    static QJsonObject With(const QString& entityId, const QJsonObject& data)
    {
        // Works on a copy, so the caller's data stays as it was. The order of insertion does not
        // matter, because a JSON object compares by keys and values.
        QJsonObject sent = data;
        sent.insert("entity_id", entityId);
        return sent;
    }

    // Adds rows to the table of the running test, so it may only be called from that test's data
    // function once the columns exist. Kept apart from the other rows only by the group of cards
    // it covers.
    static void AddDeviceCardRows()
    {
        const QString cover = R"({"entity_id":"cover.hall_window","state":"open","attributes":{"current_position":10}})";
        // Only the first element spells out std::pair: it fixes the element type as a pair of C
        // strings, and the plain brace lists after it convert to that type.
        for (const auto& [control, service] : {std::pair{"OpenButton", "open_cover"}, {"StopButton", "stop_cover"},
                                               {"CloseButton", "close_cover"}})
            QTest::addRow("cover %s", control) << cover << "" << control << "click"
                                               << Calls{{"cover", service, Id("cover.hall_window")}};
        // Two clicks must give two equal calls: the card neither merges repeated commands nor
        // drops the second because the first one already asked for the same thing.
        QTest::newRow("cover opened twice") << cover << "" << "OpenButton" << "click; click"
                                            << Calls{{"cover", "open_cover", Id("cover.hall_window")},
                                                     {"cover", "open_cover", Id("cover.hall_window")}};
        // The entity has no attributes at all, yet the close command is sent as usual; only the
        // position slider depends on a position.
        QTest::newRow("cover without position") << R"({"entity_id":"cover.garage_door","state":"closed"})" << ""
                                                << "CloseButton" << "click"
                                                << Calls{{"cover", "close_cover", Id("cover.garage_door")}};
        // The slider starts at 10 from the entity, so moving it to 42 is a real change, and the
        // value goes out as the plain number 42.
        QTest::newRow("cover position") << cover << "" << "PositionSlider" << "slide 42"
                                        << Calls{{"cover", "set_cover_position",
                                                  With("cover.hall_window", {{"position", 42}})}};
        // The action starts with a brace, so it is a new record and not a step. It moves the
        // slider from 10 to 60, and that movement must not come back as a set_cover_position call.
        QTest::newRow("cover position refreshed")
            << cover << "" << "PositionSlider"
            << R"({"entity_id":"cover.hall_window","state":"opening","attributes":{"current_position":60}})" << Calls{};
        // Forces the cover card on a valve entity. The service domain stays "cover" while the id
        // stays valve.main, so the card takes its domain from its own class and not from the
        // entity id.
        QTest::newRow("cover card whatever the domain")
            << R"({"entity_id":"valve.main","state":"open"})" << "CoverCard" << "StopButton" << "click"
            << Calls{{"cover", "stop_cover", Id("valve.main")}};

        // With the factory choosing the card, a valve uses its own domain and its own service
        // names, unlike the forced cover card in the row above.
        const QString valve = R"({"entity_id":"valve.main","state":"closed","attributes":{"current_position":0}})";
        for (const auto& [control, service] : {std::pair{"OpenButton", "open_valve"}, {"StopButton", "stop_valve"},
                                               {"CloseButton", "close_valve"}})
            QTest::addRow("valve %s", control) << valve << "" << control << "click"
                                               << Calls{{"valve", service, Id("valve.main")}};
        QTest::newRow("valve position") << valve << "" << "PositionSlider" << "slide 42"
                                        << Calls{{"valve", "set_valve_position", With("valve.main", {{"position", 42}})}};
        QTest::newRow("valve position refreshed")
            << valve << "" << "PositionSlider"
            << R"({"entity_id":"valve.main","state":"open","attributes":{"current_position":100}})" << Calls{};

        // The lock is already locked and the command is still sent: the shown state does not
        // filter what the user asks for.
        const QString lock = R"({"entity_id":"lock.front_door","state":"locked"})";
        QTest::newRow("lock again") << lock << "" << "LockButton" << "click"
                                    << Calls{{"lock", "lock", Id("lock.front_door")}};
        QTest::newRow("unlock") << lock << "" << "UnlockButton" << "click"
                                << Calls{{"lock", "unlock", Id("lock.front_door")}};
        // Moves to the in-between state "unlocking", which must not trigger a command in either
        // direction.
        QTest::newRow("lock refreshed") << lock << "" << "UnlockButton"
                                        << R"({"entity_id":"lock.front_door","state":"unlocking"})" << Calls{};

        // The entity says a code is needed for arming, but the rows below expect commands without
        // one to be sent too. The card does not enforce the attribute; it passes on what was
        // typed.
        const QString alarm = R"({"entity_id":"alarm_control_panel.security","state":"disarmed",
                                  "attributes":{"code_format":"number","code_arm_required":true}})";
        const QString panel = "alarm_control_panel.security";
        for (const auto& [control, service] : {std::pair{"ArmHomeButton", "alarm_arm_home"},
                                               {"ArmAwayButton", "alarm_arm_away"},
                                               {"ArmNightButton", "alarm_arm_night"},
                                               {"DisarmButton", "alarm_disarm"}}) {
            // With the code box left empty the payload must have no "code" key at all, which is
            // not the same as an empty code.
            QTest::addRow("alarm %s without a code", control)
                << alarm << "" << control << "click" << Calls{{"alarm_control_panel", service, Id(panel)}};
            // The first step names another control with "@", then the plain click goes to the
            // row's own button. The code travels as text: as a number, 0123 would lose its leading
            // zero.
            QTest::addRow("alarm %s with a code", control)
                << alarm << "" << control << "@CodeBox type 0123; click"
                << Calls{{"alarm_control_panel", service, With(panel, {{"code", "0123"}})}};
        }
        // Three blanks follow "type": the first separates the word from its text and the other two
        // are typed. The code must arrive as exactly two blanks, so it is neither trimmed nor
        // treated as empty.
        QTest::newRow("alarm code of blanks") << alarm << "" << "DisarmButton" << "@CodeBox type   ; click"
                                              << Calls{{"alarm_control_panel", "alarm_disarm",
                                                        With(panel, {{"code", "  "}})}};
        // The code stays in the box after the first command, so 1234 goes out with both calls
        // although it was typed once.
        QTest::newRow("alarm code goes with the next command too")
            << alarm << "" << "ArmAwayButton" << "@CodeBox type 1234; click; @DisarmButton click"
            << Calls{{"alarm_control_panel", "alarm_arm_away", With(panel, {{"code", "1234"}})},
                     {"alarm_control_panel", "alarm_disarm", With(panel, {{"code", "1234"}})}};
        // The new record has no attributes, so the code settings vanish together with the state
        // change; this too must stay silent.
        QTest::newRow("alarm refreshed") << alarm << "" << "DisarmButton"
                                         << R"({"entity_id":"alarm_control_panel.security","state":"arming"})"
                                         << Calls{};

        const QString vacuum = R"({"entity_id":"vacuum.0_ground_floor","state":"docked",
                                   "attributes":{"fan_speed_list":["min","medium","high","max"],"fan_speed":"medium",
                                                 "battery_level":100}})";
        // Each of these services has no argument, and every one is expected even though the vacuum
        // is docked, where pausing or stopping would change little.
        for (const auto& [control, service] : {std::pair{"StartButton", "start"}, {"PauseButton", "pause"},
                                               {"StopButton", "stop"}, {"ReturnToBaseButton", "return_to_base"},
                                               {"LocateButton", "locate"}})
            QTest::addRow("vacuum %s", control) << vacuum << "" << control << "click"
                                                << Calls{{"vacuum", service, Id("vacuum.0_ground_floor")}};
        // Picks "high" while "medium" is current. Picking the current option would not change the
        // box and so would prove nothing.
        QTest::newRow("vacuum fan speed") << vacuum << "" << "FanSpeedCombo" << "pick high"
                                          << Calls{{"vacuum", "set_fan_speed",
                                                    With("vacuum.0_ground_floor", {{"fan_speed", "high"}})}};
        // The list stays the same and the chosen speed goes from medium to max, so the box changes
        // its selection without the user and must not send set_fan_speed.
        QTest::newRow("vacuum fan speed refreshed")
            << vacuum << "" << "FanSpeedCombo"
            << R"({"entity_id":"vacuum.0_ground_floor","state":"cleaning",
                   "attributes":{"fan_speed_list":["min","medium","high","max"],"fan_speed":"max"}})"
            << Calls{};

        // The three values at the start, volume 0.5, not muted and source TV, are what the actions
        // and the later record below move away from.
        const QString player = R"({"entity_id":"media_player.living_room","state":"playing",
                                   "attributes":{"volume_level":0.5,"is_volume_muted":false,
                                                 "source_list":["TV","Radio"],"source":"TV"}})";
        const QString living = "media_player.living_room";
        for (const auto& [control, service] : {std::pair{"PreviousButton", "media_previous_track"},
                                               {"PlayButton", "media_play"}, {"PauseButton", "media_pause"},
                                               {"StopButton", "media_stop"}, {"NextButton", "media_next_track"}})
            QTest::addRow("media %s", control) << player << "" << control << "click"
                                               << Calls{{"media_player", service, Id(living)}};
        // The slider works in percent while the service takes a fraction, so the position is
        // divided by 100: 60 becomes 0.6 and, in the next row, 37 becomes 0.37.
        QTest::newRow("media volume") << player << "" << "VolumeSlider" << "slide 60"
                                      << Calls{{"media_player", "volume_set", With(living, {{"volume_level", 0.6}})}};
        QTest::newRow("media volume 37") << player << "" << "VolumeSlider" << "slide 37"
                                         << Calls{{"media_player", "volume_set", With(living, {{"volume_level", 0.37}})}};
        // The payload carries the wanted state, not a request to flip: from unmuted, one click
        // sends true.
        QTest::newRow("media mute") << player << "" << "MuteToggle" << "click"
                                    << Calls{{"media_player", "volume_mute", With(living, {{"is_volume_muted", true}})}};
        // No record arrives between the clicks, so the second call can only follow from the
        // toggle's own position: first true, then false. Working from the entity's attribute would
        // send true twice.
        QTest::newRow("media unmute twice") << player << "" << "MuteToggle" << "click; click"
                                            << Calls{{"media_player", "volume_mute",
                                                      With(living, {{"is_volume_muted", true}})},
                                                     {"media_player", "volume_mute",
                                                      With(living, {{"is_volume_muted", false}})}};
        QTest::newRow("media source") << player << "" << "SourceCombo" << "pick Radio"
                                      << Calls{{"media_player", "select_source", With(living, {{"source", "Radio"}})}};
        // Differs from the first record in volume, mute and source at once, so one record serves
        // all three refresh rows and each of their controls really moves.
        const QString playerLater = R"({"entity_id":"media_player.living_room","state":"paused",
                                        "attributes":{"volume_level":0.8,"is_volume_muted":true,
                                                      "source_list":["TV","Radio"],"source":"Radio"}})";
        for (const char* control : {"VolumeSlider", "MuteToggle", "SourceCombo"})
            QTest::addRow("media %s refreshed", control) << player << "" << control << playerLater << Calls{};

        const QString update = R"({"entity_id":"update.demo_add_on","state":"on",
                                   "attributes":{"installed_version":"1.0.0","latest_version":"1.0.1"}})";
        QTest::newRow("update install") << update << "" << "InstallButton" << "click"
                                        << Calls{{"update", "install", Id("update.demo_add_on")}};
        QTest::newRow("update skip") << update << "" << "SkipButton" << "click"
                                     << Calls{{"update", "skip", Id("update.demo_add_on")}};
        // The state is off and no versions are given, yet skipping is still sent; the button does
        // not depend on an update being offered.
        QTest::newRow("update skip when up to date")
            << R"({"entity_id":"update.demo_no_update","state":"off"})" << "" << "SkipButton" << "click"
            << Calls{{"update", "skip", Id("update.demo_no_update")}};
        QTest::newRow("update refreshed") << update << "" << "InstallButton"
                                          << R"({"entity_id":"update.demo_add_on","state":"off"})" << Calls{};

        // The payload names the notification by "notification_id" and has no "entity_id". Its
        // value is what follows the first dot, here "abc".
        QTest::newRow("notification dismiss")
            << R"({"entity_id":"persistent_notification.abc","state":"notifying","attributes":{"message":"Hi"}})"
            << "" << "DismissButton" << "click"
            << Calls{{"persistent_notification", "dismiss", {{"notification_id", "abc"}}}};
        // Without a dot there is no prefix to cut, so the whole id is used. The card class is
        // forced because such an id names no domain to choose a card by.
        QTest::newRow("notification id without a dot")
            << R"({"entity_id":"abc","state":"notifying"})" << "NotificationCard" << "DismissButton" << "click"
            << Calls{{"persistent_notification", "dismiss", {{"notification_id", "abc"}}}};
        // Cutting after the dot would leave an empty id, so the full text is sent instead, with
        // its dot.
        QTest::newRow("notification id ending in a dot")
            << R"({"entity_id":"abc.","state":"notifying"})" << "NotificationCard" << "DismissButton" << "click"
            << Calls{{"persistent_notification", "dismiss", {{"notification_id", "abc."}}}};
        // The cut is at the first dot: "a.b" remains. Cutting at the last one would send "b" and
        // dismiss a different notification.
        QTest::newRow("notification id after the first dot")
            << R"({"entity_id":"persistent_notification.a.b","state":"notifying"})" << "" << "DismissButton"
            << "click" << Calls{{"persistent_notification", "dismiss", {{"notification_id", "a.b"}}}};

        // Motion detection is on at the start, so the first click switches it off. This card has a
        // separate service for each direction instead of a flag in the payload.
        const QString camera = R"({"entity_id":"camera.porch","state":"idle","attributes":{"motion_detection":true}})";
        QTest::newRow("camera motion off") << camera << "" << "MotionToggle" << "click"
                                           << Calls{{"camera", "disable_motion_detection", Id("camera.porch")}};
        // As with muting, the second click follows the toggle's position and not the entity, which
        // still says detection is on.
        QTest::newRow("camera motion off and on") << camera << "" << "MotionToggle" << "click; click"
                                                  << Calls{{"camera", "disable_motion_detection", Id("camera.porch")},
                                                           {"camera", "enable_motion_detection", Id("camera.porch")}};
        QTest::newRow("camera motion refreshed")
            << camera << "" << "MotionToggle"
            << R"({"entity_id":"camera.porch","state":"idle","attributes":{"motion_detection":false}})" << Calls{};
    }

private slots:
    void initTestCase()
    {
        // A date-time entity gets the local time with its offset: here "+00:00".
        qputenv("TZ", "UTC");
        // The C library may keep the zone it has already read, so changing the variable alone is
        // not enough; this makes it read TZ again.
        tzset();
    }

    void Action_sendsExactlyTheseCalls_data()
    {
        // Every row must supply its five values in the order of these columns, and the test
        // fetches them by these names, so a renamed or moved column has to be changed in all
        // places.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("kind");   // empty: the factory chooses
        QTest::addColumn<QString>("control");
        // steps as CardDriver::Perform takes them ("click", "click; click", "slide <value>",
        // "pick <option>", "@Name type <text>") or a refreshed entity
        QTest::addColumn<QString>("action");
        QTest::addColumn<Calls>("expected");

        const QString switchOff = R"({"entity_id":"switch.kettle","state":"off"})";
        const QString switchOn = R"({"entity_id":"switch.kettle","state":"on"})";
        // A switch takes the service from the direction of the click, turn_on from off and
        // turn_off from on, and sends no argument beyond the id.
        QTest::newRow("switch on") << switchOff << "" << "PowerToggle" << "click"
                                   << Calls{{"switch", "turn_on", Id("switch.kettle")}};
        QTest::newRow("switch off") << switchOn << "" << "PowerToggle" << "click"
                                    << Calls{{"switch", "turn_off", Id("switch.kettle")}};
        // The second click sends turn_off without a new record in between, because the toggle has
        // already moved to on.
        QTest::newRow("switch twice") << switchOff << "" << "PowerToggle" << "click; click"
                                      << Calls{{"switch", "turn_on", Id("switch.kettle")},
                                               {"switch", "turn_off", Id("switch.kettle")}};
        // A state that is neither on nor off shows as off, so one click asks for on.
        QTest::newRow("switch unavailable turns on")
            << R"({"entity_id":"switch.kettle","state":"unavailable"})" << "" << "PowerToggle" << "click"
            << Calls{{"switch", "turn_on", Id("switch.kettle")}};
        // These two rows refresh in both directions, so a handler that reacts to only one of the
        // toggle's movements is caught as well.
        QTest::newRow("switch refreshed on") << switchOff << "" << "PowerToggle" << switchOn << Calls{};
        QTest::newRow("switch refreshed off") << switchOn << "" << "PowerToggle" << switchOff << Calls{};
        // The service domain follows the entity id here: the same toggle sends "input_boolean" for
        // this entity and "switch" for the ones above.
        QTest::newRow("input_boolean on")
            << R"({"entity_id":"input_boolean.guest_mode","state":"off"})" << "" << "PowerToggle" << "click"
            << Calls{{"input_boolean", "turn_on", Id("input_boolean.guest_mode")}};
        QTest::newRow("input_boolean refreshed")
            << R"({"entity_id":"input_boolean.guest_mode","state":"off"})" << "" << "PowerToggle"
            << R"({"entity_id":"input_boolean.guest_mode","state":"on"})" << Calls{};

        QTest::newRow("siren on") << R"({"entity_id":"siren.hall","state":"off"})" << "" << "PowerToggle"
                                  << "click" << Calls{{"siren", "turn_on", Id("siren.hall")}};
        // The siren card always uses its own domain: for switch.alarm the call still goes to
        // "siren", with the entity's id unchanged. The remote card below behaves the same way.
        QTest::newRow("siren whatever the domain")
            << R"({"entity_id":"switch.alarm","state":"on"})" << "SirenCard" << "PowerToggle" << "click"
            << Calls{{"siren", "turn_off", Id("switch.alarm")}};
        QTest::newRow("siren refreshed") << R"({"entity_id":"siren.hall","state":"off"})" << "" << "PowerToggle"
                                         << R"({"entity_id":"siren.hall","state":"on"})" << Calls{};

        QTest::newRow("remote off") << R"({"entity_id":"remote.tv","state":"on"})" << "" << "PowerToggle"
                                    << "click" << Calls{{"remote", "turn_off", Id("remote.tv")}};
        // Uses an entity of another domain that is off, so the row covers both the fixed "remote"
        // domain and the turn_on direction.
        QTest::newRow("remote whatever the domain")
            << R"({"entity_id":"media_player.tv","state":"off"})" << "RemoteCard" << "PowerToggle" << "click"
            << Calls{{"remote", "turn_on", Id("media_player.tv")}};
        QTest::newRow("remote refreshed") << R"({"entity_id":"remote.tv","state":"on"})" << "" << "PowerToggle"
                                          << R"({"entity_id":"remote.tv","state":"off"})" << Calls{};

        // The state of a button is the time of its last press, so it changes with each press and
        // says nothing about on or off.
        const QString button = R"({"entity_id":"button.restart","state":"2026-03-01T08:00:00+00:00"})";
        QTest::newRow("button press") << button << "" << "PressButton" << "click"
                                      << Calls{{"button", "press", Id("button.restart")}};
        QTest::newRow("button pressed twice") << button << "" << "PressButton" << "click; click"
                                              << Calls{{"button", "press", Id("button.restart")},
                                                       {"button", "press", Id("button.restart")}};
        // An empty state, meaning no press so far, does not block the button, and the domain is
        // taken from the entity id.
        QTest::newRow("input_button press")
            << R"({"entity_id":"input_button.doorbell","state":""})" << "" << "PressButton" << "click"
            << Calls{{"input_button", "press", Id("input_button.doorbell")}};
        // A later time in the state means it was pressed elsewhere; the card must only show this
        // and not press again.
        QTest::newRow("button refreshed")
            << button << "" << "PressButton" << R"({"entity_id":"button.restart","state":"2026-03-01T09:00:00+00:00"})"
            << Calls{};

        // The attributes also contain a key named entity_id, a list of the lights in the scene.
        // The payload must carry the scene's own id and not that list.
        const QString scene = R"({"entity_id":"scene.evening","state":"scening",
                                  "attributes":{"entity_id":["light.a","light.b"]}})";
        QTest::newRow("scene activate") << scene << "" << "ActivateButton" << "click"
                                        << Calls{{"scene", "turn_on", Id("scene.evening")}};
        QTest::newRow("scene activated twice") << scene << "" << "ActivateButton" << "click; click"
                                               << Calls{{"scene", "turn_on", Id("scene.evening")},
                                                        {"scene", "turn_on", Id("scene.evening")}};
        // The new record drops the list of members, so the card also has to cope with its absence
        // without sending anything.
        QTest::newRow("scene refreshed") << scene << "" << "ActivateButton"
                                         << R"({"entity_id":"scene.evening","state":"x","attributes":{}})" << Calls{};

        // Must come after the columns are added, since the rows of this function go into the same
        // table.
        AddDeviceCardRows();
        // Lights, fans, climate, water heaters, humidifiers
        const auto with = [](const QString& entityId, const QString& key, const QJsonValue& value) {
            // Starts from the id and adds exactly one argument. The value is a JSON value, so the
            // same helper takes the numbers, flags and texts of the rows below and keeps their
            // types.
            QJsonObject data = Id(entityId);
            data.insert(key, value);
            return data;
        };
        const QString light = R"({"entity_id":"light.bed","state":"on",
            "attributes":{"brightness":128,"min_mireds":153,"max_mireds":500,"color_temp":370}})";
        // Changes state, brightness, colour temperature and its limits together. The limits shrink
        // from 153–500 to 160–450 in the same update, and a slider whose range shrinks may move by
        // itself; that must not be sent either.
        const QString lightMoved = R"({"entity_id":"light.bed","state":"off",
            "attributes":{"brightness":20,"min_mireds":160,"max_mireds":450,"color_temp":200}})";
        QTest::newRow("light off") << light << "" << "PowerToggle" << "click"
                                   << Calls{{"light", "turn_off", Id("light.bed")}};
        // The entity has no brightness or colour attributes, so switching works for a light that
        // can only be on or off.
        QTest::newRow("light on") << R"({"entity_id":"light.bed","state":"off"})" << "" << "PowerToggle" << "click"
                                  << Calls{{"light", "turn_on", Id("light.bed")}};
        // The slider's 37 is sent as "brightness_pct", in percent, not under the name "brightness"
        // that the entity's attribute uses.
        QTest::newRow("light dimmed to 37") << light << "" << "BrightnessSlider" << "slide 37"
                                            << Calls{{"light", "turn_on", with("light.bed", "brightness_pct", 37)}};
        // Zero is a special case: instead of turn_on with a brightness of 0 the card sends
        // turn_off, with no brightness in the payload.
        QTest::newRow("light dimmed to 0 turns off") << light << "" << "BrightnessSlider" << "slide 0"
                                                     << Calls{{"light", "turn_off", Id("light.bed")}};
        // The value 250 lies between the entity's limits of 153 and 500 and goes out unchanged, in
        // the unit of the attribute.
        QTest::newRow("light colour temperature") << light << "" << "ColorTempSlider" << "slide 250"
                                                  << Calls{{"light", "turn_on", with("light.bed", "color_temp", 250)}};
        QTest::newRow("light refreshed") << light << "" << "PowerToggle" << lightMoved << Calls{};
        QTest::newRow("light brightness refreshed") << light << "" << "BrightnessSlider" << lightMoved << Calls{};
        QTest::newRow("light colour refreshed") << light << "" << "ColorTempSlider" << lightMoved << Calls{};

        // Has a value for each of the four controls, and fanMoved below changes all of them, so
        // every refresh row moves the control it names.
        const QString fan = R"({"entity_id":"fan.hall","state":"on","attributes":{"percentage":33,
            "oscillating":false,"preset_modes":["auto","sleep"],"preset_mode":"auto"}})";
        const QString fanMoved = R"({"entity_id":"fan.hall","state":"off","attributes":{"percentage":80,
            "oscillating":true,"preset_modes":["auto","sleep"],"preset_mode":"sleep"}})";
        QTest::newRow("fan off") << fan << "" << "PowerToggle" << "click" << Calls{{"fan", "turn_off", Id("fan.hall")}};
        QTest::newRow("fan speed 66") << fan << "" << "SpeedSlider" << "slide 66"
                                      << Calls{{"fan", "set_percentage", with("fan.hall", "percentage", 66)}};
        // Unlike the light, a fan slid to 0 is not switched off by another service: set_percentage
        // is sent with 0.
        QTest::newRow("fan speed 0 is a speed") << fan << "" << "SpeedSlider" << "slide 0"
                                                << Calls{{"fan", "set_percentage", with("fan.hall", "percentage", 0)}};
        // The entity has "oscillating" false, so one click sends true, the wanted state.
        QTest::newRow("fan oscillates") << fan << "" << "OscillateToggle" << "click"
                                        << Calls{{"fan", "oscillate", with("fan.hall", "oscillating", true)}};
        // "auto" is current at the start, so "sleep" is a real change of the list.
        QTest::newRow("fan preset") << fan << "" << "PresetCombo" << "pick sleep"
                                    << Calls{{"fan", "set_preset_mode", with("fan.hall", "preset_mode", "sleep")}};
        QTest::newRow("fan refreshed") << fan << "" << "PowerToggle" << fanMoved << Calls{};
        QTest::newRow("fan speed refreshed") << fan << "" << "SpeedSlider" << fanMoved << Calls{};
        QTest::newRow("fan oscillation refreshed") << fan << "" << "OscillateToggle" << fanMoved << Calls{};
        QTest::newRow("fan preset refreshed") << fan << "" << "PresetCombo" << fanMoved << Calls{};

        // The target of 21.3 is deliberately not a multiple of half a degree, and no step is
        // given, so the rows below show both the default step and the rounding.
        const QString climate = R"({"entity_id":"climate.hall","state":"cool","attributes":{"temperature":21.3,
            "hvac_modes":["off","heat","cool"],"preset_modes":["home","eco"],"preset_mode":"home",
            "fan_modes":["low","high"],"fan_mode":"low"}})";
        const QString climateMoved = R"({"entity_id":"climate.hall","state":"heat","attributes":{"temperature":25,
            "hvac_modes":["off","heat","cool"],"preset_modes":["home","eco"],"preset_mode":"eco",
            "fan_modes":["low","high"],"fan_mode":"high"}})";
        const auto temperature = [&with](const QString& entityId, double value) {
            return with(entityId, "temperature", value);
        };
        // The step of 0.5 is added first and the sum is then rounded to the nearest multiple: 21.3
        // + 0.5 = 21.8, which becomes 22. Going merely to the next multiple would give 21.5.
        QTest::newRow("climate up onto the grid") << climate << "" << "PlusButton" << "click"
                                                  << Calls{{"climate", "set_temperature", temperature("climate.hall", 22)}};
        // The same rule downwards: 21.3 − 0.5 = 20.8, which rounds to 21 and not to 20.5.
        QTest::newRow("climate down onto the grid") << climate << "" << "MinusButton" << "click"
                                                    << Calls{{"climate", "set_temperature", temperature("climate.hall", 21)}};
        // The second click counts from the 22 the first one asked for, giving 22.5. Had it started
        // again from the entity's 21.3, both calls would carry 22.
        QTest::newRow("climate up twice") << climate << "" << "PlusButton" << "click; click"
                                          << Calls{{"climate", "set_temperature", temperature("climate.hall", 22)},
                                                   {"climate", "set_temperature", temperature("climate.hall", 22.5)}};
        // The entity's own step replaces the default: 20.4 + 0.1 = 20.5. With a step of 0.5 the
        // sum of 20.9 would round to 21.
        QTest::newRow("climate step of 0.1")
            << R"({"entity_id":"climate.hall","state":"heat","attributes":{"temperature":20.4,"target_temp_step":0.1}})"
            << "" << "PlusButton" << "click" << Calls{{"climate", "set_temperature", temperature("climate.hall", 20.5)}};
        // A forced climate card sends to "climate" for a sensor id. The target is already on the
        // grid, so the default step shows plainly: 20 becomes 20.5.
        QTest::newRow("climate whatever the domain")
            << R"({"entity_id":"sensor.hall","state":"heat","attributes":{"temperature":20}})" << "ClimateCard"
            << "PlusButton" << "click" << Calls{{"climate", "set_temperature", temperature("sensor.hall", 20.5)}};
        // The mode is held in the entity's state, "cool" here, and not in an attribute, but it is
        // sent under the key "hvac_mode".
        QTest::newRow("climate mode") << climate << "" << "ModeCombo" << "pick heat"
                                      << Calls{{"climate", "set_hvac_mode", with("climate.hall", "hvac_mode", "heat")}};
        QTest::newRow("climate preset") << climate << "" << "PresetCombo" << "pick eco"
                                        << Calls{{"climate", "set_preset_mode", with("climate.hall", "preset_mode", "eco")}};
        QTest::newRow("climate fan") << climate << "" << "FanCombo" << "pick high"
                                     << Calls{{"climate", "set_fan_mode", with("climate.hall", "fan_mode", "high")}};
        QTest::newRow("climate mode refreshed") << climate << "" << "ModeCombo" << climateMoved << Calls{};
        QTest::newRow("climate preset refreshed") << climate << "" << "PresetCombo" << climateMoved << Calls{};
        QTest::newRow("climate fan refreshed") << climate << "" << "FanCombo" << climateMoved << Calls{};
        // The target goes from 21.3 to 25 while no button is pressed; the new number is only taken
        // over and not sent.
        QTest::newRow("climate target refreshed") << climate << "" << "PlusButton" << climateMoved << Calls{};

        // Starts on half a degree, so a card that rounded to whole degrees would be noticed in the
        // next two rows.
        const QString heater = R"({"entity_id":"water_heater.tank","state":"eco","attributes":{"temperature":49.5,
            "operation_list":["eco","electric"],"away_mode":"off"}})";
        const QString heaterMoved = R"({"entity_id":"water_heater.tank","state":"electric","attributes":{
            "temperature":55,"operation_list":["eco","electric"],"away_mode":"on"}})";
        // The step is a whole degree and nothing is rounded: 49.5 becomes 50.5, and 48.5 in the
        // other direction.
        QTest::newRow("water heater up a degree")
            << heater << "" << "PlusButton" << "click"
            << Calls{{"water_heater", "set_temperature", temperature("water_heater.tank", 50.5)}};
        QTest::newRow("water heater down a degree")
            << heater << "" << "MinusButton" << "click"
            << Calls{{"water_heater", "set_temperature", temperature("water_heater.tank", 48.5)}};
        // Forces the water heater card on a climate id. A step of one degree and the
        // "water_heater" domain both come from the card: 40 becomes 41, where the climate card
        // would ask for 40.5.
        QTest::newRow("water heater whatever the domain")
            << R"({"entity_id":"climate.tank","state":"eco","attributes":{"temperature":40}})" << "WaterHeaterCard"
            << "PlusButton" << "click" << Calls{{"water_heater", "set_temperature", temperature("climate.tank", 41)}};
        QTest::newRow("water heater operation")
            << heater << "" << "OperationCombo" << "pick electric"
            << Calls{{"water_heater", "set_operation_mode", with("water_heater.tank", "operation_mode", "electric")}};
        // The attribute is the text "off" but the service receives a true boolean, so the card
        // converts between the two forms.
        QTest::newRow("water heater away")
            << heater << "" << "AwayToggle" << "click"
            << Calls{{"water_heater", "set_away_mode", with("water_heater.tank", "away_mode", true)}};
        // The heater's state and the operation shown go from eco to electric, which must not be
        // mistaken for a choice by the user.
        QTest::newRow("water heater operation refreshed") << heater << "" << "OperationCombo" << heaterMoved << Calls{};
        QTest::newRow("water heater away refreshed") << heater << "" << "AwayToggle" << heaterMoved << Calls{};

        // The slider of this card is for the target humidity, 50 at the start with limits of 30
        // and 80; the rows slide to 45 and refresh to 70, both inside them.
        const QString humidifier = R"({"entity_id":"humidifier.bedroom","state":"on","attributes":{
            "min_humidity":30,"max_humidity":80,"humidity":50,"available_modes":["home","eco"],"mode":"home"}})";
        const QString humidifierMoved = R"({"entity_id":"humidifier.bedroom","state":"off","attributes":{
            "min_humidity":30,"max_humidity":80,"humidity":70,"available_modes":["home","eco"],"mode":"eco"}})";
        QTest::newRow("humidifier off") << humidifier << "" << "PowerToggle" << "click"
                                        << Calls{{"humidifier", "turn_off", Id("humidifier.bedroom")}};
        QTest::newRow("humidifier target 45")
            << humidifier << "" << "TargetSlider" << "slide 45"
            << Calls{{"humidifier", "set_humidity", with("humidifier.bedroom", "humidity", 45)}};
        // The options come from "available_modes" and the choice is sent as "mode", the name of
        // the attribute that holds the current one.
        QTest::newRow("humidifier mode") << humidifier << "" << "ModeCombo" << "pick eco"
                                         << Calls{{"humidifier", "set_mode", with("humidifier.bedroom", "mode", "eco")}};
        QTest::newRow("humidifier refreshed") << humidifier << "" << "PowerToggle" << humidifierMoved << Calls{};
        QTest::newRow("humidifier target refreshed") << humidifier << "" << "TargetSlider" << humidifierMoved << Calls{};
        QTest::newRow("humidifier mode refreshed") << humidifier << "" << "ModeCombo" << humidifierMoved << Calls{};
    }
    // Hosts the row's card, runs either a refresh or the driver's steps on it, and compares
    // everything the page received.
    void Action_sendsExactlyTheseCalls()
    {
        QFETCH(QString, entity);
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity, MakeCard(kind));
        // Looked up as a plain widget, because the column names buttons, toggles, sliders and
        // lists alike; the driver works out from the step what to do with it.
        auto* target = hosted.Find<QWidget>(control);
        QVERIFY(target);
        // Building and filling a card already sets its controls for the first time. A call sent by
        // that would otherwise be blamed on the action.
        QVERIFY(hosted.Page->Calls.isEmpty());
        // No driver step starts with a brace, so the first character is enough to tell a record
        // from steps.
        if (action.startsWith(u'{')) {
            // The toggle rows refresh to the other state, so the refresh does move the control.
            const EntityRecord refreshed = Entity(action);
            // Has to be read before the update, as it is the only trace of the old value for the
            // comparison below.
            const QString before = CardDriver::Reading(target);
            hosted.Card->UpdateEntity(refreshed);
            // For the toggle the direction is checked too: it must be on exactly when the new
            // state is "on". Other controls only have to read differently, and a push button shows
            // no value, so for it the silence is the whole check.
            if (control == "PowerToggle")
                QCOMPARE(qobject_cast<QAbstractButton*>(target)->isChecked(), refreshed.State == QStringLiteral("on"));
            // So do the rows of the other controls that show a value.
            else if (!qobject_cast<QPushButton*>(target))
                QVERIFY(CardDriver::Reading(target) != before);
        } else {
            // The host is passed along with the target because a step such as "@CodeBox type 0123"
            // works on another control of the same card.
            QVERIFY(CardDriver::Perform(&hosted.Host, target, action));
        }
        // Compares the full list in order, so a missing, additional or swapped call fails the row
        // just as a wrong payload does.
        QCOMPARE(hosted.Page->Calls, expected);
        QCOMPARE(hosted.Failures, QStringList());
    }

    // The value cards' controls: each action is one or more steps, separated by "; ":
    // "slide N" (the slider's track to position N), "pick OPTION", "type TEXT" (then "Set"),
    // "set", "date yyyy-MM-dd", "clear date", "time HH:mm", or a refreshed entity.
private slots:
    void ValueControl_sendsExactlyTheseCalls_data()
    {
        // No control or card class is named here: the step word decides the control, and the
        // factory always chooses the card.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Calls>("expected");
        // Takes a whole object instead of one key and value, because a date and time entity sends
        // two fields in one call.
        const auto with = [](const QString& entityId, const QJsonObject& data) {
            QJsonObject all = data;
            all.insert("entity_id", entityId);
            return all;
        };

        const QString volume = R"({"entity_id":"number.volume","state":"42.0",
                                   "attributes":{"min":0,"max":100,"step":1,"unit_of_measurement":"%"}})";
        QTest::newRow("number slid") << volume << "slide 60"
                                     << Calls{{"number", "set_value", with("number.volume", {{"value", 60}})}};
        // Two changes give two calls in the order they were made; the second is neither held back
        // nor merged with the first.
        QTest::newRow("number slid twice") << volume << "slide 60; slide 61"
                                           << Calls{{"number", "set_value", with("number.volume", {{"value", 60}})},
                                                    {"number", "set_value", with("number.volume", {{"value", 61}})}};
        // The new record has a state but no limits or step, so this also covers a number entity
        // whose attributes are missing.
        QTest::newRow("number refreshed") << volume << R"({"entity_id":"number.volume","state":"70"})" << Calls{};
        // The track counts steps from the minimum and not units: position 7 means 0 + 7 × 0.5 =
        // 3.5.
        QTest::newRow("input_number on its step grid")
            << R"({"entity_id":"input_number.level","state":"1","attributes":{"min":0,"max":10,"step":0.5}})"
            << "slide 7" << Calls{{"input_number", "set_value", with("input_number.level", {{"value", 3.5}})}};
        // In binary arithmetic 3 × 0.1 gives 0.30000000000000004, while the row expects 0.3.
        QTest::newRow("input_number on a decimal step")
            << R"({"entity_id":"input_number.pressure","state":"0.2","attributes":{"min":0,"max":1,"step":0.1}})"
            << "slide 3" << Calls{{"input_number", "set_value", with("input_number.pressure", {{"value", 0.3}})}};
        // The minimum has more decimals than the step: 0.05 + 3 × 0.1 = 0.35. Rounding to the one
        // decimal of the step would lose the last digit.
        QTest::newRow("input_number on a decimal step from a finer minimum")
            << R"({"entity_id":"input_number.pressure","state":"0.15","attributes":{"min":0.05,"max":1,"step":0.1}})"
            << "slide 3" << Calls{{"input_number", "set_value", with("input_number.pressure", {{"value", 0.35}})}};
        QTest::newRow("input_number refreshed")
            << R"({"entity_id":"input_number.level","state":"1","attributes":{"min":0,"max":10,"step":0.5}})"
            << R"({"entity_id":"input_number.level","state":"9.5"})" << Calls{};

        const QString speed = R"({"entity_id":"select.speed","state":"ridiculous_speed",
                                  "attributes":{"options":["light_speed","ridiculous_speed","ludicrous_speed"]}})";
        QTest::newRow("select picked") << speed << "pick ludicrous_speed"
                                       << Calls{{"select", "select_option",
                                                 with("select.speed", {{"option", "ludicrous_speed"}})}};
        // The new record carries no options, only the new state, and still must not make the list
        // send a choice.
        QTest::newRow("select refreshed") << speed << R"({"entity_id":"select.speed","state":"light_speed"})"
                                          << Calls{};
        // "warp" is not one of the options the list had. The card has to show this without
        // choosing, and sending, another option in its place.
        QTest::newRow("select refreshed to no option")
            << speed << R"({"entity_id":"select.speed","state":"warp"})" << Calls{};
        // The state "Auto" differs in case from the option "auto". Picking "eco" must send that
        // one choice and nothing for the mismatch.
        QTest::newRow("input_select picked")
            << R"({"entity_id":"input_select.mode","state":"Auto","attributes":{"options":["auto","eco"]}})"
            << "pick eco" << Calls{{"input_select", "select_option", with("input_select.mode", {{"option", "eco"}})}};

        const QString note = R"({"entity_id":"text.note","state":"Hello world","attributes":{"mode":"text"}})";
        // Typing alone sends nothing: the row expects a single call, made by the Set button, and
        // not one for each character.
        QTest::newRow("text typed and set") << note << "type buy milk"
                                            << Calls{{"text", "set_value", with("text.note", {{"value", "buy milk"}})}};
        // Set sends the text as it stands, even if it was not edited and even if it was just sent.
        QTest::newRow("text set twice") << note << "set; set"
                                        << Calls{{"text", "set_value", with("text.note", {{"value", "Hello world"}})},
                                                 {"text", "set_value", with("text.note", {{"value", "Hello world"}})}};
        QTest::newRow("text refreshed") << note << R"({"entity_id":"text.note","state":"other"})" << Calls{};
        // An empty text is a valid value and goes out as "", so the card must not skip the call or
        // leave out the key.
        QTest::newRow("input_text set empty") << R"({"entity_id":"input_text.name","state":""})" << "set"
                                              << Calls{{"input_text", "set_value", with("input_text.name", {{"value", ""}})}};

        const QString date = R"({"entity_id":"date.holiday","state":"2024-05-01"})";
        // Choosing a date sends it at once, without a Set button, in the form year-month-day.
        QTest::newRow("date picked") << date << "date 2024-05-03"
                                     << Calls{{"date", "set_value", with("date.holiday", {{"date", "2024-05-03"}})}};
        // An empty date cannot be set on the entity, so clearing the input has no call of its own.
        QTest::newRow("date cleared") << date << "clear date" << Calls{};
        QTest::newRow("date refreshed") << date << R"({"entity_id":"date.holiday","state":"2024-06-01"})" << Calls{};

        const QString time = R"({"entity_id":"time.alarm","state":"07:05:09"})";
        // The time is sent with seconds. They are those of the chosen time, 00, and not the 09 of
        // the old state.
        QTest::newRow("time picked") << time << "time 18:30"
                                     << Calls{{"time", "set_value", with("time.alarm", {{"time", "18:30:00"}})}};
        QTest::newRow("time refreshed") << time << R"({"entity_id":"time.alarm","state":"08:00:00"})" << Calls{};

        // Only the time is in use for this entity, so the payload must have no "date" key; the
        // next row is the reverse case.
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
        // The entity needs both parts, so the unchanged date is taken from the card and sent along
        // with the new time.
        QTest::newRow("input_datetime time changed sends both")
            << both << "time 08:00"
            << Calls{{"input_datetime", "set_datetime",
                      with("input_datetime.start", {{"date", "2024-05-01"}, {"time", "08:00:00"}})}};
        QTest::newRow("input_datetime date cleared") << both << "clear date" << Calls{};
        QTest::newRow("input_datetime refreshed")
            << both << R"({"entity_id":"input_datetime.start","state":"2024-06-01 09:00:00"})" << Calls{};
        // There is neither a usable state nor attributes, so the card starts with date and time
        // both empty, and the steps below still find an input for each.
        const QString unknownStart = R"({"entity_id":"input_datetime.start","state":"unknown"})";
        QTest::newRow("input_datetime unknown: time alone is not enough") << unknownStart << "time 08:00" << Calls{};
        // The first step leaves the date open and sends nothing; the second completes the pair, so
        // two steps give one call with both fields.
        QTest::newRow("input_datetime unknown: both chosen")
            << unknownStart << "time 08:00; date 2024-05-02"
            << Calls{{"input_datetime", "set_datetime",
                      with("input_datetime.start", {{"date", "2024-05-02"}, {"time", "08:00:00"}})}};

        const QString meeting = R"({"entity_id":"datetime.meeting","state":"2024-05-01 12:00:00"})";
        // The 12:00 of the old state is kept and joined to the new date in one text with a "T" and
        // the zone offset. The "+00:00" holds only because the zone was set to UTC before the
        // tests.
        QTest::newRow("datetime date changed")
            << meeting << "date 2024-05-03"
            << Calls{{"datetime", "set_value", with("datetime.meeting", {{"datetime", "2024-05-03T12:00:00+00:00"}})}};
        QTest::newRow("datetime refreshed")
            << meeting << R"({"entity_id":"datetime.meeting","state":"2024-05-02 12:00:00"})" << Calls{};
        const QString unknownMeeting = R"({"entity_id":"datetime.meeting","state":"unavailable"})";
        // With no time or date known, one part alone must not be filled up with today or midnight;
        // this row and the next cover the two orders in which a part can be missing.
        QTest::newRow("datetime unknown: no made-up date") << unknownMeeting << "time 06:00" << Calls{};
        QTest::newRow("datetime unknown: no made-up time") << unknownMeeting << "date 2024-05-03" << Calls{};
        QTest::newRow("datetime unknown: both chosen")
            << unknownMeeting << "time 06:00; date 2024-05-03"
            << Calls{{"datetime", "set_value", with("datetime.meeting", {{"datetime", "2024-05-03T06:00:00+00:00"}})}};
        // After clearing, the old date must really be forgotten: if the card fell back on it, the
        // time chosen next would send 2024-05-01 with 06:00.
        QTest::newRow("datetime date cleared") << meeting << "clear date; time 06:00" << Calls{};
    }
    void ValueControl_sendsExactlyTheseCalls()
    {
        QFETCH(QString, entity);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity);
        QVERIFY(hosted.Page->Calls.isEmpty());
        // Steps run in order on one card, so later ones build on earlier ones. The separator is ";
        // ", which therefore must not occur in a typed text or in the JSON of a record.
        for (const QString& step : action.split(QStringLiteral("; "))) {
            // Everything after the first blank belongs to the argument, so "type buy milk" gives
            // "buy milk". A step of one word gives an empty argument.
            const QString argument = step.section(u' ', 1);
            if (step.startsWith("slide ")) {
                // Sets the whole-number position of the inner track, not the value itself; turning
                // it into a value is part of what is tested.
                hosted.Find<DoubleSlider>("ValueSlider")->Track()->setValue(argument.toInt());
            } else if (step.startsWith("pick ")) {
                QComboBox* box = hosted.Find<OptionList>("OptionCombo")->Box();
                // A text that is not in the list gives the index −1, which clears the selection.
                // Rows should pick an option other than the current one, as the same index causes
                // no change.
                box->setCurrentIndex(box->findText(argument));
            } else if (step.startsWith("type ")) {
                auto* box = hosted.Find<QLineEdit>("ValueBox");
                // The box already holds the entity's state, and without this the typed characters
                // would be joined to it.
                box->clear();
                QTest::keyClicks(box, argument);
                QTest::mouseClick(hosted.Find<QAbstractButton>("SetButton"), Qt::LeftButton);
            } else if (step == "set") {
                QTest::mouseClick(hosted.Find<QAbstractButton>("SetButton"), Qt::LeftButton);
            } else if (step.startsWith("date ")) {
                // The date is given in ISO form. Setting it on the inner editor stands in for a
                // choice in the picker, and only a date that differs from the current one is a
                // change.
                hosted.Find<DatePicker>("DateInput")->Edit()->setDate(QDate::fromString(argument, Qt::ISODate));
            } else if (step == "clear date") {
                QTest::mouseClick(hosted.Find<DatePicker>("DateInput")->ClearButton(), Qt::LeftButton);
            } else if (step.startsWith("time ")) {
                // The format has no seconds, so they are 0 in the time that is set.
                hosted.Find<TimePicker>("TimeInput")->Edit()->setTime(QTime::fromString(argument, "HH:mm"));
            } else {
                // Any step not recognised above is read as an entity in JSON, so a misspelt step
                // word ends up here too.
                hosted.Card->UpdateEntity(Entity(step));
            }
        }
        QCOMPARE(hosted.Page->Calls, expected);
        // A failed call would still be in the list of calls, so failures are checked separately.
        QCOMPARE(hosted.Failures, QStringList());
    }
};

QTEST_MAIN(TestCardActions)
#include "TestCardActions.moc"
