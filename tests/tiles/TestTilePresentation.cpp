/*
 * Checks the texts a tile shows for an entity, and the helpers those texts depend on: rounding to
 * one decimal, making a state readable, and reading a string or a number from the JSON attributes.
 * Each helper has its own table, while the state text table covers how domain, state and
 * attributes work together. An empty optional stands for a missing input or for a value that
 * cannot be read.
 */
#include "TilePresentation.h"

#include <QTest>

class TestTilePresentation : public QObject
{
    Q_OBJECT

private slots:
    void FormatStateText_rules_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<std::optional<QString>>("attributes");
        QTest::addColumn<QString>("text");
        using Text = std::optional<QString>;
        const Text none;

        // A sensor's unit follows its state after one blank.
        QTest::newRow("sensor with unit") << "sensor" << Text("21.5") << Text(R"({"unit_of_measurement":"°C"})") << "21.5 °C";
        QTest::newRow("sensor without unit") << "sensor" << Text("21.5") << Text("{}") << "21.5";
        // An empty unit, a unit of the wrong type and attributes that do not parse all leave the
        // bare state, with no blank at its end.
        QTest::newRow("empty unit") << "sensor" << Text("21.5") << Text(R"({"unit_of_measurement":""})") << "21.5";
        QTest::newRow("unit not a string") << "sensor" << Text("3") << Text(R"({"unit_of_measurement":5})") << "3";
        QTest::newRow("attributes not JSON") << "sensor" << Text("3") << Text("{unit") << "3";
        QTest::newRow("light on") << "light" << Text("on") << none << "On";
        QTest::newRow("light off") << "light" << Text("off") << none << "Off";
        // For a light, the exact texts "on" and "off" are capitalised; other states, even "ON",
        // pass through as sent.
        QTest::newRow("light unavailable") << "light" << Text("unavailable") << none << "unavailable";
        QTest::newRow("light ON stays") << "light" << Text("ON") << none << "ON";
        QTest::newRow("light ignores unit") << "light" << Text("on") << Text(R"({"unit_of_measurement":"%"})") << "On";
        // A climate entity shows its current temperature in place of its state, rounded to one
        // decimal: 21.46 becomes 21.5.
        QTest::newRow("climate temperature") << "climate" << Text("heat_cool") << Text(R"({"current_temperature":21.46})")
                                             << "21.5°";
        // A temperature sent as text is read as a number, and a whole number shows no decimal.
        QTest::newRow("climate temperature as text") << "climate" << Text("heat") << Text(R"({"current_temperature":"21"})")
                                                     << "21°";
        // Without a readable temperature the state itself is shown, made readable. The next three
        // rows reach the same result through a word, the text "NaN" and a JSON null.
        QTest::newRow("climate without temperature") << "climate" << Text("heat_cool") << Text("{}") << "Heat cool";
        QTest::newRow("climate temperature unreadable") << "climate" << Text("fan_only")
                                                        << Text(R"({"current_temperature":"warm"})") << "Fan only";
        QTest::newRow("climate temperature NaN text") << "climate" << Text("off")
                                                      << Text(R"({"current_temperature":"NaN"})") << "Off";
        QTest::newRow("climate temperature null") << "climate" << Text("off")
                                                  << Text(R"({"current_temperature":null})") << "Off";
        // An empty or missing state is decided before the attributes count: neither the unit here
        // nor the temperature in the next row is shown.
        QTest::newRow("empty state") << "sensor" << Text("") << Text(R"({"unit_of_measurement":"°C"})") << "unknown";
        QTest::newRow("no state") << "climate" << none << Text(R"({"current_temperature":20})") << "unknown";
        // A single blank is not an empty state, so it stays.
        QTest::newRow("blank state is kept") << "switch" << Text(" ") << none << " ";
        QTest::newRow("other domain as sent") << "person" << Text("home") << none << "home";
        // Domains are matched by exact case, so this one gets neither the temperature nor a
        // capital letter.
        QTest::newRow("Climate is not climate") << "Climate" << Text("heat") << Text(R"({"current_temperature":20})")
                                                << "heat";
    }
    void FormatStateText_rules()
    {
        QFETCH(QString, domain);
        QFETCH(std::optional<QString>, state);
        QFETCH(std::optional<QString>, attributes);
        QFETCH(QString, text);
        QCOMPARE(TilePresentation::FormatStateText(domain, state, attributes), text);
    }

    void FormatOneDecimal_rounds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 21.0 << "21";
        QTest::newRow("up") << 21.46 << "21.5";
        // The double nearest to 21.45 lies slightly below it, so rounding its exact binary value
        // would give 21.4. The expected 21.5 follows the decimal digits as written.
        QTest::newRow("half away from zero") << 21.45 << "21.5";
        QTest::newRow("to the next whole") << 20.96 << "21";
        QTest::newRow("down") << 21.44 << "21.4";
        // Rounding carries through all the nines, from 99.96 to 100.0, and the zero decimal is
        // then dropped.
        QTest::newRow("nines carry") << 99.96 << "100";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("small half") << 0.05 << "0.1";
        QTest::newRow("tiny") << 0.004 << "0";
        // -3.25 is an exact half in binary; going away from zero gives -3.3, where rounding to the
        // even digit would give -3.2.
        QTest::newRow("negative") << -3.25 << "-3.3";
        // -0.04 rounds to zero, and the minus must go with it, or the tile would show "-0".
        QTest::newRow("negative to zero has no sign") << -0.04 << "0";
        // This is too large for a 64-bit integer and must still be written in full, without an
        // exponent.
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        QTest::newRow("fifteen digits") << 123456789012.34 << "123456789012.3";
    }
    void FormatOneDecimal_rounds()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TilePresentation::FormatOneDecimal(value), text);
    }

    void PrettifyState_rules_data()
    {
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<std::optional<QString>>("pretty");
        using Text = std::optional<QString>;
        // Underscores become blanks and the first letter becomes a capital.
        QTest::newRow("heat_cool") << Text("heat_cool") << Text("Heat cool");
        QTest::newRow("fan_only") << Text("fan_only") << Text("Fan only");
        // Capitals after the first letter are kept, not lowered.
        QTest::newRow("rest unchanged") << Text("dry_MODE") << Text("Dry MODE");
        // The first character turns into a blank, and the letter behind it is not capitalised in
        // its place.
        QTest::newRow("leading underscore") << Text("_x") << Text(" x");
        // Empty stays an empty text and a missing state stays missing; the two must not be merged.
        QTest::newRow("empty") << Text("") << Text("");
        QTest::newRow("null") << Text() << Text();
    }
    void PrettifyState_rules()
    {
        QFETCH(std::optional<QString>, state);
        QFETCH(std::optional<QString>, pretty);
        const std::optional<QString> result = TilePresentation::PrettifyState(state);
        QCOMPARE(result, pretty);
        // QString's == treats a null string and an empty one as equal, so the comparison above
        // cannot tell them apart. The result surely holds a value here, since a mismatch would
        // have ended the test.
        if (pretty)
            QCOMPARE(result->isNull(), pretty->isNull());
    }

    void ReadAttributeString_stringsOnly_data()
    {
        QTest::addColumn<std::optional<QString>>("attributes");
        QTest::addColumn<std::optional<QString>>("value");
        using Text = std::optional<QString>;
        QTest::newRow("string") << Text(R"({"k":"v"})") << Text("v");
        // An empty string is a value that was found, unlike a missing key.
        QTest::newRow("empty string") << Text(R"({"k":""})") << Text("");
        // Other JSON types give no value rather than being turned into text, so 1 does not become
        // "1".
        QTest::newRow("number") << Text(R"({"k":1})") << Text();
        QTest::newRow("bool") << Text(R"({"k":true})") << Text();
        QTest::newRow("null") << Text(R"({"k":null})") << Text();
        QTest::newRow("array") << Text(R"({"k":["v"]})") << Text();
        QTest::newRow("object") << Text(R"({"k":{}})") << Text();
        QTest::newRow("missing") << Text(R"({"j":"v"})") << Text();
        // An array at the top has no keys to look up, even though it holds the text "k".
        QTest::newRow("not an object") << Text(R"(["k"])") << Text();
        QTest::newRow("not JSON") << Text("k=v") << Text();
        QTest::newRow("empty text") << Text("") << Text();
        QTest::newRow("no text") << Text() << Text();
    }
    void ReadAttributeString_stringsOnly()
    {
        QFETCH(std::optional<QString>, attributes);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(TilePresentation::ReadAttributeString(attributes, QStringLiteral("k")), value);
    }

    void TryReadAttributeNumber_numbersAndNumberTexts_data()
    {
        QTest::addColumn<std::optional<QString>>("attributes");
        QTest::addColumn<std::optional<double>>("value");
        using Text = std::optional<QString>;
        using Number = std::optional<double>;
        QTest::newRow("number") << Text(R"({"k":21.5})") << Number(21.5);
        QTest::newRow("zero") << Text(R"({"k":0})") << Number(0);
        // A number sent as text may have blanks around it and a comma between thousands: " 1,021.5
        // " reads as 1021.5.
        QTest::newRow("number text") << Text(R"({"k":" 1,021.5 "})") << Number(1021.5);
        // The text must be a number as a whole; a unit behind it makes it unreadable.
        QTest::newRow("unreadable text") << Text(R"({"k":"21.5 °C"})") << Number();
        QTest::newRow("Infinity text") << Text(R"({"k":"Infinity"})") << Number();
        // 1e999 is beyond the range of a double and gives no value, so infinity does not reach the
        // caller.
        QTest::newRow("overflowing number") << Text(R"({"k":1e999})") << Number();
        // true is not taken as 1, nor null in the next row as 0.
        QTest::newRow("bool") << Text(R"({"k":true})") << Number();
        QTest::newRow("null") << Text(R"({"k":null})") << Number();
        QTest::newRow("missing") << Text("{}") << Number();
        QTest::newRow("not JSON") << Text("21") << Number();
        QTest::newRow("no text") << Text() << Number();
    }
    void TryReadAttributeNumber_numbersAndNumberTexts()
    {
        QFETCH(std::optional<QString>, attributes);
        QFETCH(std::optional<double>, value);
        QCOMPARE(TilePresentation::TryReadAttributeNumber(attributes, QStringLiteral("k")), value);
    }
};

QTEST_GUILESS_MAIN(TestTilePresentation)
#include "TestTilePresentation.moc"
