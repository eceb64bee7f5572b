/*
 * Runs one table of records against the water heater card. A row holds the record to build with, a
 * record to refresh with or an empty text, the text the card must then show, a control with the
 * action to take on it, and the calls that must follow. Shown turns the widgets into that single
 * text and is handed to Table::Run, while Heater, Data, Sets and Target write the repeated parts
 * of the rows.
 */
#include "CardHarness.h"
#include "PlainLabel.h"
#include "ToggleSwitch.h"
#include "WaterHeaterCard.h"

#include <QPushButton>

// The water heater card: what it shows for each record, good or malformed, and that whatever it
// is given it sends only the calls of its controls, stepping whole degrees within its range.
class TestWaterHeaterCard : public QObject
{
    Q_OBJECT

    using Table = ShowsAndSendsTable<WaterHeaterCard>;
    using Calls = Table::Calls;

    // "50° | target 49.5° | operation eco of eco|electric | away off"
    static QString Shown(const HostedCard& hosted)
    {
        const auto* current = hosted.Find<PlainLabel>("CurrentValue");
        const auto* target = hosted.Find<PlainLabel>("TargetValue");
        const auto* operation = hosted.Find<OptionList>("OperationCombo");
        const auto* away = hosted.Find<ToggleSwitch>("AwayToggle");
        const bool stepper = hosted.Find<QPushButton>("MinusButton") && hosted.Find<QPushButton>("PlusButton");
        // The target text and the pair of buttons have to come together. A target without both
        // buttons, both buttons without a target, or a missing current value gives "broken", which
        // no row expects, so the row fails.
        if (!current || stepper != (target != nullptr))
            return "broken";
        // A missing widget reads "no ...", which keeps it apart from one that is there with
        // nothing selected: "no operation" against "operation none of eco".
        return QStringList{current->text(), target ? "target " + target->text() : "no target",
                           operation ? "operation " + operation->SelectedItem().value_or("none") + " of "
                                           + operation->Items().join('|')
                                     : "no operation",
                           away ? (away->IsOn() ? "away on" : "away off") : "no away"}
            .join(" | ");
    }

    static QString Heater(const QString& state, const QString& attributes)
    {
        // The attributes go in as raw JSON, so a row can give a value of any kind.
        return QString(R"({"entity_id":"water_heater.tank","state":"%1","attributes":%2})").arg(state, attributes);
    }

    static QJsonObject Data(const QString& key, const QJsonValue& value)
    {
        return QJsonObject{{"entity_id", "water_heater.tank"}, {key, value}};
    }

    // A list of one call, so that rows can join several in order with +, as in Sets(51) +
    // Sets(52).
    static Calls Sets(double temperature) { return Calls{{"water_heater", "set_temperature", Data("temperature", temperature)}}; }

