/*
 * Checks a tile's view model without any widget: what it derives from an entity record, which
 * property names it announces and in what order, and how size and edit flags decide what is
 * visible. Stored settings such as the entity id, custom name and icon colours go in first, and
 * ApplyEntity then turns them and the record into title, texts, glyph and brush. Each test builds
 * its own model, so tests share no tile state; expected glyphs come from the shared icon map.
 */
#include "AppTheme.h"
#include "TileViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps column values by metatype, so the optional record has to be declared before
// addColumn and QFETCH can use it. The macro must stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(std::optional<EntityRecord>)

namespace {

// Fills the domain from the id and leaves the friendly name unset. That is why rows built with it
// alone expect the id as title, such as "light.a"; a test that wants a name sets it on the result.
EntityRecord Record(const QString& entityId, const std::optional<QString>& state,
                    const std::optional<QString>& attributes = std::nullopt)
{
    EntityRecord record;
    record.EntityId = entityId;
    record.Domain = EntityRecord::DomainOfId(entityId);
    record.State = state;
    record.AttributesJson = attributes;
    return record;
}

// Flattens the recorded signals into their first argument, the property name, in the order of
// emission. Repeats are kept, so callers can check both order and how often a name was announced.
QStringList Names(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& signal : spy)
        names.append(signal.at(0).toString());
    return names;
}

// Looks up the expected glyph by icon name, so the tables can name icons instead of spelling out
// characters. The result is empty when the map has no such name.
std::optional<QString> Mdi(const QString& name)
{
    return MdiIconMap::Shared().GetGlyph(name);
}

}  // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending.
class TestTileViewModel : public QObject
{
    Q_OBJECT

private slots:
    void Constructor_startsEmptyAndMedium()
    {
        TileViewModel tile;
        QCOMPARE(tile.Size(), TileSize::Medium);
        // Colours are compared as 0xAARRGGBB, so this is opaque white.
        QCOMPARE(tile.IconBrush().color().rgba(), 0xFFFFFFFFu);
        // isNull is stricter than isEmpty: a string set to "" would fail here.
        QVERIFY(tile.EntityId().isNull());
        QVERIFY(tile.Title().isNull());
        QVERIFY(tile.StateText().isNull());
        QVERIFY(tile.EntityName().isNull());
        QCOMPARE(tile.CustomName(), std::nullopt);
        QCOMPARE(tile.CustomIcon(), std::nullopt);
        QCOMPARE(tile.IconColors(), std::nullopt);
        QCOMPARE(tile.CornerText(), std::nullopt);
        QCOMPARE(tile.Glyph(), std::nullopt);
        QVERIFY(!tile.AnimateOnActive() && !tile.IconSpinning() && !tile.IsAddTile() && !tile.IsEditing());
        QCOMPARE(tile.AccentBrush(), AppTheme::TileBrush());
    }

