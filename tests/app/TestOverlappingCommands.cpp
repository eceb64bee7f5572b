/*
 * Stalls a sign-in, a Sync now, a tile tap or a dashboard refresh halfway, runs a second command
 * over it, then lets the first go on and checks what it leaves behind. A command is stalled either
 * by a fake server that holds one request until `Release`, or by a second SQLite connection that
 * keeps a write transaction open until its `ROLLBACK`. The tests seed the server and the stores
 * before `fixture.Start`, and give the page its scripted file dialogs right after it. A hold must
 * be in place before the click that sends the request, and the test must see that request arrive
 * before it overtakes. The outcome is read from status texts, the view mode, the entity cache, the
 * settings and both servers' request logs.
 */
#include "AppSettings.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "ScriptedFileDialogs.h"
#include "SqliteConnection.h"
#include "TileGridView.h"
#include "TileView.h"
#include "ToggleSwitch.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// The command left waiting. `SyncNow` needs a saved login and is started from the Settings view,
// `SignIn` starts without a login from the Connect view.
enum class Running { SignIn, SyncNow };
// The command that runs over it. `ChangeUrl` is the odd one out: it stays in Settings and keeps
// the refresh token, while the other four end on the Connect view with the token gone.
enum class Overtaker { ImportFromSameServer, ImportFromOtherServer, Forget, Reauthenticate, ChangeUrl };

}

// `QTest::addColumn` and `QFETCH` carry values through Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace that holds the
// enums.
Q_DECLARE_METATYPE(Running)
Q_DECLARE_METATYPE(Overtaker)

