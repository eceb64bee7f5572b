/*
 * Checks the text forms of climate colours: reading a hex colour, reading and writing a
 * mode=colour list, and choosing the colour for a state. The three build on each other, as the
 * chosen colour comes from a list entry whose text is then read as hex, with a default colour for
 * the mode when that fails. Most tests are tables whose _data function fills the rows for the
 * function of the same name.
 */
#include "ClimateColors.h"

#include <QTest>

using IconColorMap = ClimateColors::IconColorMap;
// Makes the optional colour known to Qt's metatype system, which QTest::addColumn relies on.
Q_DECLARE_METATYPE(std::optional<QColor>)

class TestClimateColors : public QObject
{
    Q_OBJECT

    static QColor Argb(QRgb value) { return QColor::fromRgba(value); }

private slots:
    void ParseHexColor_readsHexOnly_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QColor>("color");
        using Text = std::optional<QString>;
        // Matches none of the colours expected from readable rows, so a fallback cannot pass for a
        // colour read. The test function must pass this same value.
        const QColor fallback = Argb(0x12345678);

        // Without alpha digits the colour gets alpha FF, so FF0000 becomes 0xFFFF0000.
        QTest::newRow("six digits are opaque") << Text("FF0000") << Argb(0xFFFF0000);
        // With eight digits the alpha comes first: 80, then FF0000.
        QTest::newRow("eight digits with alpha") << Text("#80FF0000") << Argb(0x80FF0000);
        // Qt's own reader would expand #F00 to red; here only six or eight digits count.
        QTest::newRow("three digits are no short form") << Text("#F00") << fallback;
        QTest::newRow("seven digits") << Text("#FF00000") << fallback;
        QTest::newRow("lower case between blanks") << Text("  #ff6f22 ") << Argb(0xFFFF6F22);
        QTest::newRow("null") << Text() << fallback;
        QTest::newRow("empty") << Text("") << fallback;
        QTest::newRow("only #") << Text("#") << fallback;
        // One leading # is dropped; the second is left among the digits and is not hex.
        QTest::newRow("two #") << Text("##FF0000") << fallback;
        QTest::newRow("not hex") << Text("#GG0000") << fallback;
        QTest::newRow("named colour") << Text("red") << fallback;
        // This text is eight characters long, so its length alone would let it through; the x must
        // be refused as a digit.
        QTest::newRow("0x prefix") << Text("0xFF0000") << fallback;
        QTest::newRow("sign") << Text("+FF0000") << fallback;
        QTest::newRow("rgb() form Qt would read") << Text("rgb(255,0,0)") << fallback;
        // The length is that of the digits, without the blanks around them.
        QTest::newRow("blank after #") << Text("# FF0000") << Argb(0xFFFF0000);
        // Six characters follow the # here and eight in the next row, both accepted lengths, but
        // only five and seven of them are digits.
        QTest::newRow("blank and five digits") << Text("# FFFFF") << fallback;
        QTest::newRow("tab and seven digits") << Text("#\tFFFFFFF") << fallback;
        QTest::newRow("twelve digits Qt would read") << Text("#FFFF00000000") << fallback;
        // A value of zero is a proper colour and must not be taken for a failed read.
        QTest::newRow("transparent black") << Text("00000000") << Argb(0x00000000);
    }
    void ParseHexColor_readsHexOnly()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QColor, color);
        QCOMPARE(ClimateColors::ParseHexColor(text, Argb(0x12345678)).rgba(), color.rgba());
    }

    void ParseIconColors_readsEntries_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<IconColorMap>>("map");
        using Text = std::optional<QString>;
        const std::optional<IconColorMap> none;

        // Split at the semicolons, the first piece gives heat with #FF0000. The blank piece, =x
        // without a mode and cool= without a colour are dropped, and the last piece replaces
        // heat's value.
        QTest::newRow("the mixed pieces") << Text("Heat = #FF0000 ; ;=x;cool=;heat=#00FF00")
                                          << std::optional(IconColorMap{{"heat", "#00FF00"}});
        QTest::newRow("as written") << Text("heat=#FFFF6F22;cool=#FF2196F3;off=#FFBFC9D4")
                                    << std::optional(IconColorMap{{"heat", "#FFFF6F22"}, {"cool", "#FF2196F3"},
                                                                  {"off", "#FFBFC9D4"}});
        // HEAT is lower-cased and meets the existing heat entry, so c replaces a there and heat
        // stays ahead of cool.
        QTest::newRow("later value keeps first place") << Text("heat=a;cool=b;HEAT=c")
                                                       << std::optional(IconColorMap{{"heat", "c"}, {"cool", "b"}});
        // The list reader does not judge the colour text; GetIconColor deals with an unreadable
        // one when it is used.
        QTest::newRow("colour text kept as written") << Text("heat=nonsense")
                                                     << std::optional(IconColorMap{{"heat", "nonsense"}});
        QTest::newRow("only the first = divides") << Text("heat==#FF0000")
                                                  << std::optional(IconColorMap{{"heat", "=#FF0000"}});
        QTest::newRow("blank mode") << Text("  =#FF0000") << none;
        // The piece x has no =, and =y has no mode. With nothing left the result is nullopt, not
        // an empty map.
        QTest::newRow("no readable entry") << Text(";;x;=y") << none;
        QTest::newRow("null") << Text() << none;
        QTest::newRow("empty") << Text("") << none;
    }
    void ParseIconColors_readsEntries()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<IconColorMap>, map);
        QCOMPARE(ClimateColors::ParseIconColors(text), map);
    }

    void GetIconColor_choosesTheColour_data()
    {
        QTest::addColumn<std::optional<QString>>("iconColors");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<std::optional<QColor>>("color");
        using Text = std::optional<QString>;

        // Without a single readable entry there is no colour at all, whatever the state. Once the
        // text holds an entry, a state that has none of its own gets its default colour instead.
        QTest::newRow("no text") << Text() << Text("heat") << std::optional<QColor>();
        QTest::newRow("text without entries") << Text(";") << Text("heat") << std::optional<QColor>();
        QTest::newRow("other mode set") << Text("cool=#FF000000") << Text("heat") << std::optional(ClimateColors::HeatColor);
        // The entry for heat is found but is not hex, so the default is used as if the entry were
        // absent.
        QTest::newRow("unreadable colour") << Text("heat=nonsense") << Text("heat") << std::optional(ClimateColors::HeatColor);
        QTest::newRow("state trimmed and lower-cased") << Text("heat=#FF112233") << Text(" HEAT ")
                                                       << std::optional(Argb(0xFF112233));
        QTest::newRow("off without entry") << Text("heat=#FFFF0000") << Text("off") << std::optional(ClimateColors::OtherColor);
        // A missing state has no entry to find and takes the same default as off.
        QTest::newRow("no state") << Text("heat=#FFFF0000") << Text() << std::optional(ClimateColors::OtherColor);
        QTest::newRow("cool default") << Text("heat=#FFFF0000") << Text("cool") << std::optional(ClimateColors::CoolColor);
    }
    void GetIconColor_choosesTheColour()
    {
        QFETCH(std::optional<QString>, iconColors);
        QFETCH(std::optional<QString>, state);
        QFETCH(std::optional<QColor>, color);
        QCOMPARE(ClimateColors::GetIconColor(iconColors, state), color);
    }

    void GetDefaultColor_perMode_data()
    {
        QTest::addColumn<std::optional<QString>>("mode");
        QTest::addColumn<QColor>("color");
        QTest::newRow("heat") << std::optional(QStringLiteral(" Heat ")) << ClimateColors::HeatColor;
        QTest::newRow("cool") << std::optional(QStringLiteral("cool")) << ClimateColors::CoolColor;
        QTest::newRow("off") << std::optional(QStringLiteral("off")) << ClimateColors::OtherColor;
        // Empty and null modes are not errors; they share OtherColor with off.
        QTest::newRow("empty") << std::optional(QString()) << ClimateColors::OtherColor;
        QTest::newRow("null") << std::optional<QString>() << ClimateColors::OtherColor;
    }
    void GetDefaultColor_perMode()
    {
        QFETCH(std::optional<QString>, mode);
        QFETCH(QColor, color);
        QCOMPARE(ClimateColors::GetDefaultColor(mode), color);
    }

    void FormatIconColors_writesEntriesInOrder()
    {
        // An empty map and no map both give nullopt, which is also what ParseIconColors returns
        // for a text without entries, so the two functions stay inverse.
        QCOMPARE(ClimateColors::FormatIconColors(IconColorMap{}), std::nullopt);
        QCOMPARE(ClimateColors::FormatIconColors(std::nullopt), std::nullopt);
        // Sorting by name would put heat first; the entries must keep the order of the map, with
        // no semicolon after the last.
        QCOMPARE(ClimateColors::FormatIconColors(IconColorMap{{"off", "#FFBFC9D4"}, {"heat", "#FFFF6F22"}}),
                 QStringLiteral("off=#FFBFC9D4;heat=#FFFF6F22"));
    }

    void FormatIconColors_readsBackAsWritten()
    {
        // The modes are not in alphabetical order, so a container that sorts them would be
        // noticed.
        const IconColorMap map{{"heat", "#FFFF6F22"}, {"cool", "#FF2196F3"}, {"off", "#FFBFC9D4"}};
        QCOMPARE(ClimateColors::ParseIconColors(ClimateColors::FormatIconColors(map)), map);
    }

    void ToHex_isUpperCaseArgb()
    {
        // Alpha is written even for an opaque colour, giving eight digits each time.
        QCOMPARE(ClimateColors::ToHex(Qt::white), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(ClimateColors::ToHex(ClimateColors::HeatColor), QStringLiteral("#FFFF6F22"));
        // Each byte here is below 0x10 and needs its leading zero. Unpadded, the text would be
        // #ABCD, which has too few digits for ParseHexColor.
        QCOMPARE(ClimateColors::ToHex(Argb(0x0A0B0C0D)), QStringLiteral("#0A0B0C0D"));
    }

    void Swatches_areTheElevenNamedColours()
    {
        const QList<ClimateColors::Swatch>& swatches = ClimateColors::Swatches();
        // Equal addresses show that repeated calls hand out the same list and do not build a new
        // one.
        QCOMPARE(&ClimateColors::Swatches(), &swatches);
        QStringList written;
        for (const ClimateColors::Swatch& swatch : swatches)
            written.append(swatch.Name + u'=' + ClimateColors::ToHex(swatch.Color));
        // Joining name and colour into one string list compares order, names, values and count in
        // one step. The strings rely on ToHex, which has its own test above.
        QCOMPARE(written, (QStringList{"Orange=#FFFF6F22", "Blue=#FF2196F3", "Amber=#FFFFC107", "Red=#FFF44336",
                                       "Green=#FF4CAF50", "Teal=#FF009688", "Purple=#FF9C27B0", "Pink=#FFE91E63",
                                       "Yellow=#FFFFEB3B", "Grey=#FFBFC9D4", "White=#FFFFFFFF"}));
    }
};

QTEST_GUILESS_MAIN(TestClimateColors)
#include "TestClimateColors.moc"
