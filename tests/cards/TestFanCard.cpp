/*
 * Runs the fan card through a table of JSON records and compares a one-line text of its controls,
 * and the calls it sends, with what each row expects. A row gives the first record, an optional
 * refreshed one, the expected text, a control with an action on it, and the expected calls. Fan
 * writes the records, Data the call payloads, and Shown turns the hosted card into text for the
 * shared table code. Which controls exist is settled by the first record; later records change
 * only their values.
 */
#include "CardHarness.h"
#include "FanCard.h"
#include "ToggleSwitch.h"

// The fan card: what it shows for each record, good or malformed, and that whatever it is given it
// sends only the calls of its controls, with values inside the ranges it shows.
class TestFanCard : public QObject
{
    Q_OBJECT

    using Table = ShowsAndSendsTable<FanCard>;
    using Calls = Table::Calls;

    // "on, 33%, oscillating, preset auto of auto|sleep"; "no oscillation", "no presets", "preset none of ..."
    static QString Shown(const HostedCard& hosted)
    {
        // Power and speed belong to every fan card, so a missing one makes the text "broken". The
        // other two controls are optional and their absence is part of the text.
        const auto* power = hosted.Find<ToggleSwitch>("PowerToggle");
        const auto* speed = hosted.Find<DoubleSlider>("SpeedSlider");
        const auto* oscillate = hosted.Find<ToggleSwitch>("OscillateToggle");
        const auto* presets = hosted.Find<OptionList>("PresetCombo");
        if (!power || !speed)
            return "broken";
        QString text = QString("%1, %2%").arg(power->IsOn() ? "on" : "off", EntityCardBase::FormatNumber(speed->Value()));
        text += !oscillate ? ", no oscillation" : oscillate->IsOn() ? ", oscillating" : ", not oscillating";
        if (!presets)
            return text + ", no presets";
        // An empty entry in the list shows up as a bar with nothing beside it, so "auto" and ""
        // read "auto|".
        return text + QString(", preset %1 of %2").arg(presets->SelectedItem().value_or("none"), presets->Items().join('|'));
    }

    static QString Fan(const QString& state, const QString& attributes)
    {
        // The attributes go in as raw JSON, without quotes, so callers can pass malformed kinds as
        // well as good ones. Both markers are filled in one pass, so a percent sign inside the
        // arguments is left alone.
        return QString(R"({"entity_id":"fan.hall","state":"%1","attributes":%2})").arg(state, attributes);
    }

