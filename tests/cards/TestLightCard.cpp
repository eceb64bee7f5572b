/*
 * Each row hosts a card for one light record, may push a second record through as a refresh, and
 * compares a one-line summary of the live controls with the expected text. If the row names a
 * control, it is then operated and the calls sent are compared as well, so the summary describes
 * the card before the action. The strings in a row stand in this order: first record, refreshed
 * record or empty, summary, control, action, and then the expected calls. The colour section is
 * decided by the first record, while a refresh only moves what is already there.
 */
#include "CardHarness.h"
#include "LightCard.h"
#include "PlainLabel.h"
#include "ToggleSwitch.h"

// The light card: what it shows for each record, good or malformed, and that whatever it is given
// it sends only the calls of its controls, with values inside the ranges it shows.
class TestLightCard : public QObject
{
    Q_OBJECT

    using Table = ShowsAndSendsTable<LightCard>;
    using Calls = Table::Calls;

    // "on, 50%, 153..500 at 370" or "off, 0%, no colour"
    static QString Shown(const HostedCard& hosted)
    {
        const auto* power = hosted.Find<ToggleSwitch>("PowerToggle");
        const auto* brightness = hosted.Find<DoubleSlider>("BrightnessSlider");
        const auto* colour = hosted.Find<DoubleSlider>("ColorTempSlider");
        bool colourHeader = false;
        // The heading is recognised by its text alone, so rewording it in the card makes every row
        // with a colour slider report "broken".
        for (const auto* label : hosted.Host.findChildren<PlainLabel*>())
            colourHeader |= label->text() == "Colour temperature";
        // The heading and the slider must appear together or not at all. This also guards the
        // dereferences below, and no row expects "broken", so a missing control fails the
        // comparison with a readable word.
        if (!power || !brightness || colourHeader != (colour != nullptr))
            return "broken";
        // The two-argument arg() fills both markers in one pass and leaves the last percent sign
        // as text.
        QString text = QString("%1, %2%").arg(power->IsOn() ? "on" : "off", EntityCardBase::FormatNumber(brightness->Value()));
        if (!colour)
            return text + ", no colour";
        return text + QString(", %1..%2 at %3").arg(EntityCardBase::FormatNumber(colour->Minimum()),
                                                    EntityCardBase::FormatNumber(colour->Maximum()),
                                                    EntityCardBase::FormatNumber(colour->Value()));
    }

    static QString Light(const QString& state, const QString& attributes)
    {
        // The state goes inside quotes but the attributes go in as raw JSON, which lets a row pass
        // an array such as [1,2] where an object belongs.
        return QString(R"({"entity_id":"light.desk","state":"%1","attributes":%2})").arg(state, attributes);
    }

