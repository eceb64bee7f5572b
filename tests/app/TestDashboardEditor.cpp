/*
 * Builds dashboards in the stores, opens the main page on them, presses the page's widgets, then
 * checks both the tiles on screen and the rows read back from the store. A test seeds its
 * dashboards first, calls StartPage, and enters edit mode with DashEditButton; tile indexes used
 * after that count the add tile too. Shown gives the page's view of the tiles and Stored the saved
 * one, so comparing the two separates an unsaved edit from an applied one. Drags are played in two
 * parts: mouse input makes the page remember a tile, then hand-made drop events finish the move.
 */
#include "CoroRunner.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "IconGrid.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "SqliteConnection.h"
#include "TileCollection.h"
#include "TileGridLayout.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"
#include "ToggleSwitch.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Where a drop lands relative to its target tile: on its left half, on its right half, or past its
// right edge where that tile no longer lies under the point.
enum class Half { Left, Right, Beside };
// How an edit is closed; it is the data column that lets one test body check both outcomes.
enum class Ending { Apply, Cancel };

}

// Edit mode driven through the page's own widgets against the fake server.
class TestDashboardEditor : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    // The test's own access to the stores, used to seed data before the page starts and to read
    // back what the page has written.
    DashboardStore dashboards;
    EntityStore entities;
    // Borrowed from fixture.Page, which owns the page. Resetting fixture.Page leaves this pointer
    // dangling until StartPage assigns it again, so nothing may use it in between.
    MainPage* page = nullptr;

    // Seed the dashboards and entities before calling this. The wait for exposure matters because
    // later steps use tile positions and visibility. A failed QVERIFY here returns from this
    // helper only, not from the test that called it.
    void StartPage()
    {
        fixture.Start(QSize(400, 1000));
        page = fixture.Page.get();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }

    // Asked for afresh at each use, because selecting another dashboard or restarting the page
    // changes which view and collection are current.
    TileGridView* View() const { return page->GetCurrentTilesView(); }
    TileCollection* Tiles() const { return page->GetCurrentTiles(); }

    // The type defaults to QPushButton, so labels and other widgets need it spelled out, as in
    // Find<QLabel>("LayoutOverlay").
    template <typename T = QPushButton>
    T* Find(const char* name) const
    {
        return fixture.Find<T>(QString::fromLatin1(name));
    }

    void Click(const char* name) const { fixture.Click(Find(name)); }

    // The search starts at the tile because the tiles carry buttons with the same object names.
    // QAbstractButton matches push buttons and tool buttons alike. The visibility check makes a
    // hidden button fail the test under its own name instead of receiving a click no user could
    // make.
    void ClickTileButton(int index, const char* name) const
    {
        TileView* tile = View()->ContainerAt(index);
        QVERIFY(tile);
        auto* button = tile->findChild<QAbstractButton*>(name);
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Entity ids in display order, with the add tile written as "+". A dashboard of two tiles in
    // edit mode gives for example light.kitchen, switch.fan, +.
    QStringList Shown() const
    {
        QStringList ids;
        for (const TileCollection::Item& tile : Tiles()->Items())
            ids.append(tile->IsAddTile() ? QStringLiteral("+") : tile->EntityId());
        return ids;
    }

    // Reads the first dashboard only, so it suits tests whose edited dashboard is the first one;
    // at least one must exist, since first() needs a non-empty list.
    QStringList Stored() const
    {
        QStringList ids;
        // The list is held in a local because the loop below walks a member of its first element,
        // which must outlive the loop.
        const QList<Dashboard> stored = dashboards.LoadDashboards();
        for (const DashboardTile& tile : stored.first().Tiles)
            ids.append(tile.EntityId);
        return ids;
    }

    // The point over a tile, in its grid viewport's coordinates.
    QPoint PointOn(int index, Half half) const
    {
        const TileView* tile = View()->ContainerAt(index);
        const QRect area(tile->mapTo(View()->viewport(), QPoint(0, 0)), tile->size());
        // For a tile 180 wide at x 0, right() is 179, so Left gives 45, Right gives 134 and Beside
        // gives 269. The quarter points keep clear of the middle, where the choice of half would
        // turn on a single pixel.
        const int x = half == Half::Left ? area.left() + area.width() / 4
                      : half == Half::Right ? area.right() - area.width() / 4
                                            : area.right() + area.width() / 2;
        return QPoint(x, area.center().y());
    }

    // A press and move on the tile by mouse: the grid starts a real drag of it.
    void PressAndMove(int index) const
    {
        // The move of 30 by 10 is 40 in Manhattan length, well past Qt's default start distance of
        // 10, so it counts as a drag and not as a click. The release leaves no button pressed for
        // the next step.
        const QPoint start = PointOn(index, Half::Left);
        QTest::mousePress(View()->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(View()->viewport(), start + QPoint(30, 10));
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, start + QPoint(30, 10));
    }

    // What the platform delivers while a drag crosses the grid and ends on `point`; the offscreen
    // platform ends every drag at once, so the test plays that part. Gives whether it was taken.
    bool DeliverDrop(QPoint point, QMimeData& data) const
    {
        // Drop events start out ignored, so an accepted one means a handler took it. They go to
        // the viewport, which is where a scroll area receives them, and sendEvent returns after
        // handling, so data on the caller's stack lives long enough.
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View()->viewport(), &enter);
        QDropEvent drop(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View()->viewport(), &drop);
        // Both must be taken: a real platform delivers no drop where the enter was refused.
        return enter.isAccepted() && drop.isAccepted();
    }

    // Joins the two halves of a drag. False means either that the page did not remember the
    // pressed tile or that the drop was refused. Both indexes refer to the order before the move.
    bool DragTile(int from, int onto, Half half) const
    {
        // Kept before the press so the page's remembered tile can be compared by identity; entity
        // ids would not do, as one entity may fill several tiles.
        const TileCollection::Item dragged = Tiles()->At(from);
        PressAndMove(from);
        if (page->DraggedTile() != dragged)
            return false;
        QMimeData data;
        // The editor writes the payload itself, so the test does not depend on its format.
        page->Editor().WriteDragData(data, *dragged);
        return DeliverDrop(PointOn(onto, half), data);
    }

    // A whole edit as a user makes it: add through the picker, resize, move, edit.
    void ShapeTheDashboard()
    {
        // Runs inside a helper, so a failed check here ends only this function; the calling test
        // goes on with its own checks. The steps depend on each other, since the indexes follow
        // from the order left by the previous step.
        Click("DashEditButton");
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan", "+"}));
        ClickTileButton(2, "AddTileButton");
        QVERIFY(PageFixture::PickEntity("climate.hall"));
        QTRY_COMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan", "climate.hall", "+"}));

        // The new tile took index 2 and pushed the add tile to 3. It starts at Medium, so one
        // press gives Wide, which spans 4 cells across and 2 down.
        ClickTileButton(2, "TileResizeButton");
        QCOMPARE(Tiles()->At(2)->Size(), TileSize::Wide);
        QCOMPARE(View()->Panel()->SpansOf(View()->ContainerAt(2)), QSize(4, 2));

        // Dropping on the left half of tile 0 puts the dragged tile before it, so climate.hall
        // becomes index 0 and the other two shift right by one.
        QVERIFY(DragTile(2, 0, Half::Left));
        QCOMPARE(Shown(), (QStringList{"climate.hall", "light.kitchen", "switch.fan", "+"}));

        ClickTileButton(0, "TileEditButton");
        // QPointer turns null once the dialog is destroyed, which is how the later waits notice
        // that this editor has gone.
        QPointer<QWidget> editor = PageFixture::WaitForDialog("TileEditorDialog");
        QVERIFY(editor);
        editor->findChild<QLineEdit*>("NameBox")->setText(QStringLiteral("Hall heat"));
        editor->findChild<ToggleSwitch*>("RotateToggle")->click();
        editor->findChild<ToggleSwitch*>("ColorsToggle")->click();
        // climate.hall has the modes heat and off, in that order, so the first colour box belongs
        // to heat. The box for off is left alone to show that its default is stored too.
        auto* heat = editor->findChildren<QComboBox*>("ColorBox").first();
        heat->setCurrentIndex(heat->findText(QStringLiteral("Green")));
        QTest::mouseClick(editor->findChild<QPushButton*>("ChangeIconButton"), Qt::LeftButton);
        QWidget* icons = PageFixture::WaitForDialog("MdiIconPicker");
        QVERIFY(icons);
        auto* grid = icons->findChild<IconGrid*>("IconGrid");
        // The name is read from the grid rather than written into the test, so the check after
        // saving does not depend on which icon comes first.
        m_pickedIcon = IconGrid::IconOf(grid->item(0)).Name;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0)).center());
        // Picking an icon closes this editor and a new one opens. The name, toggles and colour set
        // in the first must survive into the second, because Save is pressed only there.
        QTRY_VERIFY(!editor);
        editor = PageFixture::WaitForDialog("TileEditorDialog");
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QTRY_VERIFY(!editor);
        // Retried because the tile may be updated after the dialog has already gone.
        QTRY_COMPARE(Tiles()->At(0)->Title(), QStringLiteral("Hall heat"));

        // After the move index 2 is switch.fan. Changing its entity again swaps one editor for
        // another, and the replacement keeps the tile's place in the order.
        ClickTileButton(2, "TileEditButton");
        editor = PageFixture::WaitForDialog("TileEditorDialog");
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>("ChangeEntityButton"), Qt::LeftButton);
        QVERIFY(PageFixture::PickEntity("sensor.door"));
        QTRY_VERIFY(!editor);
        editor = PageFixture::WaitForDialog("TileEditorDialog");
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QTRY_COMPARE(Shown(), (QStringList{"climate.hall", "light.kitchen", "sensor.door", "+"}));
    }

    // Set while ShapeTheDashboard runs and read after the page has been reopened, to check that
    // the chosen icon was stored.
    QString m_pickedIcon;

