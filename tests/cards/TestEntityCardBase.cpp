/*
 * Checks the shared card base class through a small probe subclass and through its static helpers
 * for parsing, formatting and building widgets. Most tests are table driven: a row supplies
 * attribute JSON, a card is opened on it, and the value read back is compared. Opening a card
 * builds its content without refreshing it; only a later update with a record refreshes. Widgets
 * made by the static builders have no parent, so the tests hold them in unique pointers.
 */
#include "AppTheme.h"
#include "CardHarness.h"
#include "DoubleSlider.h"
#include "OptionList.h"
#include "PlainLabel.h"
#include "ToggleSwitch.h"

#include <QJsonArray>
#include <QPushButton>
#include <limits>

// A card that shows its attributes and counts its refreshes.
class ProbeCard : public EntityCardBase
{
public:
    // Stays at 0 after opening, so a test can count updates from there.
    int Refreshes = 0;
    // Holds what IsUpdating() said after the nested scope had closed but before the outer one did.
    bool UpdatingDuringRefresh = false;
    QPushButton* Button = nullptr;
    ToggleSwitch* Toggle = nullptr;
    int Toggled = 0;
    // Owns the widgets built into its layout. Button and Toggle are plain pointers to them and
    // must not be deleted separately.
    QWidget Host;

    // Must run before the card is used. The two empty arguments leave the context without service
    // call and reload functions, so a probe card reaches no page.
    void Open(const std::optional<EntityRecord>& record)
    {
        Initialize(new QVBoxLayout(&Host), EntityCardContext(record, {}, {}));
    }

protected:
    void BuildContent(QVBoxLayout* panel) override
    {
        Button = MakeButton("Go");
        panel->addWidget(Button);
        // The toggle starts on, and the handler only counts, which shows whether setting the first
        // value already triggers it.
        Toggle = MakeToggle("Power", true, [this](bool) { ++Toggled; });
        panel->addWidget(Toggle);
    }
    void RefreshContent() override
    {
        ++Refreshes;
        const UpdatingScope updating(*this);
        {
            // Closes at once, inside the outer scope. The updating state must outlast it, so a
            // plain flag cleared by whichever scope ends first would fail.
            const UpdatingScope nested(*this);
        }
        UpdatingDuringRefresh = IsUpdating();
    }
};

class TestEntityCardBase : public QObject
{
    Q_OBJECT

    static std::unique_ptr<ProbeCard> CardWith(const QString& attributesJson)
    {
        auto card = std::make_unique<ProbeCard>();
        EntityRecord record;
        // The id is looked for again in the update test, to tell the opening record from its
        // replacement.
        record.EntityId = "sensor.x";
        record.AttributesJson = attributesJson;
        card->Open(record);
        return card;
    }