// A sign-in or a Sync now still waiting on the server when an import or a Forget runs: what that
// command leaves must hold once the waiting one resumes.
class TestOverlappingCommands : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    // The server that `ImportFromOtherServer` and `ChangeUrl` point to. It is built anew for each
    // test, so whatever its log holds was sent during that test.
    std::unique_ptr<FakeHomeAssistant> other;
    // Shared with the `ScriptedFileDialogs` handed to the page, so a test can still set `Path`
    // shortly before it clicks an import button.
    std::shared_ptr<FileDialogScript> dialogs;

    // A plain `Find(name)` looks for a button; labels, edit boxes and views have to name their
    // type.
    template <typename T = QPushButton>
    T* Find(const QString& name) const { return fixture.Find<T>(name); }
    QString Text(const QString& name) const { return Find<QLabel>(name)->text(); }
    void Click(const QString& name) const { fixture.Click(Find(name)); }

    // A backup of one dashboard with tiles of those entities that names that server.
    QString WriteBackup(const QString& baseUrl, const QStringList& tileEntities = {}) const
    {
        // Without entity ids the array stays empty and the backup holds a dashboard with no tiles.
        QJsonArray tiles;
        for (const QString& entityId : tileEntities)
            tiles.append(QJsonObject{{"entityId", entityId}, {"size", 1}});
        // The `baseUrl` here is what tells an import from the same server from one of another:
        // after the import it is expected in `AppSettings::BaseUrl` and in the `ServerUrlBox`.
        const QJsonObject backup{
            {"version", 1},
            {"server", QJsonObject{{"baseUrl", baseUrl}, {"ignoreCertificateErrors", false}}},
            {"dashboards", QJsonArray{QJsonObject{{"name", "Imported"}, {"columns", 2}, {"tiles", tiles}}}},
        };
        const QString path = fixture.Folders->filePath("backup.json");
        QFile file(path);
        // `QVERIFY` expands to a bare `return`, which a function returning a `QString` cannot use,
        // so a file that won't open ends the run instead.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the backup file");
        // The `QFile` flushes and closes as it leaves scope, so the backup is complete on disk
        // before the caller clicks an import button.
        file.write(QJsonDocument(backup).toJson());
        return path;
    }

    // A failed `QVERIFY` leaves only this helper and marks the test as failed. Tests that come
    // here through `Overtake` therefore ask `QTest::currentTestFailed` afterwards and stop
    // themselves.
    void ConfirmImport() const
    {
        QWidget* dialog = PageFixture::WaitForDialog("ImportConfirmDialog");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);
    }

    // The URL the settings should hold once the command is done: the second server's after an
    // import from it or a URL change, otherwise the unchanged one of the first server.
    QString SavedUrlAfter(Overtaker overtaker, const QString& serverUrl) const
    {
        return overtaker == Overtaker::ImportFromOtherServer || overtaker == Overtaker::ChangeUrl ? other->BaseUrl()
                                                                                                 : serverUrl;
    }

    // The command that begins another sign-in, run from the view shown; an import brings a
    // dashboard with tiles of those entities.
    void Overtake(Overtaker overtaker, const QString& savedUrl, const QStringList& importedTiles = {}) const
    {
        if (overtaker == Overtaker::ImportFromSameServer || overtaker == Overtaker::ImportFromOtherServer) {
            dialogs->Path = WriteBackup(savedUrl, importedTiles);
            // Both views have an import button of their own. The sign-in rows come here from the
            // Connect view, the other callers have gone to Settings first.
            Click(fixture.Page->CurrentViewMode() == MainPage::ViewMode::Connect ? QStringLiteral("ConnectImportButton")
                                                                                 : QStringLiteral("ImportButton"));
            ConfirmImport();
            // An import ends some time after its dialog is confirmed, so its closing text is
            // polled for. The branches below use plain `QCOMPARE`, which requires their text to be
            // there as soon as the click returns.
            QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));
        } else if (overtaker == Overtaker::ChangeUrl) {
            // The edit box is filled between the two clicks: the first starts the change of URL,
            // the second saves what the box then holds.
            Click("ChangeUrlButton");
            Find<QLineEdit>("UrlEditBox")->setText(savedUrl);
            Click("SaveUrlButton");
            QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Server URL saved."));
        } else {
            Click(overtaker == Overtaker::Forget ? "ForgetButton" : "ReauthButton");
            QCOMPARE(Text("ConnectStatusText"), overtaker == Overtaker::Forget
                                                    ? QStringLiteral("Saved login removed.")
                                                    : QStringLiteral("Sign in again to re-authenticate."));
        }
    }

    // The buttons of the navigation bar are told apart by place alone: index 0 is Settings and
    // index 1 the first dashboard. A button put in front of them would mislead both this helper
    // and `ShowFirstDashboard`.
    void ShowSettings() const
    {
        QTest::mouseClick(Find<QWidget>("NavBar")->findChildren<QPushButton*>().first(), Qt::LeftButton);
    }

    // Needs at least one dashboard, as `at(1)` requires a second button in the bar.
    void ShowFirstDashboard() const
    {
        QTest::mouseClick(Find<QWidget>("NavBar")->findChildren<QPushButton*>().at(1), Qt::LeftButton);
    }

    // Back to the first dashboard after an overtaking command: through the navigation bar after a
    // URL change, else by signing in with user name and password to the server the URL box names.
    void BackToTheDashboard(Overtaker overtaker) const
    {
        if (overtaker == Overtaker::ChangeUrl) {
            ShowFirstDashboard();
        } else {
            // The first server's name and password serve for both servers: after an import from
            // the second one this sign-in goes there, so the two fakes have to accept the same
            // pair.
            Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
            Find<QLineEdit>("PasswordInput")->setText(fixture.Server->Password);
            Click("ConnectButton");
        }
        QTRY_VERIFY(Find<QWidget>("DashboardView")->isVisible());
    }

    // The tile view is asked for at each tap and not kept, because an import takes the old
    // dashboard's grid away. The click position is in the tile's own coordinates.
    void TapTile(int index) const
    {
        TileView* tile = fixture.Page->GetCurrentTilesView()->ContainerAt(index);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    }

    // The entity dialogs shown now.
    QList<QDialog*> ShownEntityDialogs() const
    {
        QList<QDialog*> shown;
        // A closed dialog can remain a child of the page until it is deleted, so being found is
        // not enough and visibility decides.
        for (QDialog* dialog : fixture.Page->findChildren<QDialog*>(QStringLiteral("EntityDialog"))) {
            if (dialog->isVisible())
                shown.append(dialog);
        }
        return shown;
    }

