/*
 * Checks how MainPage shows, refreshes, seeds, creates and deletes dashboards. init gives each
 * entity the state "cached" in the database and a different one on the server, so the text of a
 * tile tells whether a refresh has reached it. Tests that need their own dashboards write them
 * through the stores before StartPage, because the page picks them up as it starts. With none in
 * the database, the page seeds one called Home, which some tests rely on.
 */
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

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// Dashboards of a page that starts with a saved login and dashboards already in the database.
class TestMainPageDashboards : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    // Works on the same database as the page, so a test can prepare data before the start and read
    // back afterwards what the page has written.
    DashboardStore dashboards;
    EntityStore entities;
    // Borrowed from fixture.Page, which owns the page. It is set by StartPage and is valid only as
    // long as the fixture keeps that page.
    MainPage* page = nullptr;

    void StartPage()
    {
        fixture.Start(QSize(400, 760));
        page = fixture.Page.get();
    }

    // The order is Settings, then the dashboards, then the add button, so dashboard n sits at
    // index n + 1. Fetch the list again after adding or deleting a dashboard, since the bar's
    // buttons change with it.
    QList<QPushButton*> NavButtons() const
    {
        return page->findChild<QWidget*>("NavBar")->findChildren<QPushButton*>();
    }

    // Takes the place in Dashboards(), not the database id. The result is null for a dashboard
    // without tiles in the page, and the index itself is not checked for being in range.
    TileCollection* Tiles(int dashboardIndex) const { return page->TilesOf(page->Dashboards()[dashboardIndex].Id); }

