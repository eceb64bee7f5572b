/*
 * Drives a climate card through a table of records and checks the text it displays and the service
 * calls it makes. Each row gives the record the card is built from, a refresh record, the expected
 * summary, a control with the action to perform on it, and the expected calls. Shown flattens the
 * hosted card into one string, so a single comparison covers all the readings and lists, while
 * Climate, Sets and Target build the repeated parts of a row. A separate test covers calls that
 * fail, which the table has no column for.
 */
#include "CardHarness.h"
#include "ClimateCard.h"
#include "PlainLabel.h"

#include <QPushButton>

// The climate card: what it shows for each record, good or malformed, and that whatever it is
// given it sends only the calls of its controls, with targets on its step grid and in its range.
class TestClimateCard : public QObject
{
    Q_OBJECT

    using Table = ShowsAndSendsTable<ClimateCard>;
    using Calls = Table::Calls;

    // Tells apart a list the card did not build ("-") from a list with nothing selected ("none of
    // off|heat").
    static QString Selected(const OptionList* list)
    {
        return list ? list->SelectedItem().value_or("none") + " of " + list->Items().join('|') : "-";
    }

    // "23° | target 21.5° | mode cool of off|cool | preset - | fan - | heating | 45 %"
    static QString Shown(const HostedCard& hosted)
    {
        const auto* current = hosted.Find<PlainLabel>("CurrentValue");
        const auto* target = hosted.Find<PlainLabel>("TargetValue");
        const auto* action = hosted.Find<PlainLabel>("ActionValue");
        const auto* humidity = hosted.Find<PlainLabel>("HumidityValue");
        // The target label and the two step buttons belong together: a target lacking either
        // button, or both buttons without a target, gives "broken". Returning that text makes the
        // comparison fail with a readable result instead of dereferencing a null label below.
        const bool stepper = hosted.Find<QPushButton>("MinusButton") && hosted.Find<QPushButton>("PlusButton");
        if (!current || !action || !humidity || stepper != (target != nullptr))
            return "broken";
        return QStringList{current->text(), target ? "target " + target->text() : "no target",
                           "mode " + Selected(hosted.Find<OptionList>("ModeCombo")),
                           "preset " + Selected(hosted.Find<OptionList>("PresetCombo")),
                           "fan " + Selected(hosted.Find<OptionList>("FanCombo")), action->text(), humidity->text()}
            .join(" | ");
    }

    // Both arguments go into one arg call, so a percent sign followed by a digit inside the
    // attributes is not taken for a placeholder of its own.
    static QString Climate(const QString& state, const QString& attributes)
    {
        return QString(R"({"entity_id":"climate.hall","state":"%1","attributes":%2})").arg(state, attributes);
    }

    // The entity id must stay the same as the one in Climate, or no stepping row can match.
    static Calls Sets(double temperature)
    {
        return Calls{{"climate", "set_temperature", QJsonObject{{"entity_id", "climate.hall"}, {"temperature", temperature}}}};
    }