    // The first five columns are input, the last five the expected result. A row must stream its
    // values in column order with matching types. QTest stores a bare literal as QString, so the
    // optional columns need Text or none, and the records are wrapped in std::optional.
    void ApplyEntity_showsTheRecord_data()
    {
        QTest::addColumn<std::optional<EntityRecord>>("record");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<std::optional<QString>>("customName");
        QTest::addColumn<std::optional<QString>>("customIcon");
        QTest::addColumn<std::optional<QString>>("iconColors");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stateText");
        QTest::addColumn<std::optional<QString>>("cornerText");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QRgb>("brush");
        using Text = std::optional<QString>;
        const Text none;
        // Expected brushes by state: active for a light that is on, inactive for one that is off
        // or unavailable, neutral for a sensor whatever it reads.
        const QRgb active = 0xFFFFC107, inactive = 0xFFBFC9D4, neutral = 0xFFFFFFFF;
        const QRgb cool = 0xFF2196F3, heat = 0xFFFF6F22;
        EntityRecord named = Record("light.kitchen", "on");
        named.FriendlyName = "Kitchen";
        // With the domain emptied, the light's icon and its inactive colour can only come from the
        // entity id.
        EntityRecord noDomain = Record("light.kitchen", "off");
        noDomain.Domain = "";

        // The unit follows the state after a space: "21.5" and "°C" give "21.5 °C". The corner
        // stays empty, since only climate tiles fill it in these rows.
        QTest::newRow("sensor with unit") << std::optional(Record("sensor.t", "21.5", R"({"unit_of_measurement":"°C"})"))
                                          << "sensor.t" << none << none << none << "sensor.t" << "21.5 °C" << none
                                          << "gauge" << neutral;
        QTest::newRow("light on with its name") << std::optional(named) << "light.kitchen" << none << none << none
                                                << "Kitchen" << "On" << none << "lightbulb" << active;
        // "unavailable" is shown in lower case as it stands, unlike "on", which becomes "On". The
        // tile keeps its domain's icon.
        QTest::newRow("light unavailable") << std::optional(Record("light.a", "unavailable")) << "light.a" << none
                                           << none << none << "light.a" << "unavailable" << none << "lightbulb"
                                           << inactive;
        QTest::newRow("domain from the id") << std::optional(noDomain) << "light.kitchen" << none << none << none
                                            << "light.kitchen" << "Off" << none << "lightbulb" << inactive;
        // An empty state reads as "unknown" and counts as inactive.
        QTest::newRow("empty state") << std::optional(Record("switch.a", "")) << "switch.a" << none << none << none
                                     << "switch.a" << "unknown" << none << "toggle-switch-variant" << inactive;
        QTest::newRow("custom name wins") << std::optional(named) << "light.kitchen" << Text("Lamp") << none << none
                                          << "Lamp" << "On" << none << "lightbulb" << active;
        // An empty custom name counts as none, so the title falls back to the friendly name.
        QTest::newRow("empty custom name") << std::optional(named) << "light.kitchen" << Text("") << none << none
                                           << "Kitchen" << "On" << none << "lightbulb" << active;
        QTest::newRow("custom icon") << std::optional(named) << "light.kitchen" << none << Text("fan") << none
                                     << "Kitchen" << "On" << none << "fan" << active;
        // A custom icon missing from the map gives way to the domain's icon, so the tile does not
        // lose its glyph.
        QTest::newRow("unknown custom icon falls back") << std::optional(named) << "light.kitchen" << none
                                                        << Text("no-such-icon") << none << "Kitchen" << "On" << none
                                                        << "lightbulb" << active;
        // The prefix is not stripped: "mdi:fan" is looked up whole, is not found, and the
        // lightbulb is shown although "fan" exists.
        QTest::newRow("custom icon is a name, not mdi:name") << std::optional(named) << "light.kitchen" << none
                                                             << Text("mdi:fan") << none << "Kitchen" << "On" << none
                                                             << "lightbulb" << active;
        // A climate tile shows its temperature as the main text and moves the state to the corner.
        // 21.46 is rounded to one decimal, "21.5°", while "heat_cool" loses its underscore and
        // gains a capital, "Heat cool".
        QTest::newRow("climate with temperature")
            << std::optional(Record("climate.hall", "heat_cool", R"({"current_temperature":21.46})")) << "climate.hall"
            << none << none << none << "climate.hall" << "21.5°" << Text("Heat cool") << "thermostat" << active;
        // The temperature may also arrive as JSON text. "21" becomes "21°", with no decimal added.
        QTest::newRow("climate temperature text")
            << std::optional(Record("climate.hall", "heat_cool", R"({"current_temperature":"21"})")) << "climate.hall"
            << none << none << none << "climate.hall" << "21°" << Text("Heat cool") << "thermostat" << active;
        // Without a temperature the state word fills both the main text and the corner.
        QTest::newRow("climate without temperature") << std::optional(Record("climate.hall", "heat_cool")) << "climate.hall"
                                                     << none << none << none << "climate.hall" << "Heat cool"
                                                     << Text("Heat cool") << "thermostat" << active;
        // Cool and heat have colours of their own; heat_cool and auto use the general active
        // colour, and off uses the inactive one.
        QTest::newRow("climate cool") << std::optional(Record("climate.hall", "cool")) << "climate.hall" << none << none
                                      << none << "climate.hall" << "Cool" << Text("Cool") << "thermostat" << cool;
        QTest::newRow("climate heat") << std::optional(Record("climate.hall", "heat")) << "climate.hall" << none << none
                                      << none << "climate.hall" << "Heat" << Text("Heat") << "thermostat" << heat;
        QTest::newRow("climate off") << std::optional(Record("climate.hall", "off")) << "climate.hall" << none << none
                                     << none << "climate.hall" << "Off" << Text("Off") << "thermostat" << inactive;
        QTest::newRow("climate auto") << std::optional(Record("climate.hall", "auto")) << "climate.hall" << none << none
                                      << none << "climate.hall" << "Auto" << Text("Auto") << "thermostat" << active;
        // The setting maps a state to an #AARRGGBB colour, so "heat=#FFFF0000" replaces the
        // built-in heat colour with opaque red.
        QTest::newRow("climate custom heat") << std::optional(Record("climate.hall", "heat")) << "climate.hall" << none
                                             << none << Text("heat=#FFFF0000") << "climate.hall" << "Heat"
                                             << Text("Heat") << "thermostat" << QRgb(0xFFFF0000);
        // Once custom colours are set, a state without an entry gets 0xFFFFC107, even "off". The
        // inactive colour applies only when the setting is absent.
        QTest::newRow("climate custom, off has no entry") << std::optional(Record("climate.hall", "off"))
                                                          << "climate.hall" << none << none << Text("heat=#FFFF0000")
                                                          << "climate.hall" << "Off" << Text("Off") << "thermostat"
                                                          << QRgb(0xFFFFC107);
        // The corner is an empty string here, not a missing one, although the main text says
        // "unknown". CornerVisibility treats both the same and hides the corner.
        QTest::newRow("climate empty state") << std::optional(Record("climate.hall", "")) << "climate.hall" << none
                                             << none << none << "climate.hall" << "unknown" << Text("") << "thermostat"
                                             << inactive;

        // With no record the stored entity id is the only source: it gives the title, and its
        // domain gives the icon and colour. The text reads "unavailable".
        QTest::newRow("no record") << std::optional<EntityRecord>() << "switch.porch" << none << none << none
                                   << "switch.porch" << "unavailable" << none << "toggle-switch-variant" << inactive;
        QTest::newRow("no record, custom name") << std::optional<EntityRecord>() << "switch.porch" << Text("Porch")
                                                << none << none << "Porch" << "unavailable" << none
                                                << "toggle-switch-variant" << inactive;
        QTest::newRow("no record, neutral domain") << std::optional<EntityRecord>() << "sensor.t" << none << none << none
                                                   << "sensor.t" << "unavailable" << none << "gauge" << neutral;
        // Without a record even a climate tile has no corner text, unlike the empty state above.
        QTest::newRow("no record, climate") << std::optional<EntityRecord>() << "climate.hall" << none << none << none
                                            << "climate.hall" << "unavailable" << none << "thermostat" << inactive;
        // Custom colours take effect without a record too: no entry matches, so the brush is
        // 0xFFFFC107 and not the inactive colour.
        QTest::newRow("no record, climate with colours") << std::optional<EntityRecord>() << "climate.hall" << none
                                                         << none << Text("heat=#FFFF0000") << "climate.hall"
                                                         << "unavailable" << none << "thermostat" << QRgb(0xFFFFC107);
    }
    void ApplyEntity_showsTheRecord()
    {
        QFETCH(std::optional<EntityRecord>, record);
        QFETCH(QString, entityId);
        QFETCH(std::optional<QString>, customName);
        QFETCH(std::optional<QString>, customIcon);
        QFETCH(std::optional<QString>, iconColors);
        QFETCH(QString, title);
        QFETCH(QString, stateText);
        QFETCH(std::optional<QString>, cornerText);
        QFETCH(QString, icon);
        QFETCH(QRgb, brush);

        // The stored values must be set before ApplyEntity, because their setters do not refresh
        // the title, glyph or brush themselves.
        TileViewModel tile;
        tile.SetEntityId(entityId);
        tile.SetCustomName(customName);
        tile.SetCustomIcon(customIcon);
        tile.SetIconColors(iconColors);
        tile.ApplyEntity(record);
        QCOMPARE(tile.Title(), title);
        QCOMPARE(tile.StateText(), stateText);
        QCOMPARE(tile.CornerText(), cornerText);
        // Guards the next comparison: for an icon name missing from the map, two empty optionals
        // would compare equal and the row would pass without proving anything.
        QVERIFY(Mdi(icon));
        QCOMPARE(tile.Glyph(), Mdi(icon));
        QCOMPARE(tile.IconBrush().color().rgba(), brush);
    }