    static QJsonObject Data(const QString& key, const QJsonValue& value)
    {
        return QJsonObject{{"entity_id", "fan.hall"}, {key, value}};
    }

private slots:
    void ShowsAndSends_data()
    {
        Table::AddColumns();

        const QString full = R"({"percentage":33,"oscillating":true,"preset_modes":["auto","sleep"],"preset_mode":"sleep"})";
        QTest::newRow("everything") << Fan("on", full) << "" << "on, 33%, oscillating, preset sleep of auto|sleep" << ""
                                    << "" << Calls{};
        // Speed is shown from the percentage even when the fan is off; the state drives the power
        // switch alone.
        QTest::newRow("speed whatever the state") << Fan("off", R"({"percentage":33})") << ""
                                                  << "off, 33%, no oscillation, no presets" << "" << "" << Calls{};
        // A null value still counts as reported: the oscillation switch is built and shows off,
        // whereas a record without the key gets no switch.
        QTest::newRow("null speed and oscillation")
            << Fan("on", R"({"percentage":null,"oscillating":null})") << "" << "on, 0%, not oscillating, no presets"
            << "" << "" << Calls{};
        // The refresh leaves out percentage, and the slider falls to 0 rather than staying at 33.
        // The preset choices stay although the refresh has no list, but the null preset clears the
        // selection.
        QTest::newRow("a refresh without speed shows 0")
            << Fan("on", full) << Fan("on", R"({"oscillating":false,"preset_mode":null})")
            << "on, 0%, not oscillating, preset none of auto|sleep" << "" << "" << Calls{};
        QTest::newRow("empty preset list") << Fan("on", R"({"preset_modes":[]})") << ""
                                           << "on, 0%, no oscillation, no presets" << "" << "" << Calls{};
        QTest::newRow("presets selected ignoring case when built")
            << Fan("on", R"({"preset_modes":["auto","sleep"],"preset_mode":"Auto"})") << ""
            << "on, 0%, no oscillation, preset auto of auto|sleep" << "" << "" << Calls{};
        // The same "Auto" that selects "auto" when the card is built selects nothing when it
        // arrives by refresh.
        QTest::newRow("but exactly on refresh")
            << Fan("on", R"({"preset_modes":["auto","sleep"],"preset_mode":"auto"})")
            << Fan("on", R"({"preset_modes":["auto","sleep"],"preset_mode":"Auto"})")
            << "on, 0%, no oscillation, preset none of auto|sleep" << "" << "" << Calls{};
        QTest::newRow("controls reported later are not added")
            << Fan("on", "{}") << Fan("on", full) << "on, 33%, no oscillation, no presets" << "" << "" << Calls{};
        // The switch starts on, so the click sends the new state, false, not the one shown before.
        QTest::newRow("oscillation off") << Fan("on", full) << "" << "on, 33%, oscillating, preset sleep of auto|sleep"
                                         << "OscillateToggle" << "click"
                                         << Calls{{"fan", "oscillate", Data("oscillating", false)}};

        // Malformed records
        for (const char* bad : {R"("fast")", R"("NaN")", "true", "[50]"}) {
            // Each value is pasted in as JSON, so "fast" with its quotes is a string and true a
            // boolean. None gives a usable speed, yet the slider stands at 0 and still sends a
            // normal 40.
            QTest::addRow("speed %s", bad) << Fan("on", QString(R"({"percentage":%1})").arg(bad)) << ""
                                           << "on, 0%, no oscillation, no presets" << "SpeedSlider" << "slide 40"
                                           << Calls{{"fan", "set_percentage", Data("percentage", 40)}};
        }
        QTest::newRow("speed as text") << Fan("on", R"({"percentage":"66"})") << ""
                                       << "on, 66%, no oscillation, no presets" << "" << "" << Calls{};
        // The value is held to the slider's range: 250 shows as 100, and -5 in the next row as 0.
        QTest::newRow("speed above 100") << Fan("on", R"({"percentage":250})") << ""
                                         << "on, 100%, no oscillation, no presets" << "SpeedSlider" << "slide 90"
                                         << Calls{{"fan", "set_percentage", Data("percentage", 90)}};
        QTest::newRow("negative speed") << Fan("on", R"({"percentage":-5})") << "" << "on, 0%, no oscillation, no presets"
                                        << "" << "" << Calls{};
        // The text "on" counts as true, but the number 1 in the next row does not.
        QTest::newRow("oscillating as text") << Fan("on", R"({"oscillating":"on"})") << ""
                                             << "on, 0%, oscillating, no presets" << "" << "" << Calls{};
        QTest::newRow("oscillating as a number") << Fan("on", R"({"oscillating":1})") << ""
                                                 << "on, 0%, not oscillating, no presets" << "" << "" << Calls{};
        QTest::newRow("presets not a list") << Fan("on", R"({"preset_modes":"auto","preset_mode":"auto"})") << ""
                                            << "on, 0%, no oscillation, no presets" << "" << "" << Calls{};
        // Of the six entries only text and numbers are kept: "auto", 2 as "2", and the empty
        // string. The numeric preset_mode 2 is turned into text as well and so finds its entry.
        QTest::newRow("presets holding other kinds")
            << Fan("on", R"({"preset_modes":[null,"auto",true,2,{"a":1},""],"preset_mode":2})") << ""
            << "on, 0%, no oscillation, preset 2 of auto|2|" << "PresetCombo" << "pick auto"
            << Calls{{"fan", "set_preset_mode", Data("preset_mode", "auto")}};
        // The empty entry can be picked, but it names no preset, so no call goes out.
        QTest::newRow("an empty preset sends nothing")
            << Fan("on", R"({"preset_modes":["auto",""],"preset_mode":"auto"})") << ""
            << "on, 0%, no oscillation, preset auto of auto|" << "PresetCombo" << "pick " << Calls{};
        QTest::newRow("preset of another kind") << Fan("on", R"({"preset_modes":["auto"],"preset_mode":[1]})") << ""
                                                << "on, 0%, no oscillation, preset none of auto" << "" << "" << Calls{};
    }
    void ShowsAndSends() { Table::Run(Shown); }
};

// The card's controls are widgets and need the application object this macro creates.
QTEST_MAIN(TestFanCard)
#include "TestFanCard.moc"