    // Fits only records whose sole reading is the target: the other parts are fixed at what the
    // card displays when they are absent.
    static QString Target(const QString& text) { return QString("— | target %1 | mode - | preset - | fan - | — | —").arg(text); }

private slots:
    void ShowsAndSends_data()
    {
        // The columns must exist before the first row is added, and each row streams its values in
        // their order.
        Table::AddColumns();

        // The preset "ECO" selects the listed "eco", so the first selection of a preset ignores
        // case. A unit is set off by a space, whereas a record without one gets a bare degree
        // sign.
        QTest::newRow("everything")
            << Climate("cool", R"({"current_temperature":23,"temperature":21.5,"unit_of_measurement":"°C",
                "hvac_modes":["off","cool"],"preset_modes":["home","eco"],"preset_mode":"ECO",
                "fan_modes":["low"],"fan_mode":"low","hvac_action":"cooling","current_humidity":45})")
            << "" << "23 °C | target 21.5 °C | mode cool of off|cool | preset eco of home|eco | fan low of low | cooling | 45 %"
            << "" << "" << Calls{};
        QTest::newRow("nothing") << Climate("off", "{}") << ""
                                 << "— | no target | mode - | preset - | fan - | — | —" << "" << "" << Calls{};
        QTest::newRow("whole number without a unit") << Climate("heat", R"({"temperature":21})") << "" << Target("21°")
                                                     << "" << "" << Calls{};
        QTest::newRow("steps of 0.5") << Climate("heat", R"({"temperature":21})") << "" << Target("21°") << "PlusButton"
                                      << "click" << Sets(21.5);
        // The step is added first and the sum is then rounded to the grid: 21.3 + 1 = 22.3, which
        // rounds to 22.
        QTest::newRow("steps of 1") << Climate("heat", R"({"temperature":21.3,"target_temp_step":1})") << ""
                                    << Target("21.3°") << "PlusButton" << "click" << Sets(22);
        // 21.25 - 0.5 = 20.75, which is 41.5 steps of 0.5. The tie goes to the even count 42,
        // giving 21.
        QTest::newRow("halfway goes to even, down") << Climate("heat", R"({"temperature":21.25})") << ""
                                                    << Target("21.25°") << "MinusButton" << "click" << Sets(21);
        // 21.25 + 0.5 = 21.75, or 43.5 steps. The tie goes to 44, giving 22, where rounding down
        // would give 21.5.
        QTest::newRow("halfway goes to even, up") << Climate("heat", R"({"temperature":21.25})") << ""
                                                  << Target("21.25°") << "PlusButton" << "click" << Sets(22);
        // Whether there is a target is settled when the card is built; a refresh does not add the
        // label and buttons.
        QTest::newRow("no target reported later adds none")
            << Climate("off", R"({"temperature":null})") << Climate("heat", R"({"temperature":20})")
            << "— | no target | mode - | preset - | fan - | — | —" << "" << "" << Calls{};
        QTest::newRow("a target turning null keeps the last")
            << Climate("heat", R"({"temperature":20})") << Climate("heat", R"({"temperature":null})") << Target("20°")
            << "PlusButton" << "click" << Sets(20.5);
        QTest::newRow("a refresh moves the target")
            << Climate("heat", R"({"temperature":20})") << Climate("heat", R"({"temperature":23.5})") << Target("23.5°")
            << "MinusButton" << "click" << Sets(23);
        QTest::newRow("a state that is no mode")
            << Climate("heat_cool", R"({"hvac_modes":["off","heat"]})") << ""
            << "— | no target | mode none of off|heat | preset - | fan - | — | —" << "" << "" << Calls{};
        // Unlike the first preset selection, a refresh compares case: "Heat" matches no entry and
        // clears the mode, while the fan moves to "high".
        QTest::newRow("refresh selects exactly")
            << Climate("heat", R"({"hvac_modes":["off","heat"],"fan_modes":["low","high"],"fan_mode":"low"})")
            << Climate("Heat", R"({"hvac_modes":["off","heat"],"fan_modes":["low","high"],"fan_mode":"high"})")
            << "— | no target | mode none of off|heat | preset - | fan high of low|high | — | —" << "" << "" << Calls{};
        // 34.8 + 0.5 = 35.3 rounds to 35.5 on the grid, so the limit has to be applied after the
        // rounding.
        QTest::newRow("kept within the range")
            << Climate("heat", R"({"temperature":34.8,"min_temp":7,"max_temp":35})") << "" << Target("34.8°")
            << "PlusButton" << "click" << Sets(35);
        QTest::newRow("a target above the range comes back into it")
            << Climate("heat", R"({"temperature":40,"min_temp":7,"max_temp":35})") << "" << Target("40°")
            << "PlusButton" << "click" << Sets(35);
        // The call is still sent although the limited target equals the old one.
        QTest::newRow("kept above the minimum")
            << Climate("heat", R"({"temperature":7,"min_temp":7,"max_temp":35})") << "" << Target("7°")
            << "MinusButton" << "click" << Sets(7);