    static QString Target(const QString& text) { return QString("— | target %1 | no operation | no away").arg(text); }

private slots:
    void ShowsAndSends_data()
    {
        Table::AddColumns();

        // The reported mode goes before the state: "Electric" selects electric, whatever its
        // capitals, although the state is eco.
        QTest::newRow("everything")
            << Heater("eco", R"({"current_temperature":50,"temperature":55,"unit_of_measurement":"°C",
                "operation_list":["eco","electric"],"operation_mode":"Electric","away_mode":"on"})")
            << "" << "50 °C | target 55 °C | operation electric of eco|electric | away on" << "" << "" << Calls{};
        QTest::newRow("nothing") << Heater("eco", "{}") << "" << "— | no target | no operation | no away" << "" << ""
                                 << Calls{};
        QTest::newRow("no unit") << Heater("eco", R"({"temperature":55})") << "" << Target("55°") << "" << "" << Calls{};
        // The buttons move by a whole degree from the target as it stands. The reported step of
        // 0.5 plays no part and nothing is rounded to whole degrees, so 49.5 gives 50.5.
        QTest::newRow("up a degree, no grid") << Heater("eco", R"({"temperature":49.5,"target_temp_step":0.5})") << ""
                                              << Target("49.5°") << "PlusButton" << "click" << Sets(50.5);
        QTest::newRow("down a degree, no grid") << Heater("eco", R"({"temperature":49.5})") << "" << Target("49.5°")
                                                << "MinusButton" << "click" << Sets(48.5);
        // The second click counts from the 51 just sent, not from the 50 of the record, which no
        // refresh has replaced yet.
        QTest::newRow("quick taps add up") << Heater("eco", R"({"temperature":50})") << "" << Target("50°")
                                           << "PlusButton" << "click; click" << Sets(51) + Sets(52);
        QTest::newRow("decimal targets, no binary noise") << Heater("eco", R"({"temperature":48.3})") << ""
                                                          << Target("48.3°") << "PlusButton" << "click" << Sets(49.3);
        // With no operation_mode in the record, the state electric selects the option.
        QTest::newRow("the state stands in for the mode")
            << Heater("electric", R"({"operation_list":["eco","electric"]})") << ""
            << "— | no target | operation electric of eco|electric | no away" << "" << "" << Calls{};
        QTest::newRow("a mode that is listed nowhere")
            << Heater("gas", R"({"operation_list":["eco","electric"]})") << ""
            << "— | no target | operation none of eco|electric | no away" << "" << "" << Calls{};
        // The key alone brings the toggle, even when its value is null; a record without the key
        // shows "no away". From off, a click sends true.
        QTest::newRow("away null is shown off") << Heater("eco", R"({"away_mode":null})") << ""
                                                << "— | no target | no operation | away off" << "AwayToggle" << "click"
                                                << Calls{{"water_heater", "set_away_mode", Data("away_mode", true)}};
        QTest::newRow("away off") << Heater("eco", R"({"away_mode":"on"})") << ""
                                  << "— | no target | no operation | away on" << "AwayToggle" << "click"
                                  << Calls{{"water_heater", "set_away_mode", Data("away_mode", false)}};
        // The second record has no operation_list, so electric is looked up in the options of the
        // first. The boolean true counts as on, just as the text "on" does.
        QTest::newRow("a refresh moves everything")
            << Heater("eco", R"({"temperature":50,"operation_list":["eco","electric"],"away_mode":"off"})")
            << Heater("eco", R"({"current_temperature":45,"temperature":60,"operation_mode":"electric","away_mode":true})")
            << "45° | target 60° | operation electric of eco|electric | away on" << "" << "" << Calls{};
        // The kept target is also what the button counts from: 50 + 1 is 51.
        QTest::newRow("a target turning null keeps the last")
            << Heater("eco", R"({"temperature":50})") << Heater("eco", R"({"temperature":null})") << Target("50°")
            << "PlusButton" << "click" << Sets(51);
        // Which controls exist is settled by the first record, so the target, list and away mode
        // of the second one bring none.
        QTest::newRow("controls reported later are not added")
            << Heater("eco", "{}") << Heater("eco", R"({"temperature":50,"operation_list":["eco"],"away_mode":"on"})")
            << "— | no target | no operation | no away" << "" << "" << Calls{};
        // 59.5 + 1 would be 60.5 and is cut to the maximum, 60. In the next row 44 - 1 would be 43
        // and is raised to 43.3, so a bound is sent as it is, even with a fraction.
        QTest::newRow("kept within the range") << Heater("eco", R"({"temperature":59.5,"min_temp":43.3,"max_temp":60})")
                                               << "" << Target("59.5°") << "PlusButton" << "click" << Sets(60);
        QTest::newRow("kept above the minimum") << Heater("eco", R"({"temperature":44,"min_temp":43.3,"max_temp":60})")
                                                << "" << Target("44°") << "MinusButton" << "click" << Sets(43.3);

        // Malformed records
        for (const char* bad : {R"("NaN")", R"("-Infinity")", R"("hot")", "false", "[50]"}) {
            // Each value stands for both temperatures, so it has to read as missing twice: a dash
            // for the current one, and no target or buttons. The value is part of the row's name,
            // which tells the failing one apart.
            QTest::addRow("target %s", bad)
                << Heater("eco", QString(R"({"temperature":%1,"current_temperature":%1})").arg(bad)) << ""
                << "— | no target | no operation | no away" << "" << "" << Calls{};
        }
        // With the minimum above the maximum neither bound applies: 60 + 1 is sent as 61, where a
        // maximum of 43 would have cut it.
        QTest::newRow("a reversed range is no range")
            << Heater("eco", R"({"temperature":60,"min_temp":60,"max_temp":43})") << "" << Target("60°") << "PlusButton"
            << "click" << Sets(61);
        // The number 1 becomes the option "1" and null is dropped. The mode is a list and so
        // counts as missing, which leaves the state eco to select. Picking the first option sends
        // the text "1", not a number.
        QTest::newRow("operations holding other kinds")
            << Heater("eco", R"({"operation_list":[1,"eco",null],"operation_mode":["eco"]})") << ""
            << "— | no target | operation eco of 1|eco | no away" << "OperationCombo" << "pick 1"
            << Calls{{"water_heater", "set_operation_mode", Data("operation_mode", "1")}};
        QTest::newRow("operations not a list") << Heater("eco", R"({"operation_list":"eco"})") << ""
                                               << "— | no target | no operation | no away" << "" << "" << Calls{};
        // The number 1 brings the toggle but does not count as on.
        QTest::newRow("away as a number") << Heater("eco", R"({"away_mode":1})") << ""
                                          << "— | no target | no operation | away off" << "" << "" << Calls{};
        // Written out in full, since Heater puts a state into each record it makes.
        QTest::newRow("no state, no mode") << R"({"entity_id":"water_heater.tank","attributes":{"operation_list":["eco"]}})"
                                           << "" << "— | no target | operation none of eco | no away" << "" << ""
                                           << Calls{};
    }
    // The card is compared only through the text of Shown, so a new widget has to be added there
    // before a row can check it.
    void ShowsAndSends() { Table::Run(Shown); }
};

QTEST_MAIN(TestWaterHeaterCard)
#include "TestWaterHeaterCard.moc"
