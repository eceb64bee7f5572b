/*
 * Checks how a domain and a state together decide an icon's status, and which brush each status
 * gets. A neutral domain settles the result whatever the state is; for other domains the state
 * decides, and the words that count as active differ from domain to domain. Missing, blank and
 * unknown states end as inactive.
 */
#include "StateColors.h"

#include <QTest>

using Status = StateColors::IconStatus;
// Lets the status travel through the test table, which keeps its cells as QVariant.
Q_DECLARE_METATYPE(StateColors::IconStatus)

class TestStateColors : public QObject
{
    Q_OBJECT

private slots:
    void GetStatus_decides_data()
    {
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<Status>("status");
        using Text = std::optional<QString>;
        // Stands for a value that is not there at all, unlike the blank text in one of the rows.
        const Text none;

        // Together with the next row this shows the order: the same state is neutral for a sensor
        // but inactive for a switch, so the domain is looked at first.
        QTest::newRow("sensor unavailable is neutral") << Text("sensor") << Text("unavailable") << Status::Neutral;
        QTest::newRow("switch unavailable") << Text("switch") << Text("unavailable") << Status::Inactive;
        // Case does not matter in either value, and blanks around the state are dropped.
        QTest::newRow("Light with ON between blanks") << Text("Light") << Text("  ON ") << Status::Active;
        QTest::newRow("neutral domain in upper case") << Text("SENSOR") << Text("on") << Status::Neutral;
        QTest::newRow("armed_night") << Text("alarm_control_panel") << Text("armed_night") << Status::Active;
        QTest::newRow("disarmed") << Text("alarm_control_panel") << Text("disarmed") << Status::Inactive;
        QTest::newRow("triggered") << Text("alarm_control_panel") << Text("triggered") << Status::Active;
        // The states on the way to armed, and a pending alarm, already count as active.
        QTest::newRow("arming") << Text("alarm_control_panel") << Text("arming") << Status::Active;
        QTest::newRow("pending") << Text("alarm_control_panel") << Text("pending") << Status::Active;
        // An alarm panel has its own active words, and the general "on" is not one of them.
        QTest::newRow("alarm on") << Text("alarm_control_panel") << Text("on") << Status::Inactive;
        // Climate modes such as this one count as active, whereas off, unavailable, none and blank
        // do not.
        QTest::newRow("heat_cool") << Text("climate") << Text("heat_cool") << Status::Active;
        QTest::newRow("fan_only") << Text("climate") << Text("fan_only") << Status::Active;
        QTest::newRow("climate off") << Text("climate") << Text("off") << Status::Inactive;
        QTest::newRow("climate unavailable") << Text("climate") << Text("unavailable") << Status::Inactive;
        // The text contains "home", so a search inside the state would get this wrong; the whole
        // word has to match.
        QTest::newRow("person not_home") << Text("person") << Text("not_home") << Status::Inactive;
        QTest::newRow("person home") << Text("person") << Text("home") << Status::Active;
        QTest::newRow("device_tracker home") << Text("device_tracker") << Text("home") << Status::Active;
        QTest::newRow("person on") << Text("person") << Text("on") << Status::Inactive;
        QTest::newRow("binary_sensor on") << Text("binary_sensor") << Text("on") << Status::Active;
        QTest::newRow("valve open") << Text("valve") << Text("open") << Status::Active;
        // A mode name is not enough here, unlike for climate.
        QTest::newRow("water_heater eco") << Text("water_heater") << Text("eco") << Status::Inactive;
        QTest::newRow("script on") << Text("script") << Text("on") << Status::Active;
        // "open" is active for a valve but not for a script, so the active words cannot be one
        // list for all domains.
        QTest::newRow("script open") << Text("script") << Text("open") << Status::Inactive;
        QTest::newRow("automation on") << Text("automation") << Text("on") << Status::Active;
        QTest::newRow("vacuum cleaning") << Text("vacuum") << Text("cleaning") << Status::Active;
        // A vacuum on its way back is still active; only once docked is it inactive.
        QTest::newRow("vacuum returning") << Text("vacuum") << Text("returning") << Status::Active;
        QTest::newRow("vacuum docked") << Text("vacuum") << Text("docked") << Status::Inactive;
        // Paused and buffering players stay active, while an idle one does not.
        QTest::newRow("media paused") << Text("media_player") << Text("paused") << Status::Active;
        QTest::newRow("media buffering") << Text("media_player") << Text("buffering") << Status::Active;
        QTest::newRow("media idle") << Text("media_player") << Text("idle") << Status::Inactive;
        QTest::newRow("cover opening") << Text("cover") << Text("opening") << Status::Active;
        QTest::newRow("cover on") << Text("cover") << Text("on") << Status::Inactive;
        // Unlocked is the active side of a lock, and it contains the word "locked", so this too
        // needs a match of the whole word.
        QTest::newRow("lock unlocked") << Text("lock") << Text("unlocked") << Status::Active;
        QTest::newRow("lock locked") << Text("lock") << Text("locked") << Status::Inactive;
        QTest::newRow("lock on") << Text("lock") << Text("on") << Status::Inactive;
        QTest::newRow("unknown state") << Text("switch") << Text("unknown") << Status::Inactive;
        // The capital shows that the words for no state are compared without regard to case.
        QTest::newRow("none state") << Text("climate") << Text("None") << Status::Inactive;
        QTest::newRow("blank state") << Text("climate") << Text("  ") << Status::Inactive;
        QTest::newRow("no state") << Text("light") << none << Status::Inactive;
        // Without a domain, "on" still counts as active.
        QTest::newRow("no domain on") << none << Text("on") << Status::Active;
        // The state is a number here, and the neutral domain makes it irrelevant.
        QTest::newRow("zone") << Text("zone") << Text("3") << Status::Neutral;
    }
    void GetStatus_decides()
    {
        QFETCH(std::optional<QString>, domain);
        QFETCH(std::optional<QString>, state);
        QFETCH(Status, status);
        QCOMPARE(StateColors::GetStatus(domain, state), status);
    }

    // The state is "on" throughout, which would be active for a switch or light, so Neutral can
    // only come from the domain. A domain that becomes neutral belongs in this list too.
    void GetStatus_neutralDomains()
    {
        for (const char* domain :
             {"button", "camera", "conversation", "date", "datetime", "image", "input_button", "input_datetime",
              "input_number", "input_select", "input_text", "number", "scene", "select", "sensor", "stt", "sun",
              "text", "time", "tts", "update", "weather", "zone"})
            QCOMPARE(StateColors::GetStatus(QString(domain), QStringLiteral("on")), Status::Neutral);
    }

    void Brushes_haveTheirColours()
    {
        // The numbers read alpha, red, green, blue: FFFFC107 is opaque with red 255, green 193 and
        // blue 7.
        QCOMPARE(StateColors::ActiveBrush().color().rgba(), 0xFFFFC107u);
        QCOMPARE(StateColors::InactiveBrush().color().rgba(), 0xFFBFC9D4u);
        QCOMPARE(StateColors::NeutralBrush().color().rgba(), 0xFFFFFFFFu);
        // Ties each status to its brush, so that two swapped brushes are noticed although the
        // colours themselves are right.
        QCOMPARE(StateColors::BrushOf(Status::Active), StateColors::ActiveBrush());
        QCOMPARE(StateColors::BrushOf(Status::Inactive), StateColors::InactiveBrush());
        QCOMPARE(StateColors::BrushOf(Status::Neutral), StateColors::NeutralBrush());
    }
};

QTEST_GUILESS_MAIN(TestStateColors)
#include "TestStateColors.moc"
