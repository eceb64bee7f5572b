/*
 * Drives a MainPage through its own controls, from first start and sign-in to polling, suspension,
 * restart and destruction. init puts three entities on the fake server and leaves the login empty,
 * and StartPage then builds the page, so no control can be looked up before it. SignIn only fills
 * the boxes and clicks. The replies arrive later through the event loop, which is why network
 * results are awaited with the QTRY macros. Results are checked in the controls, the tile models,
 * the settings, the keyring and the entity store.
 */
#include "AppSettings.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "TileCollection.h"
#include "TileViewModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

// The page driven as a user would, against the fake server and a private keyring.
class TestMainPage : public QObject
{
    Q_OBJECT

    PageFixture fixture;

    // Matches both the type and the object name, so a control of another type counts as missing.
    // qFatal ends the whole run at once, which lets callers use the pointer without a null check.
    template <typename T>
    T* Find(const QString& name) const
    {
        T* child = fixture.Page->findChild<T*>(name);
        if (!child)
            qFatal("no control named %s", qPrintable(name));
        return child;
    }
    QString Status() const { return Find<QLabel>("ConnectStatusText")->text(); }

    void StartPage() { fixture.Start(QSize(400, 700)); }

    // Returns right after the click, before a server reply has been handled, so callers wait for
    // the outcome themselves. The slash added to the URL makes the box differ from the address
    // that is expected to be saved.
    void SignIn(const QString& password)
    {
        Find<QLineEdit>("ServerUrlBox")->setText(fixture.Server->BaseUrl() + "/");
        Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
        Find<QLineEdit>("PasswordInput")->setText(password);
        QTest::mouseClick(Find<QPushButton>("ConnectButton"), Qt::LeftButton);
    }

    // Reads the tile models, not the store, so a new text here means that a refresh reached the
    // page.
    QStringList TileStates(qint64 dashboardId) const
    {
        QStringList states;
        for (const auto& tile : fixture.Page->TilesOf(dashboardId)->Items())
            states.append(tile->StateText());
        return states;
    }

private slots:
    void init()
    {
        fixture.SetUp(PageFixture::Login::None);
        fixture.Server->SetState(FakeHomeAssistant::MakeState("light.kitchen", "on", {{"friendly_name", "Kitchen"}}));
        fixture.Server->SetState(FakeHomeAssistant::MakeState(
            "sensor.outside", "21.5", {{"friendly_name", "Outside"}, {"unit_of_measurement", "°C"}}));
        // The seeded dashboard is expected to leave this switch out, though the sync still counts
        // it among its 3 entities.
        fixture.Server->SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
    }

    void cleanup() { fixture.TearDown(); }

    void FirstStartShowsTheConnectViewAlone()
    {
        StartPage();
        QVERIFY(Find<QScrollArea>("ConnectView")->isVisible());
        QVERIFY(!Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(!Find<QScrollArea>("SettingsView")->isVisible());
        QVERIFY(!Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), QString());
        // Without a saved login the page must not contact the server by itself.
        QVERIFY(fixture.Server->Requests().isEmpty());
    }

    void EmptyUrlIsRefusedWithoutBusyState()
    {
        StartPage();
        QTest::mouseClick(Find<QPushButton>("ConnectButton"), Qt::LeftButton);
        // Compared without waiting: the check runs inside the click handler, so the message is
        // already there when mouseClick returns.
        QCOMPARE(Status(), QStringLiteral("Error: Please enter the server URL."));
        QVERIFY(!Find<QProgressBar>("ConnectProgress")->isVisible());
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
    }

    void MissingPasswordIsRefused()
    {
        StartPage();
        // The URL and user name are filled in, so the password is the only thing missing.
        SignIn(QString());
        QCOMPARE(Status(), QStringLiteral("Error: Please enter your username and password."));
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
        QVERIFY(fixture.Server->Requests().isEmpty());
    }