private slots:
    // Runs before each test and each data row. The entities go both to the local store and to the
    // fake server, so a refresh finds the same states that the page could load at the start.
    void init()
    {
        fixture.SetUp();
        for (const auto& [id, state, name] : {std::tuple{"light.kitchen", "on", "Kitchen"},
                                              std::tuple{"switch.fan", "off", "Fan"},
                                              std::tuple{"sensor.door", "closed", "Door"},
                                              std::tuple{"light.porch", "off", "Porch"}}) {
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, state, {{"friendly_name", name}}));
            entities.UpsertEntity(PageFixture::CachedRecord(id, state, name));
        }
        // The climate entity is written apart because its hvac_modes list must be present in both
        // places; the colour choices in the tile editor are tested with those two modes.
        EntityRecord hall = PageFixture::CachedRecord("climate.hall", "heat", "Hall");
        hall.AttributesJson = QStringLiteral(R"({"friendly_name":"Hall","hvac_modes":["heat","off"]})");
        entities.UpsertEntity(hall);
        fixture.Server->SetState(FakeHomeAssistant::MakeState("climate.hall", "heat",
                                                              {{"friendly_name", "Hall"}, {"hvac_modes", QJsonArray{"heat", "off"}}}));
    }

    void cleanup()
    {
        // A check that fails midway can leave a dialog open, so it is closed before the fixture
        // and its page go away.
        if (QWidget* modal = PageFixture::ShownDialog())
            modal->close();
        fixture.TearDown();
    }

    // Each row runs the full edit again from a fresh init, so the cancel case cannot see what
    // apply stored.
    void TheWholeEditIsStoredByApplyAndDroppedByCancel_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("apply") << Ending::Apply;
        QTest::newRow("cancel") << Ending::Cancel;
    }
    void TheWholeEditIsStoredByApplyAndDroppedByCancel()
    {
        QFETCH(Ending, ending);
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        // Taken before the page starts, so the comparison after Cancel covers the complete
        // dashboards and not just the tile order.
        const QList<Dashboard> before = dashboards.LoadDashboards();
        StartPage();
        ShapeTheDashboard();

        if (ending == Ending::Cancel) {
            Click("DashCancelButton");
            QCOMPARE(dashboards.LoadDashboards(), before);
            QCOMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan"}));
            QVERIFY(!Tiles()->At(0)->IsEditing());
            return;
        }
        Click("DashApplyButton");
        QVERIFY(!page->IsEditing());
        QCOMPARE(Shown(), (QStringList{"climate.hall", "light.kitchen", "sensor.door"}));

        // The old page is destroyed so that the new one must build its tiles from the store;
        // otherwise values left in memory could hide something that was not saved.
        fixture.Page.reset();
        StartPage();
        QCOMPARE(Shown(), (QStringList{"climate.hall", "light.kitchen", "sensor.door"}));
        const QList<DashboardTile> saved = page->CurrentDashboard()->Tiles;
        QCOMPARE(saved[0].CustomName, QStringLiteral("Hall heat"));
        QCOMPARE(saved[0].CustomIcon, m_pickedIcon);
        QCOMPARE(saved[0].Size, int(TileSize::Wide));
        QVERIFY(saved[0].Animate);
        // Green was chosen for heat only. The entry for off shows that untouched modes are written
        // as well, in the order of hvac_modes.
        QCOMPARE(saved[0].IconColors, QStringLiteral("heat=#FF4CAF50;off=#FFFFC107"));
        // A tile that was moved but never edited must keep its defaults in all six fields: no
        // custom name, icon or colours, size Medium and no animation.
        QCOMPARE(saved[1], (DashboardTile{"light.kitchen", std::nullopt, std::nullopt, int(TileSize::Medium), false, std::nullopt}));
        QCOMPARE(saved[2].EntityId, QStringLiteral("sensor.door"));
        QCOMPARE(Tiles()->At(0)->Title(), QStringLiteral("Hall heat"));
        QCOMPARE(View()->Panel()->SpansOf(View()->ContainerAt(0)), QSize(4, 2));
    }

    // Checks the controls before, during and after editing. A dashboard starts with two columns,
    // and each press of the columns button goes on to the next of 2, 3, 1 and back to 2.
    void EditModeShowsItsButtonsAndTheLayoutPicture()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen"});
        StartPage();
        QVERIFY(Find("DashEditButton")->isVisible());
        for (const char* name : {"DashRenameButton", "DashColumnsButton", "DashApplyButton", "DashCancelButton"})
            QVERIFY2(!Find(name)->isVisible(), name);
        QVERIFY(!Find<QLabel>("LayoutOverlay")->isVisible());
        QVERIFY(!View()->CanDragItems());

        Click("DashEditButton");
        QVERIFY(!Find("DashEditButton")->isVisible());
        for (const char* name : {"DashRenameButton", "DashColumnsButton", "DashApplyButton", "DashCancelButton"})
            QVERIFY2(Find(name)->isVisible(), name);
        auto* overlay = Find<QLabel>("LayoutOverlay");
        QVERIFY(overlay->isVisible());
        QVERIFY(!overlay->pixmap().isNull());
        QCOMPARE(overlay->property("picture").toString(), QStringLiteral("display_quarters"));
        QVERIFY(View()->CanDragItems() && View()->AllowDrop());
        QVERIFY(Tiles()->At(0)->IsEditing());
        // Index 1 is the add tile. It takes no part in editing, so its edit buttons may be absent
        // altogether or merely hidden.
        QVERIFY(!Tiles()->At(1)->IsEditing());
        const QWidget* addTileButtons = View()->ContainerAt(1)->findChild<QWidget*>("TileEditButtons");
        QVERIFY(!addTileButtons || !addTileButtons->isVisible());
        // A tap in edit mode opens no entity dialog.
        QTest::mouseClick(View()->ContainerAt(0), Qt::LeftButton);
        // The absence of a dialog can't be waited for, so the event loop runs for a while to give
        // a wrongly opened one time to appear.
        QTest::qWait(100);
        QVERIFY(!PageFixture::ShownDialog());

        for (const auto& [columns, picture] : {std::pair{3, "display_niners"}, std::pair{1, "display_fullsize"},
                                               std::pair{2, "display_quarters"}}) {
            Click("DashColumnsButton");
            QCOMPARE(overlay->property("picture").toString(), QString::fromLatin1(picture));
            QVERIFY(!overlay->pixmap().isNull());
            QCOMPARE(dashboards.LoadDashboards().first().Columns, columns);
            // The panel counts in cells, two to a dashboard column, so three columns give 6 cells
            // and one column gives 2.
            QCOMPARE(View()->Panel()->MaximumColumns(), 2 * columns);
        }
        // The loop ended on 2 columns, so this press makes it 3, a value that differs from the one
        // the dashboard had when editing began.
        Click("DashColumnsButton");
        Click("DashCancelButton");
        // The column count is stored at once; Cancel does not undo it.
        QCOMPARE(dashboards.LoadDashboards().first().Columns, 3);
        QCOMPARE(page->Dashboards().first().Columns, 3);
        QVERIFY(!Find<QLabel>("LayoutOverlay")->isVisible());
        QCOMPARE(Shown(), QStringList{"light.kitchen"});
    }

    // One column holds at most 10 tiles, the add tile included. With 10 real tiles there is no
    // place for it; the first delete leaves 9 real plus the add tile, still 10, and the second
    // leaves 8 plus the add tile, so the last real index is 7.
    void TheAddTileLeavesAtTheLimitAndComesBack()
    {
        QStringList ten;
        // Two entities alternate to fill ten places, which also shows that an entity may appear on
        // a dashboard more than once.
        for (int index = 0; index < 10; ++index)
            ten.append(index % 2 ? "switch.fan" : "light.kitchen");
        const Dashboard created = dashboards.CreateDashboard(QString(), QStringLiteral("Full"), ten);
        dashboards.SetColumns(created.Id, 1);
        StartPage();
        Click("DashEditButton");
        QCOMPARE(Tiles()->Size(), 10);
        QCOMPARE(page->CountRealTiles(), 10);
        ClickTileButton(3, "TileDeleteButton");
        QCOMPARE(Tiles()->Size(), 10);
        QVERIFY(Tiles()->At(9)->IsAddTile());
        ClickTileButton(0, "TileDeleteButton");
        QCOMPARE(Tiles()->Size(), 9);
        QVERIFY(Tiles()->At(8)->IsAddTile());
        QCOMPARE(MainPage::LastRealTileIndex(Tiles()), 7);
    }

    // A full single column shows no add tile. The press takes the count from 1 to 2 columns, which
    // raises the limit, so the add tile appears as an eleventh item without any tile being
    // deleted.
    void MoreColumnsMakeRoomForTheAddTile()
    {
        QStringList ten(10, QStringLiteral("light.kitchen"));
        const Dashboard created = dashboards.CreateDashboard(QString(), QStringLiteral("Full"), ten);
        dashboards.SetColumns(created.Id, 1);
        StartPage();
        Click("DashEditButton");
        QVERIFY(!Tiles()->At(9)->IsAddTile());
        Click("DashColumnsButton");
        QCOMPARE(Tiles()->Size(), 11);
        QVERIFY(Tiles()->At(10)->IsAddTile());
    }

    // A tile starts at Medium and the order is Medium, Wide, Small, Medium. On one column Wide is
    // left out, so the tile alternates between Small and Medium.
    void ResizingCyclesThroughTheSizesTheColumnsAllow_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<TileSize>>("sizes");
        QTest::newRow("one column") << 1 << QList<TileSize>{TileSize::Small, TileSize::Medium, TileSize::Small};
        QTest::newRow("two columns") << 2
                                     << QList<TileSize>{TileSize::Wide, TileSize::Small, TileSize::Medium, TileSize::Wide};
        QTest::newRow("three columns") << 3 << QList<TileSize>{TileSize::Wide, TileSize::Small, TileSize::Medium};
    }
    void ResizingCyclesThroughTheSizesTheColumnsAllow()
    {
        QFETCH(int, columns);
        QFETCH(QList<TileSize>, sizes);
        const Dashboard created = dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen"});
        dashboards.SetColumns(created.Id, columns);
        StartPage();
        Click("DashEditButton");
        // The panel's spans are compared at every step, so a size that changes in the model but
        // not in the layout fails.
        for (const TileSize size : sizes) {
            ClickTileButton(0, "TileResizeButton");
            QCOMPARE(Tiles()->At(0)->Size(), size);
            const QSize spans = View()->Panel()->SpansOf(View()->ContainerAt(0));
            QCOMPARE(spans, QSize(Tiles()->At(0)->CellColumnSpan(), Tiles()->At(0)->CellRowSpan()));
        }
    }

    // The resize button won't give Wide on one column, but a tile can already be Wide when the
    // columns shrink. It keeps that size, and the layout must fit its 4 cells into a row of 2.
    void AWideTileOnOneColumnStaysOnTheGrid()
    {
        const Dashboard created = dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        StartPage();
        Click("DashEditButton");
        ClickTileButton(0, "TileResizeButton");
        QCOMPARE(Tiles()->At(0)->Size(), TileSize::Wide);
        // Two presses take the default 2 columns to 3 and then to 1.
        Click("DashColumnsButton");
        Click("DashColumnsButton");
        QCOMPARE(page->CurrentDashboard()->Columns, 1);
        QCOMPARE(Tiles()->At(0)->Size(), TileSize::Wide);
        // Retried because the layout may settle only after events have run, and a tile of no size
        // would make the check below meaningless.
        QTRY_VERIFY(View()->ContainerAt(0)->width() > 0);
        const QRect shown(View()->ContainerAt(0)->mapTo(View()->viewport(), QPoint(0, 0)), View()->ContainerAt(0)->size());
        QVERIFY2(View()->viewport()->rect().contains(shown), "the wide tile reaches past the row");
    }

    // Removing the dragged tile shifts the ones after it. A is 0 and C is 2: the right half of C
    // means slot 3, which becomes 2 once A is gone, giving B C A D; the left half means slot 2,
    // which becomes 1. D moves backwards onto B, so its slot 1 needs no shift. The add tile, empty
    // space and the dragged tile itself all send A to the end, before the add tile.
    void MovesFollowTheHalfOfTheTileDroppedOn_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<Half>("half");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("A on the right of C") << 0 << 2 << Half::Right << QStringList{"B", "C", "A", "D", "+"};
        QTest::newRow("A on the left of C") << 0 << 2 << Half::Left << QStringList{"B", "A", "C", "D", "+"};
        QTest::newRow("D on the left of B") << 3 << 1 << Half::Left << QStringList{"A", "D", "B", "C", "+"};
        QTest::newRow("A on the add tile") << 0 << 4 << Half::Left << QStringList{"B", "C", "D", "A", "+"};
        QTest::newRow("A on empty space") << 0 << 4 << Half::Beside << QStringList{"B", "C", "D", "A", "+"};
        QTest::newRow("A on itself") << 0 << 0 << Half::Right << QStringList{"B", "C", "D", "A", "+"};
    }
    void MovesFollowTheHalfOfTheTileDroppedOn()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(Half, half);
        QFETCH(QStringList, expected);
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"),
                                   {"light.kitchen", "switch.fan", "sensor.door", "light.porch"});
        StartPage();
        Click("DashEditButton");
        QVERIFY(DragTile(from, onto, half));
        // Ids are turned into letters so the expected orders read easily; an id outside the table
        // would become an empty string and fail the comparison.
        QStringList letters;
        const QHash<QString, QString> letter{{"light.kitchen", "A"}, {"switch.fan", "B"}, {"sensor.door", "C"},
                                             {"light.porch", "D"}, {"+", "+"}};
        for (const QString& id : Shown())
            letters.append(letter.value(id));
        QCOMPARE(letters, expected);
        // A finished drop must clear the remembered tile, or a later drop could be taken for part
        // of this drag.
        QVERIFY(!page->DraggedTile());
    }

    // Only the start of the drag is checked, by the tile the page remembers; no drop is delivered,
    // so the order stays as it was.
    void AFingerStartsADragToo()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        StartPage();
        Click("DashEditButton");
        QPointingDevice* finger = QTest::createTouchDevice();
        // The touch events are sent to the page, so the point is converted from viewport to page
        // coordinates.
        const QPoint start = View()->viewport()->mapTo(page, PointOn(1, Half::Left));
        QTest::touchEvent(page, finger).press(0, start);
        QTest::touchEvent(page, finger).move(0, start + QPoint(20, 20));
        QTest::touchEvent(page, finger).move(0, start + QPoint(40, 30));
        QTest::touchEvent(page, finger).release(0, start + QPoint(40, 30));
        QCOMPARE(page->DraggedTile(), Tiles()->At(1));
    }

    // The cases build on each other: the same page goes from normal mode to edit mode and back,
    // and the payload made for the second refusal is used again for the late drop.
    void DragsAreRefusedOutsideEditModeFromOutsideAndOnTheAddTile()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        StartPage();
        PressAndMove(0);
        QVERIFY(!page->DraggedTile());

        Click("DashEditButton");
        // The handler is called directly, since it must refuse the add tile and an empty drag by
        // itself, whatever the grid would let through.
        TileDragStarting onAddTile;
        onAddTile.Items = {Tiles()->At(2)};
        page->TilesView_DragItemsStarting(onAddTile);
        QVERIFY(onAddTile.Cancel);
        TileDragStarting nothing;
        page->TilesView_DragItemsStarting(nothing);
        QVERIFY(nothing.Cancel);

        // Our own kind of data, but no drag of this page started it.
        QMimeData stale;
        page->Editor().WriteDragData(stale, *Tiles()->At(0));
        QVERIFY(!DeliverDrop(PointOn(1, Half::Right), stale));
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan", "+"}));

        // Text dragged in from another program, while a drag of this page is remembered.
        PressAndMove(0);
        // Makes sure a tile is remembered, so the refusal below can come only from the foreign
        // data and not from a missing drag.
        QVERIFY(page->DraggedTile());
        QMimeData foreign;
        foreign.setText(QStringLiteral("switch.fan"));
        QVERIFY(!DeliverDrop(PointOn(1, Half::Right), foreign));
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan", "+"}));

        // A drop after edit mode has ended moves nothing but forgets the dragged tile.
        Click("DashCancelButton");
        QDropEvent late(PointOn(1, Half::Right), Qt::MoveAction, &stale, Qt::LeftButton, Qt::NoModifier);
        // Called directly because the view accepts no drops outside edit mode, so an event sent
        // through it would not test the handler.
        page->TilesView_Drop(View(), &late);
        QVERIFY(!page->DraggedTile());
        QVERIFY(!late.isAccepted());
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "switch.fan"}));
    }

    // Covers the empty and null inputs. With no real tile the last index is -1, both for an empty
    // collection and for one holding just the add tile. The drop index is 0 without a collection,
    // and without a view it is the place after the last real tile, here 1, where the add tile
    // stands.
    void PlainFunctionsOfTheDrop()
    {
        QCOMPARE(MainPage::LastRealTileIndex(nullptr), -1);
        TileCollection tiles;
        QCOMPARE(MainPage::LastRealTileIndex(&tiles), -1);
        tiles.Append(MainPage::CreateAddTile());
        QCOMPARE(MainPage::LastRealTileIndex(&tiles), -1);
        // A default tile view model has no entity but still counts as a real tile here; what sets
        // the add tile apart is its own flag.
        tiles.Insert(0, std::make_shared<TileViewModel>());
        QCOMPARE(MainPage::LastRealTileIndex(&tiles), 0);
        QVERIFY(tiles.At(1)->IsAddTile());
        QCOMPARE(tiles.At(1)->Glyph(), QString(QChar(0xE710)));
        QCOMPARE(tiles.At(1)->Size(), TileSize::Medium);
        QCOMPARE(DashboardEditor::GetDropIndex(nullptr, nullptr, QPointF(), nullptr), 0);
        QCOMPARE(DashboardEditor::GetDropIndex(&tiles, nullptr, QPointF(), nullptr), 1);
        QVERIFY(!MainPage::FindTileAt(nullptr, QPointF()));
    }

    // The third dashboard has no name, so its title comes from its position as Dash 3. The prompt
    // offers that title, and accepting it unchanged stores it as a real name.
    void RenamingOffersTheTitleAndIsKeptByCancel()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("One"), {});
        dashboards.CreateDashboard(QString(), QStringLiteral("Two"), {});
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen"});
        StartPage();
        // Dashboard buttons start at index 1 in the navigation bar, so index 3 selects the third
        // dashboard.
        QTest::mouseClick(page->findChild<QWidget*>("NavBar")->findChildren<QPushButton*>()[3], Qt::LeftButton);
        QCOMPARE(Find<QLabel>("DashboardTitleText")->text(), QStringLiteral("Dash 3"));
        Click("DashEditButton");
        Click("DashRenameButton");
        QWidget* prompt = PageFixture::WaitForDialog("TextInputDialog");
        QVERIFY(prompt);
        QCOMPARE(prompt->windowTitle(), QStringLiteral("Rename dashboard"));
        QCOMPARE(prompt->findChild<QLineEdit*>("TextInputBox")->text(), QStringLiteral("Dash 3"));
        QCOMPARE(prompt->findChild<QPushButton*>("PrimaryButton")->text(), QStringLiteral("Rename"));
        QTest::mouseClick(prompt->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);
        QTRY_COMPARE(dashboards.LoadDashboards()[2].Name, QStringLiteral("Dash 3"));
        Click("DashRenameButton");
        prompt = PageFixture::WaitForDialog("TextInputDialog");
        prompt->findChild<QLineEdit*>("TextInputBox")->setText(QStringLiteral("Garage"));
        QTest::mouseClick(prompt->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);
        QTRY_COMPARE(Find<QLabel>("DashboardTitleText")->text(), QStringLiteral("Garage"));
        // Like the column count, a name is stored at once. Cancel must leave it in the store, in
        // the page's list and on the navigation button.
        Click("DashCancelButton");
        QCOMPARE(dashboards.LoadDashboards()[2].Name, QStringLiteral("Garage"));
        QCOMPARE(page->Dashboards()[2].Title, QStringLiteral("Garage"));
        QCOMPARE(page->findChild<QWidget*>("NavBar")->findChildren<QPushButton*>()[3]->accessibleName(),
                 QStringLiteral("Garage"));
    }

    // The tiles go from kitchen, empty, fan, + to empty, fan, + after the delete. Apply then drops
    // the tile without an entity and the add tile, from the screen as well as from the store.
    void ApplySavesOnlyRealTilesInTheOrderShown()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        StartPage();
        Click("DashEditButton");
        // A tile that lost its entity is not stored.
        Tiles()->Insert(1, std::make_shared<TileViewModel>());
        ClickTileButton(0, "TileDeleteButton");
        Click("DashApplyButton");
        QCOMPARE(Stored(), QStringList{"switch.fan"});
        QCOMPARE(Shown(), QStringList{"switch.fan"});
        QCOMPARE(page->Dashboards().first().Tiles, dashboards.LoadDashboards().first().Tiles);
    }

    // The trigger makes any insert into the tile table fail. The old rows must still be there
    // afterwards, so clearing and rewriting a dashboard's tiles has to succeed or fail as one, and
    // the unsaved edit stays on screen for another try.
    void AFailedApplyStaysInEditMode()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        StartPage();
        Click("DashEditButton");
        ClickTileButton(0, "TileDeleteButton");
        dashboards.Open().Execute(QStringLiteral(
            "CREATE TRIGGER full BEFORE INSERT ON dashboard_tiles BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        Click("DashApplyButton");
        QVERIFY(page->IsEditing());
        QCOMPARE(Shown(), (QStringList{"switch.fan", "+"}));
        QVERIFY(Find<QLabel>("DashboardStatusText")->text().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(Stored(), (QStringList{"light.kitchen", "switch.fan"}));
    }

    // Button 1 is the dashboard being edited and button 2 the other one; choosing either ends the
    // edit without saving.
    void SelectingAnyDashboardLeavesEditModeWithItsSavedTiles_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("the same one") << 1;
        QTest::newRow("another one") << 2;
    }
    void SelectingAnyDashboardLeavesEditModeWithItsSavedTiles()
    {
        QFETCH(int, button);
        const Dashboard edited = dashboards.CreateDashboard(QString(), QStringLiteral("A"), {"light.kitchen", "switch.fan"});
        dashboards.CreateDashboard(QString(), QStringLiteral("B"), {"sensor.door"});
        StartPage();
        Click("DashEditButton");
        ClickTileButton(0, "TileDeleteButton");
        // Kept because View() may return another dashboard's view after the click, while the
        // checks concern the one that was edited.
        TileGridView* editedView = View();
        QTest::mouseClick(page->findChild<QWidget*>("NavBar")->findChildren<QPushButton*>()[button], Qt::LeftButton);
        QVERIFY(!page->IsEditing());
        QVERIFY(Find("DashEditButton")->isVisible());
        QVERIFY(!editedView->CanDragItems() && !editedView->AllowDrop());
        // Looked up by id for the same reason. Two tiles mean that the deleted one is back and the
        // add tile is gone.
        TileCollection* tiles = page->TilesOf(edited.Id);
        QCOMPARE(tiles->Size(), 2);
        for (const TileCollection::Item& tile : tiles->Items())
            QVERIFY(!tile->IsEditing() && !tile->IsAddTile());
        QCOMPARE(tiles->At(1)->EntityId(), QStringLiteral("switch.fan"));
    }

    // The cached light is on while the scripted reply says off, so the text turning to Off proves
    // that a refresh reached the tile. It must update that tile without bringing back the deleted
    // fan or dropping the added door.
    void ARefreshDuringEditModeKeepsTheEdits()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen", "switch.fan"});
        fixture.Server->Script("GET", "/api/states/light.kitchen",
                               {ScriptedReply{200, QJsonDocument(FakeHomeAssistant::MakeState("light.kitchen", "off")).toJson(QJsonDocument::Compact), "application/json", 600}});
        StartPage();
        Click("DashEditButton");
        ClickTileButton(1, "TileDeleteButton");
        // Deleting the fan moved the add tile from index 2 to 1, so the same index now means
        // another tile.
        ClickTileButton(1, "AddTileButton");
        QVERIFY(PageFixture::PickEntity("sensor.door"));
        QTRY_COMPARE(Shown(), (QStringList{"light.kitchen", "sensor.door", "+"}));
        QTRY_COMPARE(Tiles()->At(0)->StateText(), QStringLiteral("Off"));
        // More time for late events, so that a rebuild of the list shortly after the state change
        // would show up in the check below.
        QTest::qWait(200);
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "sensor.door", "+"}));
        QVERIFY(Tiles()->At(0)->IsEditing());

        // The refresh that Apply starts only updates the tiles it finds.
        Click("DashApplyButton");
        QTest::qWait(1500);
        QCOMPARE(Shown(), (QStringList{"light.kitchen", "sensor.door"}));
        QCOMPARE(Stored(), (QStringList{"light.kitchen", "sensor.door"}));
    }
};

// Creates the application object and runs the private slots as tests. The moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDashboardEditor)
#include "TestDashboardEditor.moc"
