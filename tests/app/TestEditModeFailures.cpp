/*
 * Checks what the page shows when the tiles cannot be rebuilt on leaving edit mode. Each row
 * starts editing a dashboard of two tiles, deletes the first, breaks the entity cache and then
 * leaves by cancelling, applying or selecting another dashboard. One shared set of checks compares
 * the status text, buttons, tiles and stored dashboard with the mode the row expects. The cache
 * must break after the page has loaded, since loading needs it too.
 */
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "SqliteConnection.h"
#include "TileCollection.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The three ways out of edit mode that the test rows try.
enum class Step { Cancel, ApplyRebuild, SelectOther };

}

// Lets Step travel through the QVariant-based test table to QFETCH.
Q_DECLARE_METATYPE(Step)

// Leaving edit mode rebuilds the tiles from the entity cache; when that read fails the page
// reports it and shows the edit buttons of the mode it is in.
class TestEditModeFailures : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    DashboardStore dashboards;
    MainPage* page = nullptr;

    QPushButton* Find(const char* name) const { return fixture.Find<QPushButton>(QString::fromLatin1(name)); }

    // Reads the tile ids back from the database rather than from the page, so unsaved edits do not
    // show. An unknown id gives an empty list.
    QStringList Stored(qint64 dashboardId) const
    {
        QStringList ids;
        for (const Dashboard& dashboard : dashboards.LoadDashboards()) {
            if (dashboard.Id != dashboardId)
                continue;
            for (const DashboardTile& tile : dashboard.Tiles)
                ids.append(tile.EntityId);
        }
        return ids;
    }

    // Every read of the cache fails from now on; the dashboards' tables still work.
    void BreakEntityCache() const
    {
        // The view takes the table's name but has the single column "domain", so a query for any
        // other column of the entities fails. The dashboards live in other tables and can still be
        // saved.
        dashboards.Open().Execute(
            QStringLiteral("DROP TABLE entities; CREATE VIEW entities AS SELECT 'light' AS domain"));
    }

private slots:
    void init()
    {
        fixture.SetUp();
        EntityStore entities;
        for (const char* id : {"light.kitchen", "switch.fan", "sensor.door"})
            entities.UpsertEntity(PageFixture::CachedRecord(id, "on", id));
    }

    void cleanup() { fixture.TearDown(); }

    void AFailedRebuildLeavesTheChromeOfTheModeItIsIn_data()
    {
        // Apply saves before it rebuilds, so its row expects the deletion in the database and edit
        // mode ended. The other two save nothing: both tiles stay stored and the page keeps
        // editing.
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("cancel") << Step::Cancel << true << QStringList{"light.kitchen", "switch.fan"};
        QTest::newRow("apply saved, its rebuild fails") << Step::ApplyRebuild << false << QStringList{"switch.fan"};
        QTest::newRow("another dashboard selected")
            << Step::SelectOther << true << QStringList{"light.kitchen", "switch.fan"};
    }
    void AFailedRebuildLeavesTheChromeOfTheModeItIsIn()
    {
        QFETCH(Step, step);
        QFETCH(bool, editing);
        QFETCH(QStringList, stored);
        const Dashboard edited = dashboards.CreateDashboard(QString(), QStringLiteral("A"), {"light.kitchen", "switch.fan"});
        dashboards.CreateDashboard(QString(), QStringLiteral("B"), {"sensor.door"});
        fixture.Start(QSize(400, 1000));
        page = fixture.Page.get();
        QVERIFY(QTest::qWaitForWindowExposed(page));

        fixture.Click(Find("DashEditButton"));
        QTest::mouseClick(page->GetCurrentTilesView()->ContainerAt(0)->findChild<QAbstractButton*>("TileDeleteButton"),
                          Qt::LeftButton);
        // The remaining "switch.fan" plus the add tile shown while editing.
        QCOMPARE(page->GetCurrentTiles()->Size(), 2);
        BreakEntityCache();
        switch (step) {
        case Step::Cancel:
            fixture.Click(Find("DashCancelButton"));
            break;
        case Step::ApplyRebuild:
            fixture.Click(Find("DashApplyButton"));
            break;
        case Step::SelectOther:
            // Picks the button by its position in the navigation bar, so adding or reordering
            // buttons there changes what this click does.
            QTest::mouseClick(fixture.Find<QWidget>("NavBar")->findChildren<QPushButton*>()[2], Qt::LeftButton);
            break;
        }

        QVERIFY(fixture.Find<QLabel>("DashboardStatusText")->text().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(page->IsEditing(), editing);
        // Even after a click on another dashboard, the page must stay on the edited one when the
        // rebuild fails.
        QCOMPARE(page->CurrentDashboard()->Id, edited.Id);
        QCOMPARE(Stored(edited.Id), stored);
        QCOMPARE(Find("DashEditButton")->isVisible(), !editing);
        for (const char* name : {"DashRenameButton", "DashColumnsButton", "DashApplyButton", "DashCancelButton"})
            QCOMPARE(Find(name)->isVisible(), editing);
        TileCollection* tiles = page->GetCurrentTiles();
        // While editing, "switch.fan" is followed by the add tile, which makes two; otherwise it
        // stands alone and the last tile is an ordinary one.
        QCOMPARE(tiles->Size(), editing ? 2 : 1);
        QCOMPARE(tiles->At(tiles->Size() - 1)->IsAddTile(), editing);
        // Holds for the cancel row too: the deleted tile is still stored, but the failed rebuild
        // could not bring it back on screen.
        QCOMPARE(tiles->At(0)->EntityId(), QStringLiteral("switch.fan"));
        TileGridView* view = page->GetCurrentTilesView();
        QCOMPARE(view->CanDragItems(), editing);
        // The view may create its tile widgets after the collection has changed, so this waits for
        // the first one.
        QTRY_VERIFY(view->ContainerAt(0));
        auto* deleteButton = view->ContainerAt(0)->findChild<QAbstractButton*>("TileDeleteButton");
        // Outside edit mode the delete button may be either absent or hidden.
        QCOMPARE(deleteButton && deleteButton->isVisible(), editing);
    }
};

QTEST_MAIN(TestEditModeFailures)
#include "TestEditModeFailures.moc"