private slots:
    void init()
    {
        fixture.SetUp();
        for (const auto& [id, state, name] : {std::tuple{"light.kitchen", "on", "Kitchen"},
                                              std::tuple{"switch.fan", "off", "Fan"},
                                              std::tuple{"sensor.door", "closed", "Door"}}) {
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, state, {{"friendly_name", name}}));
            // No entity has the state "cached" on the server, so this text can only come from the
            // database.
            entities.UpsertEntity(PageFixture::CachedRecord(id, "cached", name));
        }
    }

    void cleanup() { fixture.TearDown(); }

    void TitlesComeFromTheNameOrThePosition()
    {
        QCOMPARE(MainPage::GetDashboardTitle(std::nullopt), QString());
        Dashboard dashboard;
        dashboard.Position = 4;
        // Positions count from 0 and titles from 1, so position 4 gives "Dash 5".
        QCOMPARE(MainPage::GetDashboardTitle(dashboard), QStringLiteral("Dash 5"));
        dashboard.Name = QString();
        dashboard.Position = 0;
        // A name without text counts as no name, and the position decides again: 0 gives "Dash 1".
        QCOMPARE(MainPage::GetDashboardTitle(dashboard), QStringLiteral("Dash 1"));
        dashboard.Name = QStringLiteral("Upstairs");
        QCOMPARE(MainPage::GetDashboardTitle(dashboard), QStringLiteral("Upstairs"));
    }

    void TheBarHasSettingsEveryDashboardAndAdd()
    {
        dashboards.CreateDashboard(QString(QChar(0xE80F)), QStringLiteral("One"), {"light.kitchen"});
        dashboards.CreateDashboard(QString(), QStringLiteral("Two"), {"switch.fan"});
        dashboards.CreateDashboard(QString(QChar(0xE753)), QStringLiteral("Three"), {});
        StartPage();
        const QList<QPushButton*> buttons = NavButtons();
        // Three dashboards plus the Settings and add buttons.
        QCOMPARE(buttons.size(), 5);
        QCOMPARE(buttons[0]->accessibleName(), QStringLiteral("Settings"));
        QCOMPARE(buttons[1]->accessibleName(), QStringLiteral("One"));
        QCOMPARE(buttons[3]->accessibleName(), QStringLiteral("Three"));
        QCOMPARE(buttons[4]->accessibleName(), QStringLiteral("New dashboard"));
        for (QPushButton* button : buttons)
            QCOMPARE(button->width(), buttons[0]->width());
        QVERIFY(buttons[1]->property("selected").toBool());
        QVERIFY(!buttons[2]->property("selected").toBool());
        // An empty glyph is drawn as the home glyph.
        QCOMPARE(buttons[2]->text(), buttons[1]->text());
        // The third dashboard has a glyph of its own, which shows that the home glyph stands in
        // only where none is stored.
        QVERIFY(buttons[3]->text() != buttons[1]->text());
    }

    void StatusLinesFollowTheViewButConnectErrorsStayOnConnect()
    {
        StartPage();
        QTest::mouseClick(NavButtons()[0], Qt::LeftButton);
        QCOMPARE(page->CurrentViewMode(), MainPage::ViewMode::Settings);
        QVERIFY(page->findChild<QWidget*>("SettingsView")->isVisible());
        QVERIFY(NavButtons()[0]->property("selected").toBool());
        // Called while Settings is shown, yet the text must land in the connect view, with the
        // "Error: " prefix added by the page. The plain status set next goes to the line of the
        // current view.
        page->ShowConnectError(QStringLiteral("This entity is no longer available."));
        QCOMPARE(page->findChild<QLabel*>("ConnectStatusText")->text(),
                 QStringLiteral("Error: This entity is no longer available."));
        page->SetStatus(QStringLiteral("Importing..."));
        QCOMPARE(page->findChild<QLabel*>("SettingsStatusText")->text(), QStringLiteral("Importing..."));
    }

    void TicksDoNothingOutsideTheDashboardView()
    {
        StartPage();
        // No dashboard was created, so the page seeds three tiles and reads each once. Those reads
        // must be in before the list is cleared, or they would be taken for the tick's.
        QTRY_VERIFY(fixture.Server->CountRequests("GET", "/api/states/") >= 3);
        QTest::mouseClick(NavButtons()[0], Qt::LeftButton);
        fixture.Server->ClearRequests();
        page->Timer_Tick();
        QTest::qWait(200);
        QVERIFY(fixture.Server->Requests().isEmpty());
    }

    void SelectingADashboardShowsItsTilesAndRefreshesThem()
    {
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen"});
        dashboards.CreateDashboard(QString(), QString(), {"switch.fan", "sensor.door"});
        StartPage();
        QCOMPARE(page->findChild<QLabel*>("DashboardTitleText")->text(), QStringLiteral("Dash 1"));
        QTRY_COMPARE(Tiles(0)->At(0)->StateText(), QStringLiteral("On"));
        // The wait above proves that the first refresh has delivered, and the hidden dashboard
        // still shows its cached text: only the selected one is refreshed.
        QCOMPARE(Tiles(1)->At(0)->StateText(), QStringLiteral("cached"));

        // Index 2 is the second dashboard, as Settings takes index 0.
        QTest::mouseClick(NavButtons()[2], Qt::LeftButton);
        QCOMPARE(page->findChild<QLabel*>("DashboardTitleText")->text(), QStringLiteral("Dash 2"));
        QTRY_COMPARE(Tiles(1)->At(1)->StateText(), QStringLiteral("closed"));
        QVERIFY(NavButtons()[2]->property("selected").toBool());
    }

    void ARefreshSkipsTilesThatFailAndKeepsUnknownOnes()
    {
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen", "switch.fan", "sensor.door"});
        // Two kinds of failure come before the one tile that works: a server error for the fan and
        // an entity the server no longer knows. The door is last in the tile list, so its new
        // state shows that the earlier failures did not end the refresh.
        fixture.Server->Script("GET", "/api/states/switch.fan", {ScriptedReply::Text(500, "boom")});
        fixture.Server->RemoveState("light.kitchen");
        StartPage();
        QTRY_COMPARE(Tiles(0)->At(2)->StateText(), QStringLiteral("closed"));
        QCOMPARE(Tiles(0)->At(0)->StateText(), QStringLiteral("cached"));
        QCOMPARE(Tiles(0)->At(1)->StateText(), QStringLiteral("cached"));
        QCOMPARE(entities.GetEntity("sensor.door")->State, QStringLiteral("closed"));
    }

    void AFailedTokenRequestChangesNoTile()
    {
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen"});
        fixture.Server->Script("POST", "/auth/token", {ScriptedReply::Json(400, R"({"error":"invalid_grant"})")});
        StartPage();
        // Waits for the token request to arrive, then gives the page 100 ms to handle the refusal.
        // Only after that does the absence of a state read mean anything.
        QTRY_COMPARE(fixture.Server->RequestsTo("POST", "/auth/token").size(), 1);
        QTest::qWait(100);
        QCOMPARE(Tiles(0)->At(0)->StateText(), QStringLiteral("cached"));
        QVERIFY(fixture.Server->RequestsTo("GET", "/api/states/light.kitchen").isEmpty());
        QCOMPARE(page->findChild<QLabel*>("DashboardStatusText")->text(), QString());
    }

    void TilesReplacedWhileTheTokenIsAwaitedAreTheOnesRefreshed()
    {
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen"});
        // The token is issued by the fake server itself, so that the state read following the slow
        // reply is accepted.
        const QJsonObject tokens{{"access_token", fixture.Server->IssueAccessToken()}, {"token_type", "Bearer"},
                                 {"expires_in", 1800}};
        ScriptedReply slowToken = ScriptedReply::Json(200, QJsonDocument(tokens).toJson(QJsonDocument::Compact));
        slowToken.DelayMs = 400;
        fixture.Server->Script("POST", "/auth/token", {slowToken});
        StartPage();
        // A sync puts another tile in place while the first refresh still waits for its token.
        const auto replacement = page->CreateTileViewModel(
            "switch.fan", PageFixture::CachedRecord("switch.fan", "cached", "Fan"), std::nullopt, std::nullopt,
            int(TileSize::Medium), false, std::nullopt);
        // Has to happen while the token reply is held back. The replacement turns "off" only if
        // the refresh takes its tile list after the token has arrived; a list taken earlier would
        // still hold the light.
        MainPage::SyncTileCollection(*Tiles(0), {replacement});
        QTRY_COMPARE(replacement->StateText(), QStringLiteral("off"));
    }

    // One dashboard column is two cells wide, so 2 columns give 4 cells across and 3 give 6. At
    // 400 x 700 the width decides: four cells of 96 take 384 of 400, while six in height take only
    // 576 of 700. At 800 x 400 the height decides: six cells of 64 take 384 of 400, though four
    // across need just 256.
    void CellsAreSquareAndFitSixInTheHeight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cell");
        QTest::addColumn<int>("cellsAcross");
        QTest::newRow("tall") << 400 << 700 << 2 << 96.0 << 4;
        QTest::newRow("wide and low") << 800 << 400 << 2 << 64.0 << 4;
        // Column counts outside the accepted range, here 0 and 7, fall back to 2 and so give the
        // same result as the first row.
        QTest::newRow("columns 0 means 2") << 400 << 700 << 0 << 96.0 << 4;
        QTest::newRow("columns 7 means 2") << 400 << 700 << 7 << 96.0 << 4;
        QTest::newRow("three columns") << 400 << 2000 << 3 << 64.0 << 6;
    }
    void CellsAreSquareAndFitSixInTheHeight()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        QFETCH(double, cell);
        QFETCH(int, cellsAcross);
        const Dashboard created = dashboards.CreateDashboard(QString(), QString(), {});
        // Written past the store's own clamping, as an older or foreign file might hold it.
        dashboards.Open().Execute(QStringLiteral("UPDATE dashboards SET columns = %1 WHERE id = %2").arg(columns).arg(created.Id));
        StartPage();
        TileGridView* view = page->GetCurrentTilesView();
        view->resize(width, height);
        // Called directly after the resize, so the check does not depend on when a layout pass
        // happens.
        page->SizeTiles(view);
        QCOMPARE(view->Panel()->CellSize(), cell);
        QCOMPARE(view->Panel()->MaximumColumns(), cellsAcross);
    }

    void TilesThatScrollKeepTheRightPaddingBesideTheScrollBar()
    {
        // One entity may fill many tiles. Fourteen of them are meant to be more than the view can
        // show at once, so that the scroll bar appears.
        dashboards.CreateDashboard(QString(), QString(), QStringList(14, QStringLiteral("light.kitchen")));
        StartPage();
        // Tall enough that the width, not the height, decides the cells.
        page->resize(400, 900);
        TileGridView* view = page->GetCurrentTilesView();
        QTRY_VERIFY(view->verticalScrollBar()->isVisible());
        // A tile spans two cells less 6 pixels, so a cell of 90 would give 174. The wait is needed
        // because the scroll bar takes some of the width and the cells are sized again after it
        // appears.
        QTRY_COMPARE(view->ContainerAt(0)->width(), int(2 * view->Panel()->CellSize()) - 6);
        const int rightEdge = view->viewport()->width() - view->Padding().right();
        for (int index = 0; index < 14; ++index) {
            TileView* tile = view->ContainerAt(index);
            // Tile positions are relative to their parent, so the right edge is mapped to the
            // viewport before it is compared with the padding.
            QVERIFY(tile->mapTo(view->viewport(), QPoint(tile->width(), 0)).x() <= rightEdge);
        }
    }

    void SizingBeforeMeasurementChangesNothing()
    {
        StartPage();
        TileGridView* view = page->CreateTilesView();
        const double before = view->Panel()->CellSize();
        // A view without a size, as before its first layout, has nothing to divide into cells, so
        // the previous cell size must stay.
        view->resize(0, 0);
        page->SizeTiles(view);
        QCOMPARE(view->Panel()->CellSize(), before);
        delete view;
    }

    void SeedTilesRepeatWhatTheCacheHas()
    {
        // Removes the three records from init, leaving the two below as the only candidates.
        entities.DeleteAll();
        entities.UpsertEntity(PageFixture::CachedRecord("sensor.only", "1", "Only"));
        entities.UpsertEntity(PageFixture::CachedRecord("switch.x", "on", "X"));
        StartPage();
        // The switch is not picked although it is cached, so the one sensor is repeated until
        // three ids are reached. With an empty cache there is nothing to repeat, and the list
        // stays empty.
        QCOMPARE(page->PickSeedEntityIds(3), (QStringList{"sensor.only", "sensor.only", "sensor.only"}));
        entities.DeleteAll();
        QCOMPARE(page->PickSeedEntityIds(3), QStringList());
    }

    void AFirstStartWithALoginSeedsHome()
    {
        StartPage();
        // Checked straight after the start, so the tiles come from the records init has cached and
        // not from a server reply.
        QCOMPARE(page->Dashboards().size(), 1);
        QCOMPARE(page->Dashboards()[0].Name, QStringLiteral("Home"));
        QCOMPARE(page->Dashboards()[0].IconGlyph, QString(QChar(0xE80F)));
        QCOMPARE(page->Dashboards()[0].Tiles.size(), 3);
    }

    void ARecordReachesEveryTileOfItsEntity()
    {
        dashboards.CreateDashboard(QString(), QString(), {"light.kitchen", "switch.fan"});
        dashboards.CreateDashboard(QString(), QString(), {"switch.fan"});
        // Keeps the refresh at start from replacing the "on" applied below with the "off" that the
        // server holds.
        fixture.Server->Script("GET", "/api/states/switch.fan", {ScriptedReply::Json(404, "{}")});
        StartPage();
        EntityRecord fresh = PageFixture::CachedRecord("switch.fan", "on", "Fan");
        page->ApplyEntityToTiles(fresh);
        QCOMPARE(Tiles(0)->At(1)->StateText(), QStringLiteral("on"));
        // The second dashboard is not on screen, yet its tile must follow too, since no refresh
        // reaches it until it is selected.
        QCOMPARE(Tiles(1)->At(0)->StateText(), QStringLiteral("on"));
        QCOMPARE(Tiles(0)->At(0)->Title(), QStringLiteral("Kitchen"));
        // An empty record has to be accepted; the call only needs to return.
        page->ApplyEntityToTiles(std::nullopt);
    }

    void DeletingTheShownDashboardLeavesNoneSelected()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("A"), {"light.kitchen"});
        dashboards.CreateDashboard(QString(), QStringLiteral("B"), {});
        StartPage();
        // The id is taken before the deletion, because there is no current dashboard to ask
        // afterwards.
        const qint64 shown = page->CurrentDashboard()->Id;
        page->DeleteDashboardButton_Click(shown);
        QVERIFY(!page->CurrentDashboard());
        QCOMPARE(page->Dashboards().size(), 1);
        QVERIFY(!page->TilesOf(shown));
        const QList<QPushButton*> buttons = NavButtons();
        // Settings, dashboard B and the add button remain. B is not selected in place of the
        // deleted one, so code that uses CurrentDashboard() must handle an empty result.
        QCOMPARE(buttons.size(), 3);
        for (QPushButton* button : buttons)
            QVERIFY(!button->property("selected").toBool());
    }

    void ANewDashboardTakesTheIconAndTheName()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("A"), {});
        dashboards.CreateDashboard(QString(), QStringLiteral("B"), {});
        StartPage();
        QTest::mouseClick(NavButtons().last(), Qt::LeftButton);

        // Creation runs in two steps, icon first and name second. The click returns while the page
        // is still waiting for an answer, so the test has to wait for each dialog to appear.
        QWidget* picker = PageFixture::WaitForDialog("IconPicker");
        QVERIFY(picker);
        auto* grid = picker->findChild<IconGrid*>("IconGrid");
        // Read before the click, as the picker may be gone once an icon is chosen.
        const QString glyph = IconGrid::IconOf(grid->item(0)).Glyph;
        // Grid items are not widgets, so the click goes to the viewport at the centre of the first
        // item.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0)).center());

        QWidget* prompt = PageFixture::WaitForDialog("TextInputDialog");
        QVERIFY(prompt);
        auto* box = prompt->findChild<QLineEdit*>("TextInputBox");
        // The suggested name follows the position the dashboard will get: two exist, so the new
        // one is the third.
        QCOMPARE(box->text(), QStringLiteral("Dash 3"));
        box->setText(QStringLiteral("Garden"));
        QTest::mouseClick(prompt->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);

        QTRY_COMPARE(page->Dashboards().size(), 3);
        QCOMPARE(page->CurrentDashboard()->Name, QStringLiteral("Garden"));
        QCOMPARE(page->CurrentDashboard()->IconGlyph, glyph);
        // The new dashboard starts with three seeded tiles, like Home on a first start.
        QCOMPARE(page->CurrentDashboard()->Tiles.size(), 3);
        QCOMPARE(NavButtons().size(), 5);
    }

    void ACancelledPromptCreatesNothing()
    {
        dashboards.CreateDashboard(QString(), QStringLiteral("A"), {});
        StartPage();
        QTest::mouseClick(NavButtons().last(), Qt::LeftButton);
        QWidget* picker = PageFixture::WaitForDialog("IconPicker");
        QVERIFY(picker);
        QTest::mouseClick(picker->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        // Gives a wrongly continued creation time to reach the database, which is then read
        // directly instead of asking the page.
        QTest::qWait(100);
        QCOMPARE(dashboards.LoadDashboards().size(), 1);
    }
};

QTEST_MAIN(TestMainPageDashboards)
#include "TestMainPageDashboards.moc"
