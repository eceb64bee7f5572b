/*
 * Opens the tile editor over a plain window, works its controls and pickers by mouse and keyboard,
 * and reads the tile view model to see what was kept. `Open` starts the editor's coroutine and
 * keeps its task in `running`; a test closes the editor with a button or a key and then runs that
 * task to its end before it reads the tile. Resetting the icon or using a picker replaces the
 * editor by a new one, which `Reopened` waits for. The entities come from the cache that `init`
 * fills, and the climate ones decide through their modes which colour rows appear. The last test
 * opens no editor and checks only the reading of string lists from JSON.
 */
#include "CoroRunner.h"
#include "EntityStore.h"
#include "IconGrid.h"
#include "MdiIconMap.h"
#include "PageFixture.h"
#include "TileEditorDialog.h"
#include "TileViewModel.h"
#include "ToggleSwitch.h"
#include "WindowArea.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// `modes` goes into the JSON as it stands, so it has to be a valid array: `["cool"]` with the name
// Den gives `{"friendly_name":"Den","hvac_modes":["cool"]}`. The two-argument `arg` fills both
// places in one pass, so a percent sign in the name is not taken for a place marker.
EntityRecord Climate(const QString& id, const QString& name, const QString& modes)
{
    EntityRecord record = PageFixture::CachedRecord(id, "heat", name);
    record.AttributesJson = QStringLiteral("{\"friendly_name\":\"%1\",\"hvac_modes\":%2}").arg(name, modes);
    return record;
}

}

