/*
 * Runs the humidifier card through a table of JSON records, comparing a text of its controls and
 * the calls it sends with each row. A row holds the first record, an optional refresh, the
 * expected text, a control with an action, and the expected calls. Humidifier writes the records,
 * Data the payloads, and Shown produces the text the shared table code compares. The first record
 * fixes the slider's range and whether there is a mode list; refreshes then change only the values
 * shown.
 */
#include "CardHarness.h"
#include "HumidifierCard.h"
#include "PlainLabel.h"
#include "ToggleSwitch.h"

// The humidifier card: what it shows for each record, good or malformed, and that whatever it is
// given it sends only the calls of its controls, with targets inside the range it shows.
class TestHumidifierCard : public QObject
{
    Q_OBJECT

    using Table = ShowsAndSendsTable<HumidifierCard>;
    using Calls = Table::Calls;

    // "on | 30..80 at 50 | mode home of home|eco | 41.5 %"
    static QString Shown(const HostedCard& hosted)
    {
        const auto* power = hosted.Find<ToggleSwitch>("PowerToggle");
        const auto* target = hosted.Find<DoubleSlider>("TargetSlider");
        const auto* modes = hosted.Find<OptionList>("ModeCombo");
        const auto* current = hosted.Find<PlainLabel>("CurrentHumidityValue");
        // Only the mode list may be missing from a good card; without one of the other three the
        // text is "broken".
        if (!power || !target || !current)
            return "broken";
        return QStringList{power->IsOn() ? "on" : "off",
                           QString("%1..%2 at %3").arg(EntityCardBase::FormatNumber(target->Minimum()),
                                                       EntityCardBase::FormatNumber(target->Maximum()),
                                                       EntityCardBase::FormatNumber(target->Value())),
                           modes ? "mode " + modes->SelectedItem().value_or("none") + " of " + modes->Items().join('|')
                                 : "no modes",
                           current->text()}
            .join(" | ");
    }

    static QString Humidifier(const QString& state, const QString& attributes)
    {
        // The attributes are inserted as raw JSON, so a row can give a value of any kind, well
        // formed or not.
        return QString(R"({"entity_id":"humidifier.bedroom","state":"%1","attributes":%2})").arg(state, attributes);
    }