    void WrongPasswordKeepsThePassword()
    {
        StartPage();
        SignIn("wrong");
        QTRY_COMPARE(Status(), QStringLiteral("Error: Invalid username or password."));
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QStringLiteral("wrong"));
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
        // A rejected sign-in must leave neither a token nor an address behind, or the next start
        // would find half a login.
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
    }

    void ServerDownShowsTheNetworkError()
    {
        StartPage();
        // Nothing normally listens on port 1 of the local machine, so the connection fails without
        // the fake server being involved. The wording of a network error varies, hence the check
        // of the prefix alone further down.
        Find<QLineEdit>("ServerUrlBox")->setText("http://127.0.0.1:1");
        Find<QLineEdit>("UsernameBox")->setText("u");
        Find<QLineEdit>("PasswordInput")->setText("p");
        QTest::mouseClick(Find<QPushButton>("ConnectButton"), Qt::LeftButton);
        QTRY_VERIFY(Status().startsWith("Error: ") && Find<QPushButton>("ConnectButton")->isEnabled());
        QVERIFY(Find<QScrollArea>("ConnectView")->isVisible());
    }

    void SignInSyncsSeedsAndShowsTheDashboard()
    {
        StartPage();
        SignIn(fixture.Server->Password);
        QTRY_COMPARE(Status(), QStringLiteral("Synced 3 entities (3 in database)."));
        // Success empties the password box, while a wrong password stays there to be corrected.
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QString());
        // The saved address has no trailing slash although SignIn typed one.
        QCOMPARE(AppSettings::BaseUrl(), fixture.Server->BaseUrl());
        QVERIFY(AppSettings::LastSync().has_value());
        QVERIFY(CredentialStore::ReadRefreshToken().has_value());

        QCOMPARE(fixture.Page->Dashboards().size(), 1);
        const Dashboard home = fixture.Page->Dashboards().first();
        QCOMPARE(home.Name, QStringLiteral("Home"));
        // Three tiles drawn from only two allowed entities mean that at least one entity appears
        // twice. Code that looks for tiles by entity id must therefore expect duplicates.
        QCOMPARE(home.Tiles.size(), 3);
        for (const DashboardTile& tile : home.Tiles)
            QVERIFY(tile.EntityId == "light.kitchen" || tile.EntityId == "sensor.outside");
        QVERIFY(Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(Find<QWidget>("NavBar")->findChildren<QPushButton*>().size(), 3);
        QCOMPARE(Find<QLabel>("DashboardTitleText")->text(), QStringLiteral("Home"));

        for (const auto& tile : fixture.Page->TilesOf(home.Id)->Items()) {
            if (tile->EntityId() == "light.kitchen") {
                QCOMPARE(tile->Title(), QStringLiteral("Kitchen"));
                QCOMPARE(tile->StateText(), QStringLiteral("On"));
            } else {
                QCOMPARE(tile->Title(), QStringLiteral("Outside"));
                QCOMPARE(tile->StateText(), QStringLiteral("21.5 °C"));
            }
            QVERIFY(tile->Glyph().has_value());
        }
        QVERIFY(fixture.Page->RefreshTimer() && fixture.Page->RefreshTimer()->isActive());
        // In milliseconds, so one tick every 10 seconds. The tests call Timer_Tick directly
        // instead of waiting that long.
        QCOMPARE(fixture.Page->RefreshTimer()->interval(), 10000);
    }

    void ATickRefreshesTheTiles()
    {
        StartPage();
        SignIn(fixture.Server->Password);
        QTRY_VERIFY(fixture.Page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        const qint64 home = fixture.Page->Dashboards().first().Id;
        fixture.Server->SetState(FakeHomeAssistant::MakeState("light.kitchen", "off", {{"friendly_name", "Kitchen"}}));
        fixture.Server->SetState(FakeHomeAssistant::MakeState(
            "sensor.outside", "19", {{"friendly_name", "Outside"}, {"unit_of_measurement", "°C"}}));
        fixture.Page->Timer_Tick();
        // Both old texts must be gone, so one updated tile is not enough. The store is then
        // expected to hold the bare "19", as the unit is added only for display.
        QTRY_VERIFY(!TileStates(home).contains("On") && !TileStates(home).contains("21.5 °C"));
        QCOMPARE(EntityStore().GetEntity("sensor.outside")->State, QStringLiteral("19"));
    }

    void TicksDoNothingWhileSuspended()
    {
        StartPage();
        SignIn(fixture.Server->Password);
        QTRY_VERIFY(fixture.Page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        // The seeded dashboard has three tiles and its first refresh reads each one. Clearing the
        // request list before those reads are in would let a late one look like a request made
        // while suspended.
        QTRY_VERIFY(fixture.Server->CountRequests("GET", "/api/states/") >= 3);
        fixture.Server->ClearRequests();
        fixture.Page->App_Suspending();
        fixture.Page->Timer_Tick();
        // Keeps the event loop running, so that a request sent by mistake has time to reach the
        // server and be counted.
        QTest::qWait(200);
        QVERIFY(fixture.Server->Requests().isEmpty());
        fixture.Page->App_Resuming();
        QVERIFY(fixture.Server->Requests().isEmpty());
        fixture.Page->Timer_Tick();
        QTRY_VERIFY(!fixture.Server->Requests().isEmpty());
    }

    void ARestartWithASavedLoginOpensOnTheDashboards()
    {
        StartPage();
        SignIn(fixture.Server->Password);
        QTRY_VERIFY(fixture.Page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        QTRY_VERIFY(fixture.Server->CountRequests("GET", "/api/states/") >= 3);
        // Destroys the page but keeps the fixture's server and the saved login, so the next
        // StartPage acts as a restart of the app.
        fixture.Page.reset();
        fixture.Server->ClearRequests();

        StartPage();
        // No waiting here: the view is chosen from the saved login before any reply comes in.
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
        QVERIFY(Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(!Find<QScrollArea>("ConnectView")->isVisible());
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), fixture.Server->BaseUrl());
        // The only requests at start: a token refresh, then one read per tile.
        QTRY_COMPARE(fixture.Server->Requests().size(), 4);
        QCOMPARE(fixture.Server->Requests()[0].Path, QStringLiteral("/auth/token"));
        for (int i = 1; i < 4; ++i)
            QVERIFY(fixture.Server->Requests()[i].Path.startsWith("/api/states/"));
    }

    void ARefreshWhosePageIsGoneTouchesNothingFreed()
    {
        StartPage();
        SignIn(fixture.Server->Password);
        QTRY_VERIFY(fixture.Page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        // The server's own state for this light is still "on", so an "off" in the store can only
        // come from this scripted reply. Its delay keeps the reply outstanding while the page is
        // destroyed.
        fixture.Server->Script("GET", "/api/states/light.kitchen",
                       {ScriptedReply{200, R"({"entity_id":"light.kitchen","state":"off"})", "application/json", 300}});
        fixture.Page->Timer_Tick();
        // Must follow the tick directly, without running the event loop in between, so that the
        // refresh has started but not finished. The store is still expected to receive the result.
        fixture.Page.reset();
        QTRY_COMPARE(EntityStore().GetEntity("light.kitchen")->State, QStringLiteral("off"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestMainPage)
#include "TestMainPage.moc"