// The tile editor driven as a user does: it opens over a window, its controls are changed and
// it is closed with its buttons; the tile is read afterwards.
class TestTileEditorDialog : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    EntityStore store;
    std::unique_ptr<QWidget> window;
    // Empty while no editor is open. The coroutine was given the window's pointer, so the task has
    // to go before the window does.
    std::optional<QCoro::Task<void>> running;

    // Leaving out `icon` or `colors` gives a tile without a choice of its own. The id need not be
    // in the store, which the test of an uncached entity relies on.
    std::shared_ptr<TileViewModel> Tile(const QString& id, std::optional<QString> icon = std::nullopt,
                                        std::optional<QString> colors = std::nullopt)
    {
        auto tile = std::make_shared<TileViewModel>();
        tile->SetEntityId(id);
        tile->SetCustomIcon(icon);
        tile->SetIconColors(colors);
        tile->ApplyEntity(store.GetEntity(id));
        return tile;
    }

    QWidget* Open(const std::shared_ptr<TileViewModel>& tile)
    {
        // A QCoro task starts running when it is called, so the editor comes up while the test
        // goes on. The task is kept because the saving is finished only when it has been run to
        // its end.
        running.emplace(TileEditorDialog::ShowTileEditDialogAsync(window.get(), store, tile));
        return PageFixture::WaitForDialog("TileEditorDialog");
    }

    // The editor shown again after a picker, once the previous one (watched from its opening) has gone.
    static QWidget* Reopened(const QPointer<QWidget>& gone)
    {
        // Both editors have the same object name, so looking for the new one too early could find
        // the old. The `QPointer` turns null when the old one is destroyed, and `qWait` runs the
        // event loop in which that happens. After 5 seconds without that the result is null.
        QElapsedTimer waited;
        waited.start();
        while (gone && waited.elapsed() < 5000)
            QTest::qWait(10);
        return gone ? nullptr : PageFixture::WaitForDialog("TileEditorDialog");
    }

    static void Click(QWidget* dialog, const char* name)
    {
        // A missing button fails the test by its name here, and the click is skipped rather than
        // made on a null pointer.
        auto* button = dialog->findChild<QPushButton*>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs the task after the click, so the tile is read only when the editor has done its work.
    // The moved-from task is then dropped, which leaves `running` empty for `cleanup`.
    void Finish(QWidget* dialog, const char* button)
    {
        Click(dialog, button);
        RunTask(std::move(*running));
        running.reset();
    }

    // The texts come in the order in which `findChildren` lists the labels, and the tests compare
    // that order with the order of the modes.
    static QStringList ColorRows(QWidget* dialog)
    {
        QStringList rows;
        for (QLabel* label : dialog->findChildren<QLabel*>("ColorLabel"))
            rows.append(label->text());
        return rows;
    }

private slots:
    void init()
    {
        fixture.SetUp(PageFixture::Login::None);
        window = std::make_unique<QWidget>();
        window->resize(500, 700);
        window->show();
        store.UpsertEntity(PageFixture::CachedRecord("light.kitchen", "on", "Kitchen"));
        store.UpsertEntity(PageFixture::CachedRecord("switch.fan", "off", "Fan"));
        // One climate entity with three modes and one with a single mode; `climate.gone` is left
        // out of the cache on purpose by the test that uses it.
        store.UpsertEntity(Climate("climate.hall", "Hall", R"(["heat","cool","heat_cool"])"));
        store.UpsertEntity(Climate("climate.den", "Den", R"(["cool"])"));
    }

    void cleanup()
    {
        // A test that failed midway leaves its editor or picker open. It is closed first, then the
        // task, the window and the fixture go, each before what it depends on.
        if (QWidget* modal = PageFixture::ShownDialog())
            modal->close();
        running.reset();
        window.reset();
        fixture.TearDown();
    }

    // Three spaces count as no name: the custom name becomes `nullopt`, not an empty text, and the
    // title falls back to the entity's own name.
    void ABlankNameSavesNoCustomName()
    {
        auto tile = Tile("light.kitchen");
        tile->SetCustomName(QStringLiteral("Old"));
        QWidget* dialog = Open(tile);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit tile"));
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Edit tile"));
        auto* name = dialog->findChild<QLineEdit*>("NameBox");
        QCOMPARE(name->text(), QStringLiteral("Old"));
        QCOMPARE(name->placeholderText(), QStringLiteral("Kitchen"));
        QCOMPARE(dialog->focusWidget(), dialog->findChild<QPushButton*>("ChangeEntityButton"));
        name->setText(QStringLiteral("   "));
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->CustomName(), std::nullopt);
        QCOMPARE(tile->Title(), QStringLiteral("Kitchen"));
        QVERIFY(tile->IsEditing());
    }

    // The reset shows in the reopened editor only. The tile keeps "lightbulb" until Save, so
    // Cancel has nothing to undo.
    void ResetThenCancelKeepsTheIcon()
    {
        auto tile = Tile("light.kitchen", QStringLiteral("lightbulb"));
        QPointer<QWidget> dialog = Open(tile);
        QCOMPARE(dialog->findChild<QLabel*>("IconCaption")->text(), QStringLiteral("lightbulb"));
        Click(dialog, "ResetIconButton");
        dialog = Reopened(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("IconCaption")->text(), QStringLiteral("Automatic icon"));
        QVERIFY(!dialog->findChild<QLabel*>("IconPreview")->text().isEmpty());
        Finish(dialog, "CancelButton");
        QCOMPARE(tile->CustomIcon(), QStringLiteral("lightbulb"));
    }

    // The stored name still appears as the caption, so the user can see what is set although there
    // is nothing to draw.
    void AnUnknownIconNameShowsNoPreview()
    {
        QWidget* dialog = Open(Tile("light.kitchen", QStringLiteral("no-such-icon")));
        QCOMPARE(dialog->findChild<QLabel*>("IconPreview")->text(), QString());
        QCOMPARE(dialog->findChild<QLabel*>("IconCaption")->text(), QStringLiteral("no-such-icon"));
        Finish(dialog, "CancelButton");
    }

    // The editor is replaced twice here, and each new one has to take over the unsaved choices:
    // the switch and the name first, then the icon, then the entity. The tile is looked at only
    // after Save.
    void ChangingTheIconThenTheEntityKeepsBothAndTheRotateSwitch()
    {
        auto tile = Tile("light.kitchen");
        QPointer<QWidget> dialog = Open(tile);
        dialog->findChild<ToggleSwitch*>("RotateToggle")->click();
        dialog->findChild<QLineEdit*>("NameBox")->setText(QStringLiteral("  Lamp "));
        Click(dialog, "ChangeIconButton");

        QWidget* icons = PageFixture::WaitForDialog("MdiIconPicker");
        QVERIFY(icons);
        auto* grid = icons->findChild<IconGrid*>("IconGrid");
        QVERIFY(grid->count() > 0);
        // Takes whichever icon comes first and remembers its name, so the test does not depend on
        // the icon set.
        const QString picked = IconGrid::IconOf(grid->item(0)).Name;
        // `visualItemRect` is in the viewport's coordinates, so the click has to go to the
        // viewport and not to the grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0)).center());

        dialog = Reopened(dialog);
        auto* rotate = dialog->findChild<ToggleSwitch*>("RotateToggle");
        QVERIFY(rotate->IsOn());
        QCOMPARE(rotate->Header(), QStringLiteral("On"));
        // The name went in as "  Lamp " and has lost its outer spaces by the time the editor is
        // shown again.
        QCOMPARE(dialog->findChild<QLineEdit*>("NameBox")->text(), QStringLiteral("Lamp"));
        QCOMPARE(dialog->findChild<QLabel*>("IconCaption")->text(), picked);
        Click(dialog, "ChangeEntityButton");
        QVERIFY(PageFixture::PickEntity("switch.fan"));

        dialog = Reopened(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("IconCaption")->text(), picked);
        // The hint follows the new entity, while the name typed for the tile stays.
        QCOMPARE(dialog->findChild<QLineEdit*>("NameBox")->placeholderText(), QStringLiteral("Fan"));
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->EntityId(), QStringLiteral("switch.fan"));
        QCOMPARE(tile->CustomIcon(), picked);
        QCOMPARE(tile->CustomName(), QStringLiteral("Lamp"));
        QVERIFY(tile->AnimateOnActive());
        // The fan's cached state shows that Save gave the tile the new entity's record and not
        // just its id.
        QCOMPARE(tile->StateText(), QStringLiteral("off"));
    }

    // Going back from the picker shows the editor again with the former entity, so the Save that
    // follows writes the same id.
    void ABackedOutPickerChangesNothing()
    {
        auto tile = Tile("light.kitchen");
        QPointer<QWidget> dialog = Open(tile);
        Click(dialog, "ChangeEntityButton");
        QWidget* picker = PageFixture::WaitForDialog("EntityPicker");
        QTest::mouseClick(picker->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        dialog = Reopened(dialog);
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->EntityId(), QStringLiteral("light.kitchen"));
    }

    // A tile without stored colours starts with the switch off and the rows hidden. The labels are
    // made from the modes, so `heat_cool` reads "Heat Cool".
    void ClimateRowsFollowTheModes()
    {
        QWidget* dialog = Open(Tile("climate.hall"));
        auto* toggle = dialog->findChild<ToggleSwitch*>("ColorsToggle");
        QVERIFY(toggle);
        QVERIFY(!toggle->IsOn());
        QWidget* rows = dialog->findChild<QWidget*>("ColorRows");
        QVERIFY(!rows->isVisible());
        toggle->click();
        QVERIFY(rows->isVisible());
        QCOMPARE(ColorRows(dialog), (QStringList{"Heat", "Cool", "Heat Cool"}));
        Finish(dialog, "CancelButton");
    }

    // No colour box is touched, yet every row is written, in the order of the modes and joined by
    // semicolons.
    void SwitchingColoursOnWritesEveryModesDefault()
    {
        auto tile = Tile("climate.hall");
        QWidget* dialog = Open(tile);
        dialog->findChild<ToggleSwitch*>("ColorsToggle")->click();
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->IconColors(), QStringLiteral("heat=#FFFF6F22;cool=#FF2196F3;heat_cool=#FFFFC107"));
    }

    void SwitchingColoursOffClearsThem()
    {
        auto tile = Tile("climate.hall", std::nullopt, QStringLiteral("heat=#FFF44336"));
        QWidget* dialog = Open(tile);
        auto* toggle = dialog->findChild<ToggleSwitch*>("ColorsToggle");
        // Stored colours alone turn the switch on when the editor opens.
        QVERIFY(toggle->IsOn());
        toggle->click();
        Finish(dialog, "SaveButton");
        // Switched off means no value at all, not an empty text.
        QCOMPARE(tile->IconColors(), std::nullopt);
    }

    // Follows three rows: `heat` has a colour outside the list, shown as "Custom" at index 0 and
    // saved as it was; `cool` cannot be read and becomes the default Blue, `#FF2196F3`;
    // `heat_cool` has none stored and gets the Green picked here, `#FF4CAF50`.
    void APickedColourIsSavedAndAForeignOneShowsAsCustom()
    {
        auto tile = Tile("climate.hall", std::nullopt, QStringLiteral("heat=#FF123456;cool=garbage"));
        QWidget* dialog = Open(tile);
        const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>("ColorBox");
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0]->itemText(0), QStringLiteral("Custom"));
        QCOMPARE(boxes[0]->currentIndex(), 0);
        // An unreadable stored colour is the mode's default.
        QCOMPARE(boxes[1]->currentText(), QStringLiteral("Blue"));
        boxes[2]->setCurrentIndex(boxes[2]->findText(QStringLiteral("Green")));
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->IconColors(), QStringLiteral("heat=#FF123456;cool=#FF2196F3;heat_cool=#FF4CAF50"));
    }

    // The entity offers only `cool`, so `heat` has no row but must survive. Rows are written first
    // and the kept modes after them, which turns heat, cool into cool, heat.
    void ColoursOfModesWithoutARowAreKept()
    {
        auto tile = Tile("climate.den", std::nullopt, QStringLiteral("heat=#FFF44336;cool=#FF4CAF50"));
        QWidget* dialog = Open(tile);
        QCOMPARE(ColorRows(dialog), QStringList{"Cool"});
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->IconColors(), QStringLiteral("cool=#FF4CAF50;heat=#FFF44336"));
    }

    // A switch has no colour controls, so Save has no rows to write from and has to leave the
    // stored text as it was.
    void MovingAClimateTileElsewhereKeepsItsColoursText()
    {
        auto tile = Tile("climate.den", std::nullopt, QStringLiteral("cool=#FF4CAF50"));
        QPointer<QWidget> dialog = Open(tile);
        Click(dialog, "ChangeEntityButton");
        QVERIFY(PageFixture::PickEntity("switch.fan"));
        dialog = Reopened(dialog);
        QVERIFY(!dialog->findChild<ToggleSwitch*>("ColorsToggle"));
        QVERIFY(!dialog->findChild<QWidget*>("ColorRows"));
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->IconColors(), QStringLiteral("cool=#FF4CAF50"));
    }

    // The id alone is enough for the colours switch, but without a cached record the modes are
    // unknown and no row appears. The id also stands in for the missing name.
    void AnUncachedEntityShowsItsIdAndNoRows()
    {
        auto tile = Tile("climate.gone");
        QWidget* dialog = Open(tile);
        QCOMPARE(dialog->findChild<QLineEdit*>("NameBox")->placeholderText(), QStringLiteral("climate.gone"));
        QVERIFY(dialog->findChild<ToggleSwitch*>("ColorsToggle"));
        QVERIFY(ColorRows(dialog).isEmpty());
        Finish(dialog, "SaveButton");
        QCOMPARE(tile->StateText(), QStringLiteral("unavailable"));
    }

    // Qt reports the main Return key and the keypad's Enter as two different keys.
    void ReturnSaves_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }
    void ReturnSaves()
    {
        QFETCH(Qt::Key, key);
        auto tile = Tile("light.kitchen");
        QWidget* dialog = Open(tile);
        dialog->findChild<QLineEdit*>("NameBox")->setText(QStringLiteral("Lamp"));
        // The key goes to the focused widget, which after opening is the `ChangeEntityButton`. It
        // has to save the editor and not press that button.
        QTest::keyClick(dialog->focusWidget(), key);
        RunTask(std::move(*running));
        running.reset();
        QCOMPARE(tile->CustomName(), QStringLiteral("Lamp"));
        QVERIFY(tile->IsEditing());
    }

    // The editor keeps to the window when it changes shape: its scroller is as tall as the window
    // now allows, and Save and Cancel can still be tapped.
    void FollowsTheWindowAsItChangesShape_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("portrait to landscape") << QSize(420, 800) << QSize(800, 420);
        QTest::newRow("rotated tablet") << QSize(800, 1280) << QSize(1280, 800);
        QTest::newRow("window grows") << QSize(500, 700) << QSize(800, 1000);
    }
    // The editor opens at the first size and the window changes under it, so a height worked out
    // only at opening would fail the checks.
    void FollowsTheWindowAsItChangesShape()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        window->resize(from);
        // Lets the window take on its first size before the editor is opened.
        QCoreApplication::processEvents();
        auto tile = Tile("climate.hall", std::nullopt, QStringLiteral("heat=#FFF44336"));
        QWidget* dialog = Open(tile);
        window->resize(to);
        QCoreApplication::processEvents();
        // Guards the checks below: if the platform refused the size, they would measure against
        // the wrong window.
        QCOMPARE(window->size(), to);
        // The scroller gets the window's height less 220, but at least 240. A height of 420 would
        // leave 200 and is raised to 240, while 800 gives 580 and 1000 gives 780.
        QCOMPARE(dialog->findChild<QScrollArea*>("TileEditorScroller")->maximumHeight(),
                 std::max(240, to.height() - 220));
        for (const char* name : {"SaveButton", "CancelButton"}) {
            auto* button = dialog->findChild<QPushButton*>(name);
            // The button's area is taken in window coordinates, since its own position is relative
            // to its parent in the editor.
            const QRect shown = AreaIn(button, window.get());
            QVERIFY2(window->rect().contains(shown),
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(name).arg(shown.x()).arg(shown.y())));
        }
        TapThroughWindow(window.get(), dialog->findChild<QPushButton*>("SaveButton"));
        RunTask(std::move(*running));
        running.reset();
        QVERIFY(tile->IsEditing());
    }

    void AttributeListsKeepOnlyNonEmptyStrings_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        // A null `QString` stands for an entity without attributes and is turned into `nullopt` in
        // the test.
        QTest::newRow("none") << QString() << QStringList();
        QTest::newRow("not an object") << "[1]" << QStringList();
        QTest::newRow("missing") << R"({"other":[]})" << QStringList();
        QTest::newRow("not an array") << R"({"hvac_modes":"heat"})" << QStringList();
        // The empty text, the number and the null are dropped, and the two strings left keep their
        // order.
        QTest::newRow("mixed") << R"({"hvac_modes":["heat","",3,null,"off"]})" << QStringList{"heat", "off"};
    }
    void AttributeListsKeepOnlyNonEmptyStrings()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(TileEditorDialog::ReadAttributeStringList(json.isNull() ? std::nullopt : std::optional(json),
                                                           QStringLiteral("hvac_modes")),
                 expected);
    }
};

// The class with `Q_OBJECT` is defined in this .cpp file, so its moc output is included after it.
QTEST_MAIN(TestTileEditorDialog)
#include "TestTileEditorDialog.moc"