    static QJsonObject Data(const QString& key, const QJsonValue& value)
    {
        // For a call that carries nothing but the entity, rows pass "entity_id" as the key again;
        // the object then holds that one entry.
        return QJsonObject{{"entity_id", "humidifier.bedroom"}, {key, value}};
    }

private slots:
    void ShowsAndSends_data()
    {
        Table::AddColumns();

        // The mode is in capitals on purpose: when the card is built, "ECO" selects "eco".
        const QString full = R"({"min_humidity":30,"max_humidity":80,"humidity":50,"available_modes":["home","eco"],
                                 "mode":"ECO","current_humidity":41.5})";
        QTest::newRow("everything") << Humidifier("on", full) << "" << "on | 30..80 at 50 | mode eco of home|eco | 41.5 %"
                                    << "" << "" << Calls{};
        // With nothing reported the range is 0..100, the target stands at its lower end, and a
        // dash replaces the current reading.
        QTest::newRow("nothing") << Humidifier("off", "{}") << "" << "off | 0..100 at 0 | no modes | —" << "" << ""
                                 << Calls{};
        QTest::newRow("no humidity: the minimum") << Humidifier("on", R"({"min_humidity":30,"max_humidity":80})") << ""
                                                  << "on | 30..80 at 30 | no modes | —" << "" << "" << Calls{};
        for (const char* state : {"On", "off", "unavailable", ""}) {
            // Only the exact text "on" counts as on, so "On" and an empty state show off. The
            // click therefore asks for turn_on in all four cases.
            QTest::addRow("state '%s' is off", state) << Humidifier(state, "{}") << "" << "off | 0..100 at 0 | no modes | —"
                                                      << "PowerToggle" << "click"
                                                      << Calls{{"humidifier", "turn_on", Data("entity_id", "humidifier.bedroom")}};
        }
        QTest::newRow("off") << Humidifier("on", "{}") << "" << "on | 0..100 at 0 | no modes | —" << "PowerToggle"
                             << "click" << Calls{{"humidifier", "turn_off", Data("entity_id", "humidifier.bedroom")}};
        QTest::newRow("to 45") << Humidifier("on", full) << "" << "on | 30..80 at 50 | mode eco of home|eco | 41.5 %"
                               << "TargetSlider" << "slide 45"
                               << Calls{{"humidifier", "set_humidity", Data("humidity", 45)}};
        // The refresh reports 0..100, but the slider keeps the 30..80 it was built with; target,
        // mode, power and current reading do follow.
        QTest::newRow("a refresh moves everything")
            << Humidifier("on", full)
            << Humidifier("off", R"({"min_humidity":0,"max_humidity":100,"humidity":70,"mode":"home","current_humidity":50})")
            << "off | 30..80 at 70 | mode home of home|eco | 50 %" << "" << "" << Calls{};
        // A target missing from the refresh moves the slider to its minimum, 30, instead of
        // leaving it at 50. The missing current reading goes back to the dash.
        QTest::newRow("a refresh without humidity: the minimum")
            << Humidifier("on", full) << Humidifier("on", R"({"mode":null})") << "on | 30..80 at 30 | mode none of home|eco | —"
            << "" << "" << Calls{};
        // Case is ignored only when the card is built: on refresh, "Home" does not select "home".
        QTest::newRow("a refresh selects exactly")
            << Humidifier("on", full) << Humidifier("on", R"({"humidity":50,"mode":"Home"})")
            << "on | 30..80 at 50 | mode none of home|eco | —" << "" << "" << Calls{};
        // The later record brings limits and modes, and neither is adopted: the range stays 0..100
        // and no list appears. Its target of 50 is still shown.
        QTest::newRow("modes reported later are not added")
            << Humidifier("on", "{}") << Humidifier("on", full) << "on | 0..100 at 50 | no modes | 41.5 %" << "" << ""
            << Calls{};

        // Malformed records
        QTest::newRow("reversed range") << Humidifier("on", R"({"min_humidity":80,"max_humidity":30,"humidity":50})")
                                        << "" << "on | 0..100 at 50 | no modes | —" << "" << "" << Calls{};
        // A range without width is as unusable as a reversed one, and 0..100 replaces both. Here
        // no target is reported, so the slider stands at 0 and not at 50.
        QTest::newRow("equal range") << Humidifier("on", R"({"min_humidity":50,"max_humidity":50})") << ""
                                     << "on | 0..100 at 0 | no modes | —" << "" << "" << Calls{};
        // Each limit falls back separately: the unreadable maximum becomes 100 while the minimum
        // of 30 is kept. "Infinity" is no usable target either, so the slider stands at 30.
        QTest::newRow("unreadable maximum")
            << Humidifier("on", R"({"min_humidity":30,"max_humidity":"NaN","humidity":"Infinity"})") << ""
            << "on | 30..100 at 30 | no modes | —" << "" << "" << Calls{};
        // Numbers written as text are read as numbers, for the limits as well as the target.
        QTest::newRow("range as text") << Humidifier("on", R"({"min_humidity":"20","max_humidity":"60","humidity":"40"})")
                                       << "" << "on | 20..60 at 40 | no modes | —" << "" << "" << Calls{};
        // The reported 500 is held to the maximum of 80, and the slider works normally from there.
        QTest::newRow("humidity above the range")
            << Humidifier("on", R"({"min_humidity":30,"max_humidity":80,"humidity":500})") << ""
            << "on | 30..80 at 80 | no modes | —" << "TargetSlider" << "slide 79"
            << Calls{{"humidifier", "set_humidity", Data("humidity", 79)}};
        // Targets are sent as whole numbers that must lie within the range. A slide to 30.5 sends
        // 31, because 30 would be below the minimum.
        QTest::newRow("fractional range sends whole numbers inside it")
            << Humidifier("on", R"({"min_humidity":30.5,"max_humidity":80,"humidity":50.5})") << ""
            << "on | 30.5..80 at 50.5 | no modes | —" << "TargetSlider" << "slide 30.5"
            << Calls{{"humidifier", "set_humidity", Data("humidity", 31)}};
        // Neither 30 nor 31 lies between 30.2 and 30.8, so there is no whole number to send and
        // the slide makes no call.
        QTest::newRow("a range holding no whole number sends nothing")
            << Humidifier("on", R"({"min_humidity":30.2,"max_humidity":30.8,"humidity":30.8})") << ""
            << "on | 30.2..30.8 at 30.8 | no modes | —" << "TargetSlider" << "slide 30.2" << Calls{};
        for (const char* bad : {R"("damp")", "true", "null", "[40]", R"({"h":40})"}) {
            // The marker appears twice and both places get the same value, so one row covers the
            // target, shown as 0, and the current reading, shown as a dash.
            QTest::addRow("humidity %s", bad)
                << Humidifier("on", QString(R"({"humidity":%1,"current_humidity":%1})").arg(bad))
                << "" << "on | 0..100 at 0 | no modes | —" << "" << "" << Calls{};
        }
        QTest::newRow("modes not a list") << Humidifier("on", R"({"available_modes":"home","mode":"home"})") << ""
                                          << "on | 0..100 at 0 | no modes | —" << "" << "" << Calls{};
        // The boolean is dropped and the number kept as the text "3.5", which the numeric mode 3.5
        // then selects.
        QTest::newRow("modes holding other kinds")
            << Humidifier("on", R"({"available_modes":[false,"home",3.5],"mode":3.5})") << ""
            << "on | 0..100 at 0 | mode 3.5 of home|3.5 | —" << "ModeCombo" << "pick home"
            << Calls{{"humidifier", "set_mode", Data("mode", "home")}};
        // The bar after "home" in the expected text is the empty entry; picking it sends no call
        // because it names no mode.
        QTest::newRow("an empty mode sends nothing")
            << Humidifier("on", R"({"available_modes":["home",""],"mode":"home"})") << ""
            << "on | 0..100 at 0 | mode home of home| | —" << "ModeCombo" << "pick " << Calls{};
    }
    void ShowsAndSends() { Table::Run(Shown); }
};

QTEST_MAIN(TestHumidifierCard)
#include "TestHumidifierCard.moc"