        // Malformed records
        for (const char* step : {"0", "-1", R"("NaN")", R"("warm")", "null", "true"}) {
            // Zero, negative, unreadable and missing steps fall back to 0.5. A boolean is not read
            // as the number 1, which would send 21.
            QTest::addRow("step %s is 0.5", step)
                << Climate("heat", QString(R"({"temperature":20,"target_temp_step":%1})").arg(step)) << ""
                << Target("20°") << "PlusButton" << "click" << Sets(20.5);
        }
        QTest::newRow("step as text") << Climate("heat", R"({"temperature":20,"target_temp_step":"2"})") << ""
                                      << Target("20°") << "PlusButton" << "click" << Sets(22);
        // Counting in steps of 0.1 can leave stray binary digits, so the sent value has to be
        // cleaned to plain 20.4.
        QTest::newRow("decimal step, no binary noise")
            << Climate("heat", R"({"temperature":20.3,"target_temp_step":0.1})") << "" << Target("20.3°")
            << "PlusButton" << "click" << Sets(20.4);
        // 20 divided by this step overflows a double to infinity, so there is no step count to
        // round.
        QTest::newRow("a step too fine to count sends nothing")
            << Climate("heat", R"({"temperature":20,"target_temp_step":1e-320})") << "" << Target("20°")
            << "PlusButton" << "click" << Calls{};
        // Dividing by the default step of 0.5 doubles the value to 3.4e308, beyond the largest
        // double.
        QTest::newRow("a target too large to step sends nothing")
            << Climate("heat", R"({"temperature":1.7e308})") << "" << Target("1.7e+308°") << "PlusButton" << "click"
            << Calls{};
        QTest::newRow("a reversed range is no range")
            << Climate("heat", R"({"temperature":35,"min_temp":35,"max_temp":7})") << "" << Target("35°")
            << "PlusButton" << "click" << Sets(35.5);
        // One unreadable bound drops the other as well: with the maximum of 35 still in force, 35
        // would be sent.
        QTest::newRow("an unreadable range is no range")
            << Climate("heat", R"({"temperature":35,"min_temp":"low","max_temp":35})") << "" << Target("35°")
            << "PlusButton" << "click" << Sets(35.5);
        QTest::newRow("target as text") << Climate("heat", R"({"temperature":" 21.5 "})") << "" << Target("21.5°")
                                        << "" << "" << Calls{};
        // The placeholder occurs three times and one arg call fills them all, so each bad value is
        // tried as target, current temperature and humidity together.
        for (const char* bad : {R"("NaN")", R"("Infinity")", R"("warm")", "true", "[20]", R"({"t":20})"}) {
            QTest::addRow("target %s", bad)
                << Climate("heat", QString(R"({"temperature":%1,"current_temperature":%1,"current_humidity":%1})").arg(bad))
                << "" << "— | no target | mode - | preset - | fan - | — | —" << "" << "" << Calls{};
        }
        QTest::newRow("unit of another kind")
            << Climate("heat", R"({"temperature":20,"unit_of_measurement":["°C"]})") << "" << Target("20°") << "" << ""
            << Calls{};
        QTest::newRow("action of another kind") << Climate("heat", R"({"hvac_action":{"a":1}})") << ""
                                                << "— | no target | mode - | preset - | fan - | — | —" << "" << ""
                                                << Calls{};
        // Null and false are dropped from the list, while the number 1 becomes the text "1" and is
        // sent as text. A string or an object in place of an array yields no list at all.
        QTest::newRow("modes holding other kinds")
            << Climate("heat", R"({"hvac_modes":["heat",null,false,1],"preset_modes":"home","fan_modes":{}})") << ""
            << "— | no target | mode heat of heat|1 | preset - | fan - | — | —" << "ModeCombo" << "pick 1"
            << Calls{{"climate", "set_hvac_mode", QJsonObject{{"entity_id", "climate.hall"}, {"hvac_mode", "1"}}}};
        QTest::newRow("an empty mode sends nothing")
            << Climate("heat", R"({"hvac_modes":["heat",""]})") << ""
            << "— | no target | mode heat of heat| | preset - | fan - | — | —" << "ModeCombo" << "pick " << Calls{};
        QTest::newRow("no state") << R"({"entity_id":"climate.hall","attributes":{"hvac_modes":["heat"]}})" << ""
                                  << "— | no target | mode none of heat | preset - | fan - | — | —" << "" << ""
                                  << Calls{};
    }
    void ShowsAndSends() { Table::Run(Shown); }

    // The second click steps on from 20.5 although the first call fails, so the target is not
    // rolled back. Both calls are recorded even so.
    void AFailedCallKeepsTheSteppedTarget()
    {
        HostedCard hosted(Climate("heat", R"({"temperature":20})"));
        hosted.Page->FailWith = "Service call failed (HTTP 400).";
        QVERIFY(hosted.Act("PlusButton", "click; click"));
        // Failures may be reported only once the event loop has run, so this waits for them.
        QTRY_COMPARE(hosted.Failures.size(), 2);
        QCOMPARE(hosted.Find<PlainLabel>("TargetValue")->text(), QStringLiteral("21°"));
        QCOMPARE(hosted.Page->Calls, Sets(20.5) + Sets(21));
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc code has to be included at the end of the same
// file.
QTEST_MAIN(TestClimateCard)
#include "TestClimateCard.moc"