    void ApplyEntity_announcesInOrder()
    {
        TileViewModel tile;
        QSignalSpy changes(&tile, &TileViewModel::PropertyChanged);
        tile.ApplyEntity(Record("light.a", "on"));
        // The order is part of the contract, and each name appears once per call. IconSpinning is
        // announced even though this tile never had its animate flag set. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(Names(changes), (QStringList{"EntityName", "Title", "StateText", "CornerText", "CornerVisibility",
                                              "Glyph", "IconBrush", "IconSpinning"}));
    }

    void ApplyEntity_withoutAnyKnownIconHasNoGlyph()
    {
        QTemporaryDir folder;
        // The path lies in a new temporary folder where nothing was written, so the map has no
        // glyphs. Neither the custom icon nor the fallback for the domain can then be found, yet
        // the state text must still be filled in.
        MdiIconMap empty(folder.filePath(QStringLiteral("absent.txt")));
        TileViewModel tile;
        tile.SetCustomIcon(QStringLiteral("fan"));
        tile.ApplyEntity(Record("light.a", "on"), empty);
        QCOMPARE(tile.Glyph(), std::nullopt);
        QCOMPARE(tile.StateText(), QStringLiteral("On"));
    }

    // Applies two records in a row, as a live update would. The custom name must survive the
    // second one and keep overriding the title, while EntityName still carries the name from the
    // record, here the id.
    void ApplyEntity_refreshKeepsTheStoredValues()
    {
        TileViewModel tile;
        tile.SetEntityId(QStringLiteral("light.a"));
        tile.SetCustomName(QStringLiteral("Lamp"));
        tile.ApplyEntity(Record("light.a", "on"));
        tile.ApplyEntity(Record("light.a", "off"));
        QCOMPARE(tile.Title(), QStringLiteral("Lamp"));
        QCOMPARE(tile.EntityName(), QStringLiteral("light.a"));
        QCOMPARE(tile.StateText(), QStringLiteral("Off"));
        QCOMPARE(tile.CustomName(), QStringLiteral("Lamp"));
    }

    // These four setters only store their value. The custom name reaches the title at the next
    // ApplyEntity, so until then the title stays empty and no listener is told.
    void StoredValues_announceNothing()
    {
        TileViewModel tile;
        QSignalSpy changes(&tile, &TileViewModel::PropertyChanged);
        tile.SetEntityId(QStringLiteral("light.a"));
        tile.SetCustomName(QStringLiteral("Lamp"));
        tile.SetCustomIcon(QStringLiteral("fan"));
        tile.SetIconColors(QStringLiteral("heat=#FFFF0000"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(tile.Title(), QString());
    }

    // The number selects the setter in the switch of the test below, so the two must be kept in
    // step. Each list names the written property first and then the ones derived from it, in the
    // order they are announced.
    void Writes_announceTheirProperties_data()
    {
        QTest::addColumn<int>("property");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("AnimateOnActive") << 0 << QStringList{"AnimateOnActive", "IconSpinning"};
        QTest::newRow("Size") << 1
                              << QStringList{"Size", "CellColumnSpan", "CellRowSpan", "TextVisibility",
                                             "IconHorizontalAlignment", "IconRowSpan", "CornerVisibility"};
        QTest::newRow("Title") << 2 << QStringList{"Title"};
        QTest::newRow("StateText") << 3 << QStringList{"StateText"};
        QTest::newRow("CornerText") << 4 << QStringList{"CornerText", "CornerVisibility"};
        QTest::newRow("Glyph") << 5 << QStringList{"Glyph"};
        QTest::newRow("IconBrush") << 6 << QStringList{"IconBrush"};
        QTest::newRow("IsAddTile") << 7
                                   << QStringList{"IsAddTile", "ContentVisibility", "AddTileVisibility",
                                                  "EditOverlayVisibility"};
        QTest::newRow("IsEditing") << 8 << QStringList{"IsEditing", "EditOverlayVisibility"};
    }
    void Writes_announceTheirProperties()
    {
        QFETCH(int, property);
        QFETCH(QStringList, names);
        TileViewModel tile;
        QSignalSpy changes(&tile, &TileViewModel::PropertyChanged);
        // Written twice with the same value: a write announces even when nothing changed.
        for (int round = 0; round < 2; ++round) {
            // Each value written equals the one a new model starts with, so even the first round
            // changes nothing.
            switch (property) {
            case 0: tile.SetAnimateOnActive(false); break;
            case 1: tile.SetSize(TileSize::Medium); break;
            case 2: tile.SetTitle(QString()); break;
            case 3: tile.SetStateText(QString()); break;
            case 4: tile.SetCornerText(std::nullopt); break;
            case 5: tile.SetGlyph(std::nullopt); break;
            case 6: tile.SetIconBrush(Qt::white); break;
            case 7: tile.SetIsAddTile(false); break;
            case 8: tile.SetIsEditing(false); break;
            }
        }
        // Two rounds must give the full list twice, in order. Size, for example, has seven names
        // and so yields fourteen signals.
        QCOMPARE(Names(changes), names + names);
    }

    void Size_decidesTheLayout_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("iconRows");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("textVisible");
        // A small tile covers a single cell and has no text, so its icon is centred and spans
        // three rows.
        QTest::newRow("Small") << 0 << 1 << 1 << 3 << int(Qt::AlignHCenter) << false;
        QTest::newRow("Medium") << 1 << 2 << 2 << 1 << int(Qt::AlignLeft) << true;
        QTest::newRow("Wide") << 2 << 4 << 2 << 1 << int(Qt::AlignLeft) << true;
        // 9 matches none of the sizes above and gets the same layout as Medium.
        QTest::newRow("unknown value") << 9 << 2 << 2 << 1 << int(Qt::AlignLeft) << true;
    }
    void Size_decidesTheLayout()
    {
        QFETCH(int, size);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, iconRows);
        QFETCH(int, alignment);
        QFETCH(bool, textVisible);
        TileViewModel tile;
        tile.SetSize(TileSize(size));
        QCOMPARE(tile.CellColumnSpan(), columns);
        QCOMPARE(tile.CellRowSpan(), rows);
        QCOMPARE(tile.IconRowSpan(), iconRows);
        QCOMPARE(int(tile.IconHorizontalAlignment()), alignment);
        QCOMPARE(tile.TextVisibility(), textVisible ? Visibility::Visible : Visibility::Collapsed);
    }

    // The corner shows only when its text is not empty and the tile is larger than Small. An empty
    // string and a missing one both hide it.
    void CornerVisibility_needsTextAndRoom_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<std::optional<QString>>("cornerText");
        QTest::addColumn<bool>("visible");
        QTest::newRow("medium with text") << 1 << std::optional(QStringLiteral("Heat")) << true;
        QTest::newRow("wide with text") << 2 << std::optional(QStringLiteral("Heat")) << true;
        QTest::newRow("small with text") << 0 << std::optional(QStringLiteral("Heat")) << false;
        QTest::newRow("empty text") << 1 << std::optional(QStringLiteral("")) << false;
        QTest::newRow("no text") << 1 << std::optional<QString>() << false;
    }
    void CornerVisibility_needsTextAndRoom()
    {
        QFETCH(int, size);
        QFETCH(std::optional<QString>, cornerText);
        QFETCH(bool, visible);
        TileViewModel tile;
        tile.SetSize(TileSize(size));
        tile.SetCornerText(cornerText);
        QCOMPARE(tile.CornerVisibility(), visible ? Visibility::Visible : Visibility::Collapsed);
    }

    // ApplyEntity sets the corner text whatever the size; only the visibility depends on it. The
    // text is therefore still there if the tile is made larger later.
    void SmallClimateTile_hidesItsCornerText()
    {
        TileViewModel tile;
        tile.SetEntityId(QStringLiteral("climate.hall"));
        tile.SetSize(TileSize::Small);
        tile.ApplyEntity(Record("climate.hall", "heat"));
        QCOMPARE(tile.CornerText(), QStringLiteral("Heat"));
        QCOMPARE(tile.CornerVisibility(), Visibility::Collapsed);
    }

    // Content and the add tile exclude each other, and isAddTile alone picks between them. The
    // edit overlay needs edit mode and an ordinary tile.
    void EditFlags_decideTheOverlays_data()
    {
        QTest::addColumn<bool>("isAddTile");
        QTest::addColumn<bool>("isEditing");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("addTile");
        QTest::addColumn<bool>("overlay");
        QTest::newRow("tile") << false << false << true << false << false;
        QTest::newRow("tile in edit mode") << false << true << true << false << true;
        QTest::newRow("add tile") << true << false << false << true << false;
        // An add tile never gets the edit overlay, even in edit mode.
        QTest::newRow("add tile in edit mode") << true << true << false << true << false;
    }
    void EditFlags_decideTheOverlays()
    {
        QFETCH(bool, isAddTile);
        QFETCH(bool, isEditing);
        QFETCH(bool, content);
        QFETCH(bool, addTile);
        QFETCH(bool, overlay);
        TileViewModel tile;
        tile.SetIsAddTile(isAddTile);
        tile.SetIsEditing(isEditing);
        const auto shown = [](bool visible) { return visible ? Visibility::Visible : Visibility::Collapsed; };
        QCOMPARE(tile.ContentVisibility(), shown(content));
        QCOMPARE(tile.AddTileVisibility(), shown(addTile));
        QCOMPARE(tile.EditOverlayVisibility(), shown(overlay));
    }

    void IconSpinning_followsTheActiveEntity()
    {
        TileViewModel tile;
        tile.SetEntityId(QStringLiteral("switch.fan"));
        tile.SetAnimateOnActive(true);
        // Attached after SetAnimateOnActive, which announces IconSpinning itself and would
        // otherwise raise the count to two.
        QSignalSpy changes(&tile, &TileViewModel::PropertyChanged);
        tile.ApplyEntity(Record("switch.fan", "on"));
        QVERIFY(tile.IconSpinning());
        QCOMPARE(Names(changes).count(QStringLiteral("IconSpinning")), 1);
        // Without the clear, the second count would include the signal from turning on.
        changes.clear();
        tile.ApplyEntity(Record("switch.fan", "off"));
        QVERIFY(!tile.IconSpinning());
        QCOMPARE(Names(changes).count(QStringLiteral("IconSpinning")), 1);
    }

    // The model remembers that the entity is active, so changing the flag starts or stops the spin
    // without applying the record again.
    void IconSpinning_needsTheAnimateFlag()
    {
        TileViewModel tile;
        tile.ApplyEntity(Record("switch.fan", "on"));
        QVERIFY(!tile.IconSpinning());
        tile.SetAnimateOnActive(true);
        QVERIFY(tile.IconSpinning());
        tile.SetAnimateOnActive(false);
        QVERIFY(!tile.IconSpinning());
    }

    // A sensor has no active state, so the flag and a state of "on" together are still not enough.
    void IconSpinning_neutralEntitiesNeverSpin()
    {
        TileViewModel tile;
        tile.SetAnimateOnActive(true);
        tile.ApplyEntity(Record("sensor.t", "on"));
        QVERIFY(!tile.IconSpinning());
    }
};

// The GUI-less main creates only a QCoreApplication, which is enough because these tests create no
// widgets.
QTEST_GUILESS_MAIN(TestTileViewModel)
#include "TestTileViewModel.moc"