    // Turns a panel into "label=value" strings in layout order. It expects each layout item to be
    // a widget holding labels named RowLabel and RowValue, because nothing here checks for null.
    static QStringList Rows(QVBoxLayout* panel)
    {
        QStringList rows;
        for (int i = 0; i < panel->count(); ++i) {
            QWidget* row = panel->itemAt(i)->widget();
            rows.append(row->findChild<QLabel*>("RowLabel")->text() + u'=' + row->findChild<QLabel*>("RowValue")->text());
        }
        return rows;
    }

private slots:
    void FormatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integral") << 21.0 << "21";
        QTest::newRow("fraction") << 21.5 << "21.5";
        QTest::newRow("negative fraction") << -0.5 << "-0.5";
        QTest::newRow("exponent") << 1e3 << "1000";
        QTest::newRow("negative integral") << -3.0 << "-3";
        // The sign of a negative zero is dropped.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("beyond 64 bits") << 1e20 << "1e+20";
        // From 2^63 on, the value no longer fits a signed 64-bit integer and is written with its
        // shortest round-trip digits, padded with zeros. The next lower double, 1024 less, still
        // fits and shows all its digits.
        QTest::newRow("2^63") << 9223372036854775808.0 << "9223372036854776000";
        QTest::newRow("largest below 2^63") << 9223372036854774784.0 << "9223372036854774784";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    }
    void FormatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(EntityCardBase::FormatNumber(value), text);
    }

    void GetBool_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("result");
        QTest::newRow("true text") << R"({"k":"true"})" << false << true;
        // Text is matched with its exact case. "True" is therefore false, and the fallback of true
        // doesn't rescue it, since any present text settles the result.
        QTest::newRow("True text") << R"({"k":"True"})" << true << false;
        QTest::newRow("on text") << R"({"k":"on"})" << false << true;
        QTest::newRow("1 text") << R"({"k":"1"})" << false << true;
        QTest::newRow("other text") << R"({"k":"yes"})" << true << false;
        QTest::newRow("boolean") << R"({"k":true})" << false << true;
        // A number is not read as a boolean, not even 1, so the fallback decides. This row and the
        // next differ only in the fallback and so in the result.
        QTest::newRow("number 1") << R"({"k":1})" << false << false;
        QTest::newRow("number 1, fallback on") << R"({"k":1})" << true << true;
        QTest::newRow("null") << R"({"k":null})" << true << true;
        QTest::newRow("missing") << R"({})" << true << true;
        QTest::newRow("array") << R"({"k":[true]})" << false << false;
    }
    void GetBool()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, fallback);
        QFETCH(bool, result);
        QCOMPARE(CardWith(attributes)->GetBool("k", fallback), result);
    }

    void TryGetNumber_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << R"({"k":21.5})" << true << 21.5;
        QTest::newRow("blanks around") << R"({"k":"  42 "})" << true << 42.0;
        // The raw string needs its own delimiter because the JSON contains a closing parenthesis
        // followed by a quote, which would otherwise end the literal. Parentheses mean a negative
        // number, as in accounting.
        QTest::newRow("parentheses") << R"j({"k":"(5)"})j" << true << -5.0;
        QTest::newRow("trailing sign") << R"({"k":"5-"})" << true << -5.0;
        // Commas are group separators and the point is the decimal sign, whatever the user's
        // locale might prefer.
        QTest::newRow("thousands") << R"({"k":"1,234.5"})" << true << 1234.5;
        QTest::newRow("exponent") << R"({"k":"-2.5e2"})" << true << -250.0;
        QTest::newRow("currency sign") << R"({"k":"¤3"})" << true << 3.0;
        QTest::newRow("fraction only") << R"({"k":".5"})" << true << 0.5;
        QTest::newRow("letters") << R"({"k":"abc"})" << false << 0.0;
        QTest::newRow("empty text") << R"({"k":""})" << false << 0.0;
        QTest::newRow("comma decimal") << R"({"k":"1.2.3"})" << false << 0.0;
        // Text that names a non-finite value is refused, and so is 1e999 below, which exceeds the
        // range of a double. Callers thus get a finite number or none.
        QTest::newRow("NaN text") << R"({"k":"NaN"})" << false << 0.0;
        QTest::newRow("Infinity text") << R"({"k":"Infinity"})" << false << 0.0;
        QTest::newRow("overflow") << R"({"k":"1e999"})" << false << 0.0;
        QTest::newRow("null") << R"({"k":null})" << false << 0.0;
        QTest::newRow("boolean") << R"({"k":true})" << false << 0.0;
        QTest::newRow("missing") << R"({})" << false << 0.0;
    }
    void TryGetNumber()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, found);
        QFETCH(double, value);
        // Starts at a value that no row expects, so the rows that find nothing also prove that the
        // output is set to 0 instead of being left alone.
        double read = 99;
        QCOMPARE(CardWith(attributes)->TryGetNumber("k", read), found);
        QCOMPARE(read, value);
    }

    void GetStringList()
    {
        // Texts and numbers are kept in order, with numbers formatted as elsewhere. Booleans,
        // nulls and nested arrays are dropped without leaving a gap, so positions in the result
        // may differ from those in the JSON.
        QCOMPARE(CardWith(R"({"k":["a",2,true,null,2.5,["x"]]})")->GetStringList("k"), (QStringList{"a", "2", "2.5"}));
        // A single text is not treated as a list of one.
        QCOMPARE(CardWith(R"({"k":"a"})")->GetStringList("k"), QStringList());
        QCOMPARE(CardWith(R"({})")->GetStringList("k"), QStringList());
    }

    void GetString()
    {
        const QJsonObject object = QJsonDocument::fromJson(R"({"b":false,"n":7.0,"s":"x","z":null,"a":[1]})").object();
        QCOMPARE(EntityCardBase::GetString(object, "b"), QStringLiteral("false"));
        QCOMPARE(EntityCardBase::GetString(object, "n"), QStringLiteral("7"));
        QCOMPARE(EntityCardBase::GetString(object, "s"), QStringLiteral("x"));
        // The result is a null string, not merely an empty one, so a caller can tell an unusable
        // value from an empty text.
        QVERIFY(EntityCardBase::GetString(object, "z").isNull());
        QVERIFY(EntityCardBase::GetString(object, "a").isNull());
        QVERIFY(EntityCardBase::GetString(object, "missing").isNull());
    }

    void FormatJsonValue()
    {
        const QJsonArray array = QJsonDocument::fromJson(R"([1,[2,"x"],{"a":1,"b":[true]}])").array();
        // A nested array is flattened into the same comma-separated text without brackets, whereas
        // an object stays compact JSON, including any array inside it.
        QCOMPARE(EntityCardBase::FormatJsonValue(array), QStringLiteral(R"(1, 2, x, {"a":1,"b":[true]})"));
        // JSON null is shown as a dash, but an undefined value gives an empty text.
        QCOMPARE(EntityCardBase::FormatJsonValue(QJsonValue::Null), QStringLiteral("—"));
        QCOMPARE(EntityCardBase::FormatJsonValue(QJsonValue(QJsonValue::Undefined)), QString(""));
        QCOMPARE(EntityCardBase::FormatJsonValue(true), QStringLiteral("true"));
        QCOMPARE(EntityCardBase::FormatJsonValue(QJsonArray()), QString(""));
    }

    void Humanize_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("battery_level") << "battery_level" << "Battery Level";
        QTest::newRow("hvac_action") << "hvac_action" << "Hvac Action";
        // Only the first letter of a word is raised and the rest is left as it is, so RGB doesn't
        // become Rgb.
        QTest::newRow("RGB_color") << "RGB_color" << "RGB Color";
        // Each underscore becomes one space, so two in a row give two spaces.
        QTest::newRow("a__b") << "a__b" << "A  B";
        QTest::newRow("leading underscore") << "_x" << " X";
        QTest::newRow("empty") << "" << "";
        // Raising the first letter has to work beyond ASCII.
        QTest::newRow("accented") << "été_ok" << "Été Ok";
    }
    void Humanize()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(EntityCardBase::Humanize(key), label);
    }

    void AddAttributeRows_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QStringList>("extraHidden");
        QTest::addColumn<QStringList>("rows");
        // "Icon" is hidden although it is spelt with a capital, and "Alpha" sorts before "zeta".
        QTest::newRow("sorted, hidden ignoring case")
            << R"({"friendly_name":"F","Icon":"mdi:x","zeta":1,"Alpha":[1,2]})" << QStringList()
            << QStringList{"Alpha=1, 2", "Zeta=1"};
        // The order is that of upper-case comparison. At the fourth character "W" (0x57) comes
        // before "_" (0x5F), so rgbw_color precedes rgb_color; compared in lower case the
        // underscore would come first.
        QTest::newRow("underscore after the letters")
            << R"({"rgb_color":[1,2,3],"rgbw_color":[1,2,3,4],"rgbww_color":[1,2,3,4,5]})" << QStringList()
            << QStringList{"Rgbww Color=1, 2, 3, 4, 5", "Rgbw Color=1, 2, 3, 4", "Rgb Color=1, 2, 3"};
        // Both spellings of the token are left out, and so is the picture. Brightness is null but
        // still gets a row, with a dash as its value.
        QTest::newRow("token never shown")
            << R"({"access_token":"secret","Access_Token":"s2","entity_picture":"/p","brightness":null})"
            << QStringList() << QStringList{"Brightness=—"};
        QTest::newRow("extra hidden key") << R"({"unit_of_measurement":"W","power":5})" << QStringList{"UNIT_of_measurement"}
                                          << QStringList{"Power=5"};
        // A panel without visible attributes gets one placeholder row with an empty value. The
        // same row stands in when everything is hidden or the JSON can't be used.
        QTest::newRow("empty") << "{}" << QStringList() << QStringList{"(no attributes)="};
        QTest::newRow("only hidden") << R"({"supported_features":3,"icon":"x"})" << QStringList()
                                     << QStringList{"(no attributes)="};
        QTest::newRow("not an object") << "[1,2]" << QStringList() << QStringList{"(no attributes)="};
        QTest::newRow("not json") << "{oops" << QStringList() << QStringList{"(no attributes)="};
        QTest::newRow("markup stays text") << R"({"note":"<b>bold</b>"})" << QStringList()
                                           << QStringList{"Note=<b>bold</b>"};
    }
    void AddAttributeRows()
    {
        QFETCH(QString, attributes);
        QFETCH(QStringList, extraHidden);
        QFETCH(QStringList, rows);
        QWidget host;
        auto* panel = new QVBoxLayout(&host);
        // The temporary card is gone after this statement. The rows must live on in the host's
        // layout to be read below.
        CardWith(attributes)->AddAttributeRows(panel, extraHidden);
        QCOMPARE(Rows(panel), rows);
        // Attribute values come from outside, so a label that guessed the format would render the
        // bold tag instead of showing it.
        for (PlainLabel* label : host.findChildren<PlainLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void ParseAttributes_neverFails()
    {
        // No record, a record with its default attributes and an empty text all count as having no
        // attributes.
        QVERIFY(EntityCardBase::ParseAttributes(std::nullopt).isEmpty());
        EntityRecord record;
        QVERIFY(EntityCardBase::ParseAttributes(record).isEmpty());
        record.AttributesJson = "";
        QVERIFY(EntityCardBase::ParseAttributes(record).isEmpty());
        record.AttributesJson = R"({"a":1})";
        QCOMPARE(EntityCardBase::ParseAttributes(record), (QJsonObject{{"a", 1}}));
    }

    void StateWithUnit_data()
    {
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        QTest::newRow("with unit") << std::optional<QString>("12") << R"({"unit_of_measurement":"W"})" << "12 W";
        // An empty state shows the dash alone, since a unit without a value would mislead.
        QTest::newRow("empty state, unit") << std::optional<QString>("") << R"({"unit_of_measurement":"W"})" << "—";
        QTest::newRow("null state") << std::optional<QString>() << "{}" << "—";
        // An empty unit adds nothing, not even a trailing space.
        QTest::newRow("no unit") << std::optional<QString>("on") << R"({"unit_of_measurement":""})" << "on";
    }
    void StateWithUnit()
    {
        QFETCH(std::optional<QString>, state);
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        EntityRecord record;
        record.State = state;
        record.AttributesJson = attributes;
        ProbeCard card;
        card.Open(record);
        QCOMPARE(card.StateWithUnit(), text);
    }

    void Domain_data()
    {
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<QString>("result");
        // A stored domain wins even when the id suggests another one.
        QTest::newRow("stored") << std::optional<QString>("input_boolean") << std::optional<QString>("switch.x") << "input_boolean";
        // An empty stored domain counts as missing, and the part of the id before the dot is used:
        // "sensor.t" gives "sensor".
        QTest::newRow("from id") << std::optional<QString>("") << std::optional<QString>("sensor.t") << "sensor";
        QTest::newRow("leading dot") << std::optional<QString>() << std::optional<QString>(".t") << QString();
        QTest::newRow("nothing") << std::optional<QString>() << std::optional<QString>() << QString();
    }
    void Domain()
    {
        QFETCH(std::optional<QString>, domain);
        QFETCH(std::optional<QString>, id);
        QFETCH(QString, result);
        EntityRecord record;
        record.Domain = domain;
        record.EntityId = id;
        ProbeCard card;
        card.Open(record);
        QCOMPARE(card.Domain(), result);
        // QString treats null and empty as equal in a comparison, so the check above can't tell
        // them apart.
        QCOMPARE(card.Domain().isNull(), result.isNull());
        ProbeCard empty;
        empty.Open(std::nullopt);
        QVERIFY(empty.Domain().isNull());
    }

    void UpdateEntity_replacesTheRecordAndRefreshes()
    {
        auto card = CardWith(R"({"a":1})");
        QCOMPARE(card->Refreshes, 0);
        QVERIFY(!card->IsUpdating());
        // An update without a record is ignored: no refresh follows and the old attributes stay.
        card->UpdateEntity(std::nullopt);
        QCOMPARE(card->Refreshes, 0);
        QCOMPARE(card->Attributes(), (QJsonObject{{"a", 1}}));
        EntityRecord fresh;
        fresh.State = "on";
        fresh.AttributesJson = R"({"b":2})";
        card->UpdateEntity(fresh);
        QCOMPARE(card->Refreshes, 1);
        QCOMPARE(card->Entity()->State, QStringLiteral("on"));
        // The attributes are replaced, not merged, so "a" is gone.
        QCOMPARE(card->Attributes(), (QJsonObject{{"b", 2}}));
        QVERIFY(card->UpdatingDuringRefresh);
        // The updating state must end with the refresh, or later input would still look like part
        // of it.
        QVERIFY(!card->IsUpdating());
        // The context keeps the record the dialog opened with.
        QCOMPARE(card->Context()->Entity->EntityId, QStringLiteral("sensor.x"));
    }

    void MakeToggle_attachesTheHandlerAfterTheValue()
    {
        auto card = CardWith("{}");
        QVERIFY(card->Toggle->IsOn());
        QCOMPARE(card->Toggle->Header(), QStringLiteral("Power"));
        // Building the toggle as on must not look like a user's action. Only the click below may
        // reach the handler.
        QCOMPARE(card->Toggled, 0);
        card->Toggle->click();
        QCOMPARE(card->Toggled, 1);
    }

    void MakeCombo_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("ignores case") << QStringList{"Eco", "Comfort"} << "eco" << 0;
        QTest::newRow("no match") << QStringList{"Eco", "Comfort"} << "away" << -1;
        // A null selection matches nothing, not even the empty item at index 0.
        QTest::newRow("null selected") << QStringList{"", "Eco"} << QString() << -1;
        // Both "eco" and "ECO" match when case is ignored, and the later one at index 1 is
        // selected.
        QTest::newRow("last match wins") << QStringList{"eco", "ECO", "Comfort"} << "Eco" << 1;
        QTest::newRow("no items") << QStringList() << "eco" << -1;
    }
    void MakeCombo()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, selected);
        QFETCH(int, index);
        std::unique_ptr<OptionList> list(EntityCardBase::MakeCombo("Preset", items, selected));
        QCOMPARE(list->Items(), items);
        QCOMPARE(list->SelectedIndex(), index);
        QCOMPARE(list->Header(), QStringLiteral("Preset"));
    }

    void MakeSlider_clampsTheValue_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("start");
        QTest::newRow("above") << 0.0 << 100.0 << 150.0 << 1.0 << 100.0;
        // The value 0 lies below the range and is raised to 153. A slider must not start outside
        // its own limits.
        QTest::newRow("below") << 153.0 << 500.0 << 0.0 << 1.0 << 153.0;
        QTest::newRow("inside") << 7.0 << 35.0 << 21.5 << 0.5 << 21.5;
    }
    void MakeSlider_clampsTheValue()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(double, start);
        std::unique_ptr<DoubleSlider> slider(EntityCardBase::MakeSlider(minimum, maximum, value, step));
        QCOMPARE(slider->Value(), start);
        QCOMPARE(slider->Step(), step);
    }

    void TextBuilders_arePlainText()
    {
        std::unique_ptr<PlainLabel> header(EntityCardBase::MakeSectionHeader("<i>x</i>"));
        QCOMPARE(header->text(), QStringLiteral("<i>x</i>"));
        QCOMPARE(header->palette().color(QPalette::WindowText), EntityCardBase::SecondaryBrush);
        // A null text is accepted and shown as empty.
        std::unique_ptr<PlainLabel> value(EntityCardBase::MakeValueText(QString()));
        QCOMPARE(value->text(), QString(""));
        QCOMPARE(value->palette().color(QPalette::WindowText), EntityCardBase::PrimaryBrush);
        QCOMPARE(value->textFormat(), Qt::PlainText);
    }

    void Buttons_followTheAccentBrush()
    {
        auto card = CardWith("{}");
        QWidget host;
        auto* panel = new QVBoxLayout(&host);
        // Moves the button out of the card's own host, which isn't shown, into this visible one.
        panel->addWidget(card->Button);
        host.resize(200, 60);
        host.show();
        const QColor original = AppTheme::AccentBrush()->Color();
        // Renders the button anew at each call and samples a pixel near the top edge at mid-width,
        // so that the label text is unlikely to be hit.
        const auto centre = [&] {
            const QImage image = card->Button->grab().toImage();
            return image.pixelColor(image.width() / 2, 2);
        };
        QCOMPARE(centre(), original);
        // Changes only the shared brush and doesn't touch the button, which must pick up the new
        // colour by itself.
        AppTheme::AccentBrush()->SetColor(QColor(10, 200, 30));
        QCOMPARE(centre(), QColor(10, 200, 30));
        // The brush is shared, so the colour is put back for whatever uses it next.
        AppTheme::AccentBrush()->SetColor(original);
    }
};

QTEST_MAIN(TestEntityCardBase)
#include "TestEntityCardBase.moc"