private slots:
    // `fixture.SetUp` is left to the tests, since the login it prepares depends on the row.
    void init()
    {
        dialogs = std::make_shared<FileDialogScript>();
        other = std::make_unique<FakeHomeAssistant>();
    }

    // Qt Test runs this after a failed test too. The fixture goes first, so that the second server
    // still stands while the page that may be talking to it is torn down.
    void cleanup()
    {
        fixture.TearDown();
        other.reset();
    }

    // The held request sets the point at which the command waits: `POST /auth/token` stops it
    // before it has an access token, `GET /api/states` with its entities about to arrive.
    void WorkOvertakenWhileWaitingWritesNothing_data()
    {
        QTest::addColumn<Running>("running");
        QTest::addColumn<QByteArray>("heldMethod");
        QTest::addColumn<QString>("heldPath");
        QTest::addColumn<Overtaker>("overtaker");

        // With the same server the saved URL is equal before and after the import, so the resumed
        // command cannot learn from the address that it was overtaken.
        QTest::newRow("sync now fetching, import from the same server")
            << Running::SyncNow << QByteArray("GET") << "/api/states" << Overtaker::ImportFromSameServer;
        QTest::newRow("sync now on its token, import from another server")
            << Running::SyncNow << QByteArray("POST") << "/auth/token" << Overtaker::ImportFromOtherServer;
        QTest::newRow("sign-in fetching, import from the Connect view")
            << Running::SignIn << QByteArray("GET") << "/api/states" << Overtaker::ImportFromSameServer;
        QTest::newRow("sign-in on its token, import from another server")
            << Running::SignIn << QByteArray("POST") << "/auth/token" << Overtaker::ImportFromOtherServer;
        QTest::newRow("sync now fetching, forget")
            << Running::SyncNow << QByteArray("GET") << "/api/states" << Overtaker::Forget;
        QTest::newRow("sync now fetching, re-authenticate")
            << Running::SyncNow << QByteArray("GET") << "/api/states" << Overtaker::Reauthenticate;
        QTest::newRow("sync now on its token, new server URL")
            << Running::SyncNow << QByteArray("POST") << "/auth/token" << Overtaker::ChangeUrl;
    }
    // Parks the first command on a held request, runs the overtaking one to its end and notes the
    // texts and the view it leaves. After the release these must be unchanged, and the stores must
    // hold what the second command alone accounts for.
    void WorkOvertakenWhileWaitingWritesNothing()
    {
        QFETCH(Running, running);
        QFETCH(QByteArray, heldMethod);
        QFETCH(QString, heldPath);
        QFETCH(Overtaker, overtaker);

        fixture.SetUp(running == Running::SyncNow ? PageFixture::Login::Saved : PageFixture::Login::None);
        const QString serverUrl = fixture.Server->BaseUrl();
        // The server offers two entities and the cache holds a third. A late write would make the
        // count 2 or 3, depending on whether the old record went, while the checks at the end
        // expect 0 or 1.
        for (const char* id : {"light.kitchen", "sensor.door"})
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, "on"));
        other->SetState(FakeHomeAssistant::MakeState("switch.elsewhere", "on"));
        EntityStore().UpsertEntity(PageFixture::CachedRecord("sensor.old", "1", "Old"));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {});
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));

        // The command starts and waits on the held request.
        QString runningButton;
        if (running == Running::SyncNow) {
            runningButton = QStringLiteral("SyncNowButton");
            // The start-up refresh has fetched its token; the sync asks for a new one.
            QTRY_VERIFY(fixture.Page->Session()->AccessToken.has_value());
            // The wait before this keeps the start-up's own token request apart from the sync's.
            // Without the reset the sync could use the token it finds, and the rows that hold
            // `POST /auth/token` would have nothing to hold.
            fixture.Page->Session()->AccessToken.reset();
            ShowSettings();
        } else {
            runningButton = QStringLiteral("ConnectButton");
            Find<QLineEdit>("ServerUrlBox")->setText(serverUrl);
            Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
            Find<QLineEdit>("PasswordInput")->setText(fixture.Server->Password);
        }
        // Clearing the log lets the count below start from zero, and holding before the click
        // makes sure the request cannot be answered first.
        fixture.Server->ClearRequests();
        fixture.Server->Hold(heldMethod, heldPath);
        Click(runningButton);
        QTRY_COMPARE(fixture.Server->RequestsTo(heldMethod, heldPath).size(), 1);

        // Another command overtakes it.
        const bool imports = overtaker == Overtaker::ImportFromSameServer || overtaker == Overtaker::ImportFromOtherServer;
        const bool signsOut = overtaker != Overtaker::ChangeUrl;
        const QString savedUrl = SavedUrlAfter(overtaker, serverUrl);
        Overtake(overtaker, savedUrl);
        if (QTest::currentTestFailed())
            return;
        // Taken after the overtaking command and before the release, so a later difference can
        // only come from the resumed one.
        const QString connectLine = Text("ConnectStatusText");
        const QString settingsLine = Text("SettingsStatusText");
        const MainPage::ViewMode view = fixture.Page->CurrentViewMode();
        QCOMPARE(view, signsOut ? MainPage::ViewMode::Connect : MainPage::ViewMode::Settings);

        // The waiting command resumes, ends its busy state and writes nothing.
        fixture.Server->Release(heldMethod, heldPath);
        // `Release` only lets the answer go; the page handles it in the event loop, hence the
        // polling before the checks that follow.
        QTRY_VERIFY(Find(runningButton)->isEnabled());
        QVERIFY(!Find<QProgressBar>(running == Running::SyncNow ? "SettingsProgress" : "ConnectProgress")->isVisible());

        // Holds for the sign-in rows as well: a sign-in that resumes must not store the refresh
        // token it was about to receive.
        QCOMPARE(CredentialStore::ReadRefreshToken().has_value(), !signsOut);
        // An import empties the cache, so 0. The other commands leave the seeded `sensor.old` in
        // place, so 1.
        QCOMPARE(EntityStore().CountAll(), imports ? 0 : 1);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), savedUrl);
        // No row signs in to the second server, so even one request there would mean that the
        // resumed command went on with the new URL.
        QVERIFY(other->Requests().isEmpty());
        QCOMPARE(fixture.Page->CurrentViewMode(), view);
        QCOMPARE(Find<QScrollArea>("ConnectView")->isVisible(), signsOut);
        QVERIFY(!Find<QWidget>("DashboardView")->isVisible());
        QCOMPARE(Find<QWidget>("NavBar")->isVisible(), !signsOut);
        QCOMPARE(Text("ConnectStatusText"), connectLine);
        QCOMPARE(Text("SettingsStatusText"), settingsLine);
        if (imports) {
            // After an import the page has no session, the Connect view already names the backup's
            // server, and the grids of the former dashboards are gone.
            QCOMPARE(fixture.Page->Session(), nullptr);
            QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), savedUrl);
            QVERIFY(Find<QWidget>("TilesHost")->findChildren<TileGridView*>().isEmpty());
        }
    }

    // `ATapAfterAnOvertakenTapOpensAtOnce` calls this for its own data, so a row added here runs
    // in both tests.
    void EntityDialogOvertakenWhileWaitingShowsNothing_data()
    {
        QTest::addColumn<Overtaker>("overtaker");
        QTest::newRow("forget") << Overtaker::Forget;
        QTest::newRow("import from another server") << Overtaker::ImportFromOtherServer;
        QTest::newRow("new server URL") << Overtaker::ChangeUrl;
        QTest::newRow("re-authenticate") << Overtaker::Reauthenticate;
    }
    // A tap first reads the entity's fresh record and then opens its dialog. The read is held
    // while another command takes the login over; once released, it must neither open the dialog,
    // nor update the cache, nor lead to another request.
    void EntityDialogOvertakenWhileWaitingShowsNothing()
    {
        QFETCH(Overtaker, overtaker);
        fixture.SetUp();
        FakeHomeAssistant& server = *fixture.Server;
        server.SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
        // The same id exists on both servers, so a late read or a switch sent to the wrong one
        // would not stop at a missing entity.
        other->SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Other fan"}}));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {"switch.fan"});
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
        // One cached entity means that the start-up refresh has stored the tile's record with the
        // state "off".
        QTRY_COMPARE(EntityStore().CountAll(), 1);

        // The tap waits on the fresh record while the user begins another sign-in.
        server.SetState(FakeHomeAssistant::MakeState("switch.fan", "on", {{"friendly_name", "Fan"}}));
        // The server now says "on" while the cache still says "off", so the cached state shows at
        // the end whether the held read was written.
        server.Hold("GET", "/api/states/switch.fan");
        server.ClearRequests();
        TileView* tile = fixture.Page->GetCurrentTilesView()->ContainerAt(0);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_COMPARE(server.RequestsTo("GET", "/api/states/switch.fan").size(), 1);
        ShowSettings();
        Overtake(overtaker, SavedUrlAfter(overtaker, server.BaseUrl()));
        if (QTest::currentTestFailed())
            return;
        const MainPage::ViewMode view = fixture.Page->CurrentViewMode();

        server.Release("GET", "/api/states/switch.fan");
        // The held request is already in the log, so releasing it adds nothing. Growth beyond this
        // sum is a new request to one of the two servers.
        const qsizetype sent = server.Requests().size() + other->Requests().size();
        // That something does not happen cannot be polled for, so the resumed tap gets a fixed
        // half second to show itself.
        QTest::qWait(500);
        // A dialog that opened anyway would be used: its switch turned, then closed.
        QWidget* dialog = PageFixture::ShownDialog();
        const bool shown = dialog && dialog->objectName() == QStringLiteral("EntityDialog");
        if (shown) {
            QTest::mouseClick(dialog->findChild<ToggleSwitch*>(), Qt::LeftButton);
            QTest::qWait(500);
            QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        }

        // `QCOMPARE` ends the test at its first failure, so a token at the wrong server or a
        // changed cache is reported ahead of the mere fact that a dialog was shown.
        QCOMPARE(server.ForeignTokens(), QStringList());
        QCOMPARE(other->ForeignTokens(), QStringList());
        if (overtaker == Overtaker::ImportFromOtherServer)
            QCOMPARE(EntityStore().CountAll(), 0);
        else
            QCOMPARE(EntityStore().GetEntity("switch.fan")->State, QStringLiteral("off"));
        QCOMPARE(server.Requests().size() + other->Requests().size(), sent);
        QVERIFY(!shown);
        QCOMPARE(fixture.Page->CurrentViewMode(), view);
    }

    // A tap still waiting on the server when another sign-in begins holds the tiles no longer:
    // the first tap under the new sign-in opens its dialog at once, and the old one, when its read
    // ends, neither shows a dialog nor lets go of the new one's hold.
    void ATapAfterAnOvertakenTapOpensAtOnce_data() { EntityDialogOvertakenWhileWaitingShowsNothing_data(); }
    // Only the first tile's record is held, so the second tile's read is answered at once. If its
    // dialog does not come up, the overtaken tap is still blocking the tiles.
    void ATapAfterAnOvertakenTapOpensAtOnce()
    {
        QFETCH(Overtaker, overtaker);
        fixture.SetUp();
        FakeHomeAssistant& server = *fixture.Server;
        // After an import or a URL change the tiles are read from the second server, so both need
        // both entities.
        for (FakeHomeAssistant* peer : {&server, other.get()}) {
            peer->SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
            peer->SetState(FakeHomeAssistant::MakeState("light.desk", "on", {{"friendly_name", "Desk"}}));
        }
        // The imported dashboard gets the same list in the same order, so indexes 0 and 1 stand
        // for the fan and the desk before and after the overtaking.
        const QStringList tiles{"switch.fan", "light.desk"};
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), tiles);
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
        QTRY_COMPARE(EntityStore().CountAll(), 2);

        server.Hold("GET", "/api/states/switch.fan");
        server.ClearRequests();
        TapTile(0);
        QTRY_COMPARE(server.RequestsTo("GET", "/api/states/switch.fan").size(), 1);
        ShowSettings();
        Overtake(overtaker, SavedUrlAfter(overtaker, server.BaseUrl()), tiles);
        if (QTest::currentTestFailed())
            return;
        BackToTheDashboard(overtaker);
        if (QTest::currentTestFailed())
            return;

        TapTile(1);
        QTRY_COMPARE(ShownEntityDialogs().size(), 1);
        QDialog* dialog = ShownEntityDialogs().first();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Desk"));

        server.Release("GET", "/api/states/switch.fan");
        QTest::qWait(500);
        // Called on the page directly, so the tap arrives whatever the open dialog covers. Had the
        // old tap's end let go of the new one's hold, a second dialog would open here.
        fixture.Page->Tile_Tapped(fixture.Page->GetCurrentTiles()->Items().first());
        QTest::qWait(500);
        // Compares pointers, so a dialog that replaced the first one would fail as well as an
        // additional one.
        QCOMPARE(ShownEntityDialogs(), QList<QDialog*>{dialog});
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(ShownEntityDialogs().isEmpty());
    }

    // An import that waits for a sync's save to end overtakes what begins meanwhile too: a
    // dashboard's refresh and a tile tap started from the navigation bar while it waits. After the
    // import no dialog from before it is shown, nothing comes into the emptied cache and nothing
    // is sent with the cleared login.
    void WorkBegunWhileAnImportWaitsIsOvertakenByIt_data()
    {
        QTest::addColumn<bool>("answeredAfterTheImport");
        QTest::newRow("the tap answered while the import waits") << false;
        QTest::newRow("the tap answered after the import") << true;
    }
    // The waits form a chain: the open transaction blocks the sync's save, the import waits for
    // that save, and the refresh and the tap start meanwhile. The `ROLLBACK` then sets the chain
    // going, and the import has to discard both what came before it and what began while it
    // waited.
    void WorkBegunWhileAnImportWaitsIsOvertakenByIt()
    {
        QFETCH(bool, answeredAfterTheImport);
        fixture.SetUp();
        FakeHomeAssistant& server = *fixture.Server;
        server.SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
        server.SetState(FakeHomeAssistant::MakeState("light.desk", "on"));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {"switch.fan"});
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
        QTRY_COMPARE(EntityStore().CountAll(), 1);
        ShowSettings();

        // Another writer holds the database, so the sync's save, and the import after it, wait.
        SqliteConnection writer(EntityStore::DatabasePath());
        // `BEGIN IMMEDIATE` takes SQLite's write lock at once, where a plain `BEGIN` waits for the
        // first write. Nothing is written under it, so the `ROLLBACK` only gives the lock back.
        writer.Execute(QStringLiteral("BEGIN IMMEDIATE"));
        Click("SyncNowButton");
        // The 2 counts the fan and the desk, which is on no dashboard. This text shows that the
        // fetch is over and the save is what waits.
        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Saving 2 entities..."));
        dialogs->Path = WriteBackup(server.BaseUrl());
        Click("ImportButton");
        ConfirmImport();
        QTRY_COMPARE(Text("SettingsStatusText"), QStringLiteral("Importing..."));

        // Meanwhile the user goes to the dashboard, whose refresh starts, and taps its tile. Its
        // record is held until after the import, or gone, so that nothing waits on the database.
        if (answeredAfterTheImport) {
            server.SetState(FakeHomeAssistant::MakeState("switch.fan", "on", {{"friendly_name", "Fan"}}));
            server.Hold("GET", "/api/states/switch.fan");
        } else {
            // The server answers for a missing entity at once, so the tap's dialog opens while the
            // import still waits, and the import has to take it away again.
            server.RemoveState("switch.fan");
        }
        server.ClearRequests();
        ShowFirstDashboard();
        // The first read is the refresh's and the second the tap's. Waiting for each in turn keeps
        // that order certain.
        QTRY_COMPARE(server.RequestsTo("GET", "/api/states/switch.fan").size(), 1);
        TapTile(0);
        QTRY_COMPARE(server.RequestsTo("GET", "/api/states/switch.fan").size(), 2);
        if (!answeredAfterTheImport)
            QTRY_COMPARE(ShownEntityDialogs().size(), 1);
        // Confirms that the import has not got through yet, otherwise the tap would not have begun
        // during its wait.
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Importing..."));

        writer.Execute(QStringLiteral("ROLLBACK"));
        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));
        if (answeredAfterTheImport)
            server.Release("GET", "/api/states/switch.fan");
        QTest::qWait(500);
        // A dialog still shown would be used: its switch turned, then closed.
        const QList<QDialog*> shown = ShownEntityDialogs();
        // The switch would send a `POST` below `/api/services/`, which the count further down
        // would catch.
        for (QDialog* dialog : shown) {
            QTest::mouseClick(dialog->findChild<ToggleSwitch*>(), Qt::LeftButton);
            QTest::qWait(500);
            QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        }

        QCOMPARE(shown, QList<QDialog*>());
        QCOMPARE(EntityStore().CountAll(), 0);
        QCOMPARE(server.CountRequests("POST", "/api/services/"), 0);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Connect);
    }

    // The hold is set before `fixture.Start`, because the refresh it has to catch begins with the
    // start.
    void AnImportEmptiesTheCacheOfARefreshStillWaiting()
    {
        fixture.SetUp();
        fixture.Server->SetState(FakeHomeAssistant::MakeState("light.kitchen", "on"));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {"light.kitchen"});
        // The start-up refresh waits on its tile's state.
        fixture.Server->Hold("GET", "/api/states/light.kitchen");
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
        QTRY_COMPARE(fixture.Server->RequestsTo("GET", "/api/states/light.kitchen").size(), 1);

        ShowSettings();
        dialogs->Path = WriteBackup(fixture.Server->BaseUrl());
        Click("ImportButton");
        ConfirmImport();
        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));

        // The refresh resumes with its record and leaves the emptied cache as the import left it.
        fixture.Server->Release("GET", "/api/states/light.kitchen");
        QTest::qWait(300);
        // The released record would make the count 1 if the refresh still wrote it.
        QCOMPARE(EntityStore().CountAll(), 0);
    }

    // The import has to wait for the save under way and empty the cache after it. Were it to empty
    // the cache first, the save would then put its 2 entities back.
    void AnImportEmptiesTheCacheAfterASyncSaveUnderWay()
    {
        fixture.SetUp();
        for (const char* id : {"light.kitchen", "sensor.door"})
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, "on"));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {});
        fixture.Start();
        fixture.Page->SetFileDialogs(std::make_unique<ScriptedFileDialogs>(dialogs));
        // A dashboard without tiles gives no cached count to wait for, so the access token serves
        // as the sign that start-up has reached the server.
        QTRY_VERIFY(fixture.Page->Session()->AccessToken.has_value());
        ShowSettings();

        // Another writer holds the database, so the sync's save waits for it on its worker thread.
        SqliteConnection writer(EntityStore::DatabasePath());
        writer.Execute(QStringLiteral("BEGIN IMMEDIATE"));
        Click("SyncNowButton");
        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Saving 2 entities..."));
        dialogs->Path = WriteBackup(fixture.Server->BaseUrl());
        Click("ImportButton");
        ConfirmImport();
        // Seen while the lock is still held, this text shows that the import began before the save
        // could end.
        QTRY_COMPARE(Text("SettingsStatusText"), QStringLiteral("Importing..."));
        writer.Execute(QStringLiteral("ROLLBACK"));

        QTRY_COMPARE(Text("ConnectStatusText"), QStringLiteral("Backup imported. Please sign in to finish."));
        QTRY_VERIFY(Find("SyncNowButton")->isEnabled());
        QCOMPARE(EntityStore().CountAll(), 0);
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        // The overtaken sync must not write its own result here, so the import's last text in this
        // label stays.
        QCOMPARE(Text("SettingsStatusText"), QStringLiteral("Importing..."));
    }
};

// The moc include after it is needed because the `Q_OBJECT` class is defined in a .cpp file, and
// it has to follow the class.
QTEST_MAIN(TestOverlappingCommands)
#include "TestOverlappingCommands.moc"