    static QJsonObject Data(const QString& key, const QJsonValue& value)
    {
        // Names the light and exactly one setting, because a slider is expected to send its own
        // value and nothing else.
        return QJsonObject{{"entity_id", "light.desk"}, {key, value}};
    }

private slots:
    void ShowsAndSends_data()
    {
        // Qt Test wants the columns declared before the first row is added.
        Table::AddColumns();

        const QString range = R"({"min_mireds":153,"max_mireds":500,"color_temp":370,"brightness":128})";
        // A brightness of 200 would be 78%, so the 0 comes from the state alone.
        QTest::newRow("off shows 0 whatever the brightness")
            << Light("off", R"({"brightness":200})") << "" << "off, 0%, no colour" << "" << "" << Calls{};
        // 128 * 100 / 255 is 50.2, which is shown as the whole number 50.
        QTest::newRow("brightness 128 is 50%") << Light("on", R"({"brightness":128})") << "" << "on, 50%, no colour"
                                               << "" << "" << Calls{};
        QTest::newRow("brightness 255 is 100%") << Light("on", R"({"brightness":255})") << "" << "on, 100%, no colour"
                                                << "" << "" << Calls{};
        // 1 * 100 / 255 is 0.39 and rounds to 0, yet the toggle stays on because it follows the
        // state and not the percentage.
        QTest::newRow("brightness 1 is 0%") << Light("on", R"({"brightness":1})") << "" << "on, 0%, no colour" << ""
                                            << "" << Calls{};
        QTest::newRow("no brightness") << Light("on", "{}") << "" << "on, 0%, no colour" << "" << "" << Calls{};
        QTest::newRow("mired range") << Light("on", range) << "" << "on, 50%, 153..500 at 370" << "" << ""
                                     << Calls{};
        QTest::newRow("no colour temperature: the minimum")
            << Light("on", R"({"min_mireds":153,"max_mireds":500})") << "" << "on, 0%, 153..500 at 153" << "" << ""
            << Calls{};
        // A section needs a maximum strictly above the minimum; 300..300 leaves nothing to choose.
        QTest::newRow("equal range: no colour") << Light("on", R"({"min_mireds":300,"max_mireds":300})") << ""
                                                << "on, 0%, no colour" << "" << "" << Calls{};
        QTest::newRow("a range reported later adds no section")
            << Light("off", "{}") << Light("on", range) << "on, 50%, no colour" << "" << "" << Calls{};
        // 51 is exactly 20% of 255. Limits and values all change here, and none of these writes
        // may be mistaken for a user's move and sent back.
        QTest::newRow("a refresh moves everything and sends nothing")
            << Light("on", range) << Light("on", R"({"min_mireds":160,"max_mireds":450,"color_temp":200,"brightness":51})")
            << "on, 20%, 160..450 at 200" << "" << "" << Calls{};
        QTest::newRow("a refresh without colour temperature leaves it")
            << Light("on", range) << Light("off", R"({"min_mireds":153,"max_mireds":500,"color_temp":null})")
            << "off, 0%, 153..500 at 370" << "" << "" << Calls{};
        QTest::newRow("to 37") << Light("off", "{}") << "" << "off, 0%, no colour" << "BrightnessSlider" << "slide 37"
                               << Calls{{"light", "turn_on", Data("brightness_pct", 37)}};
        // Zero is sent as turn_off without a brightness, where the other positions tried in these
        // rows send turn_on.
        QTest::newRow("to 0") << Light("on", range) << "" << "on, 50%, 153..500 at 370" << "BrightnessSlider"
                              << "slide 0" << Calls{{"light", "turn_off", QJsonObject{{"entity_id", "light.desk"}}}};

        // Malformed records
        QTest::newRow("brightness as text") << Light("on", R"({"brightness":" 128 "})") << "" << "on, 50%, no colour"
                                            << "" << "" << Calls{};
        // Each entry is a JSON fragment, so the inner quotes decide between text and a bare value.
        // All of them read as 0, including the texts that name non-finite numbers, and the slide
        // to 100 shows that the slider is still usable afterwards.
        for (const char* bad : {R"("bright")", R"("NaN")", R"("Infinity")", "true", "null", "[128]", R"({"v":1})"}) {
            QTest::addRow("brightness %s", bad) << Light("on", QString(R"({"brightness":%1})").arg(bad)) << ""
                                                << "on, 0%, no colour" << "BrightnessSlider" << "slide 100"
                                                << Calls{{"light", "turn_on", Data("brightness_pct", 100)}};
        }
        // Numbers beyond the scale are held at its ends: 1e300 gives 100% here and -40 gives 0% in
        // the next row.
        QTest::newRow("brightness above 255") << Light("on", R"({"brightness":1e300})") << "" << "on, 100%, no colour"
                                              << "BrightnessSlider" << "slide 99"
                                              << Calls{{"light", "turn_on", Data("brightness_pct", 99)}};
        QTest::newRow("negative brightness") << Light("on", R"({"brightness":-40})") << "" << "on, 0%, no colour"
                                             << "" << "" << Calls{};
        QTest::newRow("attributes not an object") << Light("on", "[1,2]") << "" << "on, 0%, no colour" << "" << ""
                                                  << Calls{};
        QTest::newRow("no state") << R"({"entity_id":"light.desk","attributes":{"brightness":255}})" << ""
                                  << "off, 0%, no colour" << "PowerToggle" << "click"
                                  << Calls{{"light", "turn_on", QJsonObject{{"entity_id", "light.desk"}}}};
        QTest::newRow("reversed range") << Light("on", R"({"min_mireds":500,"max_mireds":153})") << ""
                                        << "on, 0%, no colour" << "" << "" << Calls{};
        QTest::newRow("range as text") << Light("on", R"({"min_mireds":"153","max_mireds":"500","color_temp":"250"})")
                                       << "" << "on, 0%, 153..500 at 250" << "" << "" << Calls{};
        // 0 is below 500, so the range still counts as valid and the section is built.
        QTest::newRow("unreadable minimum counts as 0")
            << Light("on", R"({"min_mireds":"NaN","max_mireds":500,"color_temp":250})") << "" << "on, 0%, 0..500 at 250"
            << "" << "" << Calls{};
        QTest::newRow("colour temperature above the range")
            << Light("on", R"({"min_mireds":153,"max_mireds":500,"color_temp":9999})") << "" << "on, 0%, 153..500 at 500"
            << "ColorTempSlider" << "slide 400" << Calls{{"light", "turn_on", Data("color_temp", 400)}};
        QTest::newRow("colour temperature unreadable")
            << Light("on", R"({"min_mireds":153,"max_mireds":500,"color_temp":"warm"})") << ""
            << "on, 0%, 153..500 at 153" << "" << "" << Calls{};
        // 152.5 has to become 153, because 152 would lie below the minimum.
        QTest::newRow("fractional range sends whole mireds inside it")
            << Light("on", R"({"min_mireds":152.5,"max_mireds":499.5,"color_temp":300})") << ""
            << "on, 0%, 152.5..499.5 at 300" << "ColorTempSlider" << "slide 152.5"
            << Calls{{"light", "turn_on", Data("color_temp", 153)}};
        // 600..100 is rejected as a pair, so neither limit moves and the old maximum of 500 can
        // still be sent.
        QTest::newRow("a reversed range on refresh keeps the range")
            << Light("on", range) << Light("on", R"({"min_mireds":600,"max_mireds":100,"color_temp":370})")
            << "on, 0%, 153..500 at 370" << "ColorTempSlider" << "slide 500"
            << Calls{{"light", "turn_on", Data("color_temp", 500)}};
        // The null maximum leaves 500 in place while the minimum moves to 200. The record also
        // lacks both values: brightness falls back to 0, but the colour temperature stays at 370.
        QTest::newRow("a refresh with only a minimum")
            << Light("on", range) << Light("on", R"({"min_mireds":200,"max_mireds":null})") << "on, 0%, 200..500 at 370"
            << "" << "" << Calls{};

        // A server that reports both kelvin bounds works in kelvin (current servers no longer
        // report mireds); one that does not works in mireds as above.
        const QString both = R"({"min_color_temp_kelvin":2000,"max_color_temp_kelvin":6535,"color_temp_kelvin":4166,
                                 "min_mireds":153,"max_mireds":500,"color_temp":240,"brightness":128})";
        const QString kelvin = R"({"min_color_temp_kelvin":2000,"max_color_temp_kelvin":6535,"color_temp_kelvin":2700})";
        QTest::newRow("both units: kelvin") << Light("on", both) << "" << "on, 50%, 2000..6535 at 4166" << "" << ""
                                            << Calls{};
        QTest::newRow("kelvin alone") << Light("on", kelvin) << "" << "on, 0%, 2000..6535 at 2700" << "" << ""
                                      << Calls{};
        QTest::newRow("no kelvin temperature: the minimum")
            << Light("on", R"({"min_color_temp_kelvin":2000,"max_color_temp_kelvin":6535,"color_temp_kelvin":null})")
            << "" << "on, 0%, 2000..6535 at 2000" << "" << "" << Calls{};
        QTest::newRow("one kelvin bound: mireds")
            << Light("on", R"({"min_color_temp_kelvin":2000,"min_mireds":153,"max_mireds":500,"color_temp":370})")
            << "" << "on, 0%, 153..500 at 370" << "" << "" << Calls{};
        QTest::newRow("kelvin bounds as text") << Light("on", R"({"min_color_temp_kelvin":"2000","max_color_temp_kelvin":"6500"})")
                                               << "" << "on, 0%, 2000..6500 at 2000" << "" << "" << Calls{};
        // The unit is settled by the presence of both kelvin bounds before the range is judged, so
        // an empty kelvin range does not fall back to the usable 153..500.
        QTest::newRow("equal kelvin bounds: no colour, whatever the mireds")
            << Light("on", R"({"min_color_temp_kelvin":2700,"max_color_temp_kelvin":2700,"min_mireds":153,"max_mireds":500})")
            << "" << "on, 0%, no colour" << "" << "" << Calls{};
        QTest::newRow("a refresh moves the kelvin range and value")
            << Light("on", both)
            << Light("on", R"({"min_color_temp_kelvin":2200,"max_color_temp_kelvin":6000,"color_temp_kelvin":3000,
                               "min_mireds":166,"max_mireds":454,"color_temp":333})")
            << "on, 0%, 2200..6000 at 3000" << "" << "" << Calls{};
        // The 300 here is in mireds and must not reach a slider that works in kelvin, where it
        // would be far below the minimum of 2000.
        QTest::newRow("a refresh without a kelvin temperature leaves it")
            << Light("on", kelvin) << Light("off", R"({"min_color_temp_kelvin":2000,"max_color_temp_kelvin":6535,
                                                       "color_temp_kelvin":null,"color_temp":300})")
            << "off, 0%, 2000..6535 at 2700" << "" << "" << Calls{};
        QTest::newRow("a reversed kelvin range on refresh keeps the range")
            << Light("on", kelvin) << Light("on", R"({"min_color_temp_kelvin":6000,"max_color_temp_kelvin":2000})")
            << "on, 0%, 2000..6535 at 2700" << "" << "" << Calls{};
        QTest::newRow("sends kelvin") << Light("on", both) << "" << "on, 50%, 2000..6535 at 4166" << "ColorTempSlider"
                                      << "slide 3000" << Calls{{"light", "turn_on", Data("color_temp_kelvin", 3000)}};
        QTest::newRow("sends whole kelvin inside a fractional range")
            << Light("on", R"({"min_color_temp_kelvin":2000.5,"max_color_temp_kelvin":6535.5,"color_temp_kelvin":3000})") << ""
            << "on, 0%, 2000.5..6535.5 at 3000" << "ColorTempSlider" << "slide 2000.5"
            << Calls{{"light", "turn_on", Data("color_temp_kelvin", 2001)}};
        // 2700 still fits into 2200..6000 and stays. The call keeps the kelvin key although the
        // refresh names no temperature at all.
        QTest::newRow("sends kelvin after a refresh")
            << Light("on", kelvin) << Light("on", R"({"min_color_temp_kelvin":2200,"max_color_temp_kelvin":6000})")
            << "on, 0%, 2200..6000 at 2700" << "ColorTempSlider" << "slide 6000"
            << Calls{{"light", "turn_on", Data("color_temp_kelvin", 6000)}};
    }
    void ShowsAndSends() { Table::Run(Shown); }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is defined
// in a source file rather than a header.
QTEST_MAIN(TestLightCard)
#include "TestLightCard.moc"
