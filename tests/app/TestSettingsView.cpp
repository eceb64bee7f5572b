/*
 * Drives the Settings view through its widgets and compares three things: what it shows, what the
 * settings, credential and entity stores hold, and which view the page is on. Most tests open the
 * page with a saved login and reach the view by the navigation bar; those that need a sync or a
 * fresh sign-in set the fixture up again without a login. Entities exist on the fake server from
 * the start but reach the cache through a sync, so the counts shown depend on whether one has run.
 */
#include "AppSettings.h"
#include "AppTheme.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "SettingsView.h"
#include "ToggleSwitch.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The Settings view driven as a user would, against the fake server and a private keyring.
class TestSettingsView : public QObject
{
    Q_OBJECT

    PageFixture fixture;

    template <typename T>
    T* Find(const QString& name) const { return fixture.Find<T>(name); }
    QString Text(const QString& name) const { return Find<QLabel>(name)->text(); }
    QString Status() const { return Text("SettingsStatusText"); }
    // Looks for the common button base class, so that the toggles can be clicked by name as well
    // as the push buttons.
    void Click(const QString& name) const { fixture.Click(Find<QAbstractButton>(name)); }

    // Looked up anew on each call, since the number of buttons follows the dashboards and pointers
    // kept from before a change could be stale.
    QList<QPushButton*> NavButtons() const { return Find<QWidget>("NavBar")->findChildren<QPushButton*>(); }

    // A page that opens on its dashboards with the saved login, the view then opened from the bar.
    void StartInSettings()
    {
        // The settings and cached records a test relies on must be written before this.
        fixture.Start();
        OpenSettings();
    }

    void OpenSettings()
    {
        QTest::mouseClick(NavButtons().first(), Qt::LeftButton);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
    }

    // Needs the Connect view to be showing. It waits for the Dashboard view, by which time the
    // sign-in has also synced the entities.
    void SignIn()
    {
        Find<QLineEdit>("ServerUrlBox")->setText(fixture.Server->BaseUrl());
        Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
        Find<QLineEdit>("PasswordInput")->setText(fixture.Server->Password);
        Click("ConnectButton");
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
    }

    // A file that can't be opened reads as empty, so comparing two results also notices a file
    // that was created in between.
    QByteArray SettingsFile() const
    {
        QFile file(AppSettings::FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Set once before the first test. It has three parts on purpose, so the view has to add the
    // fourth.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("2.7.1")); }

    void init()
    {
        fixture.SetUp();
        // Two lights, one sensor and one switch, which the count tests below rely on.
        for (const auto& [id, state] : {std::pair{"light.kitchen", "on"}, std::pair{"light.hall", "off"},
                                        std::pair{"sensor.outside", "21.5"}, std::pair{"switch.fan", "off"}})
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, state, {{"friendly_name", id}}));
    }

    void cleanup() { fixture.TearDown(); }

    void VersionHasFourNumbers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three") << "1.2.3" << "1.2.3.0";
        QTest::newRow("one") << "1" << "1.0.0.0";
        QTest::newRow("four") << "1.2.3.4" << "1.2.3.4";
        QTest::newRow("five") << "1.2.3.4.5" << "1.2.3.4";
        QTest::newRow("none") << "" << "0.0.0.0";
    }
    void VersionHasFourNumbers()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        QCOMPARE(SettingsView::FourPartVersion(version), shown);
    }

    void TheViewShowsTheVersionTheCountsAndTheLastSync()
    {
        // Replaces the set-up made by init, which has a saved login. The states are then given to
        // the server again.
        fixture.SetUp(PageFixture::Login::None);
        for (const char* id : {"light.kitchen", "light.hall", "sensor.outside", "switch.fan"})
            fixture.Server->SetState(FakeHomeAssistant::MakeState(id, "on"));
        fixture.Start();
        SignIn();
        OpenSettings();
        QVERIFY(Find<QScrollArea>("SettingsView")->isVisible());
        QVERIFY(!Find<QScrollArea>("ConnectView")->isVisible());
        QVERIFY(!Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(NavButtons().first()->property("selected").toBool());

        QCOMPARE(Text("VersionText"), QStringLiteral("Version 2.7.1.0"));
        // The total covers all kinds: two lights and one sensor make three, and the switch is the
        // fourth, with no line checked for it.
        QCOMPARE(Text("EntityCountText"), QStringLiteral("4 entities total"));
        QCOMPARE(Text("LightCountText"), QStringLiteral("2 lights"));
        QCOMPARE(Text("SensorCountText"), QStringLiteral("1 sensors"));
        QVERIFY(AppSettings::LastSync().has_value());
        QCOMPARE(Text("LastSyncText"), QStringLiteral("Last sync: ") + AppSettings::FormatLastSync(AppSettings::LastSync()));
        // The comparison above would also hold if both sides read "never", so that is ruled out
        // here.
        QVERIFY(Text("LastSyncText") != QStringLiteral("Last sync: never"));
        QCOMPARE(Text("ServerUrlText"), fixture.Server->BaseUrl());
        QCOMPARE(Status(), QString());
        QVERIFY(!Find<QWidget>("UrlEditPanel")->isVisible());
        QVERIFY(Find<QPushButton>("ChangeUrlButton")->isVisible());
    }

    void WithNothingSavedTheViewSaysSo()
    {
        // Removes the URL but keeps the saved login, so the page can still be brought to its
        // Settings view.
        AppSettings::SetBaseUrl(std::nullopt);
        StartInSettings();
        QCOMPARE(Text("ServerUrlText"), QStringLiteral("(not set)"));
        QCOMPARE(Text("LastSyncText"), QStringLiteral("Last sync: never"));
        // The server has four entities, yet nothing has been synced: the counts are of the cache.
        QCOMPARE(Text("EntityCountText"), QStringLiteral("0 entities total"));
        QCOMPARE(Text("LightCountText"), QStringLiteral("0 lights"));
    }

    void ShowingTheViewSetsTheTogglesWithoutWritingOrRecolouring()
    {
        // Both values are the opposite of the defaults, so showing the view has to move both
        // toggles. That movement must not be taken for a click, which would save the option and
        // recolour the tiles.
        AppSettings::SetUseAccentTiles(true);
        AppSettings::SetUseSystemAccent(false);
        fixture.Start();
        // Recorded after the start, so that writes and colour changes made by start-up itself are
        // not counted.
        const QByteArray before = SettingsFile();
        QSignalSpy recoloured(AppTheme::TileBrush(), &ThemeBrush::Changed);
        OpenSettings();
        QVERIFY(Find<ToggleSwitch>("AccentTilesToggle")->isChecked());
        QVERIFY(!Find<ToggleSwitch>("SystemAccentToggle")->isChecked());
        QCOMPARE(SettingsFile(), before);
        QCOMPARE(recoloured.count(), 0);

        // Shown again after the settings changed elsewhere, the toggles follow them.
        AppSettings::SetUseAccentTiles(false);
        OpenSettings();
        QVERIFY(!Find<ToggleSwitch>("AccentTilesToggle")->isChecked());
        QCOMPARE(AppSettings::UseAccentTiles(), false);
        QCOMPARE(recoloured.count(), 0);
    }

    void TheTogglesSaveTheirOptionAndRecolour()
    {
        StartInSettings();
        QCOMPARE(AppSettings::UseAccentTiles(), false);
        Click("AccentTilesToggle");
        QCOMPARE(AppSettings::UseAccentTiles(), true);
        // With accent tiles on, the tile brush takes its colour from the accent brush.
        QCOMPARE(AppTheme::TileBrush()->Color(), AppTheme::AccentBrush()->Color());

        // The system accent is on by default, so this click turns it off. The accent falls back to
        // its default colour and the tiles follow, as accent tiles are still on.
        Click("SystemAccentToggle");
        QCOMPARE(AppSettings::UseSystemAccent(), false);
        QCOMPARE(AppTheme::AccentBrush()->Color(), AppTheme::DefaultAccentColor);
        QCOMPARE(AppTheme::TileBrush()->Color(), AppTheme::DefaultAccentColor);

        // With accent tiles off again the tiles get their own default colour, whatever the accent
        // is.
        Click("AccentTilesToggle");
        QCOMPARE(AppSettings::UseAccentTiles(), false);
        QCOMPARE(AppTheme::TileBrush()->Color(), AppTheme::DefaultTileColor);
    }

    void SyncNowStoresEverythingAndReportsTheCachedCount()
    {
        // A record the server doesn't know, put in the cache before the page starts.
        EntityStore().UpsertEntity(PageFixture::CachedRecord("sensor.gone", "1", "Gone"));
        StartInSettings();
        QCOMPARE(Text("EntityCountText"), QStringLiteral("1 entities total"));
        // The server's answer is an empty list, so this sync stores nothing. The status still says
        // 1, which shows that it reports the cached count and not the number fetched.
        fixture.Server->Script("GET", "/api/states", {ScriptedReply{200, "[]", "application/json", 300}});
        Click("SyncNowButton");
        // Compared without waiting: the busy state has to be set before the click returns.
        QCOMPARE(Status(), QStringLiteral("Syncing entities..."));
        QVERIFY(!Find<QPushButton>("SyncNowButton")->isEnabled());
        QVERIFY(Find<QProgressBar>("SettingsProgress")->isVisible());
        QTRY_COMPARE(Status(), QStringLiteral("Synced 1 entities."));
        QVERIFY(Find<QPushButton>("SyncNowButton")->isEnabled());
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());

        // The real answer now: the entity the server no longer has stays in the cache.
        fixture.Server->Unscript("GET", "/api/states");
        Click("SyncNowButton");
        // Four entities from the server and the one kept in the cache make 5. The sensors are
        // sensor.outside and sensor.gone, hence 2.
        QTRY_COMPARE(Status(), QStringLiteral("Synced 5 entities."));
        QCOMPARE(Text("EntityCountText"), QStringLiteral("5 entities total"));
        QCOMPARE(Text("LightCountText"), QStringLiteral("2 lights"));
        QCOMPARE(Text("SensorCountText"), QStringLiteral("2 sensors"));
        QCOMPARE(Text("LastSyncText"), QStringLiteral("Last sync: ") + AppSettings::FormatLastSync(AppSettings::LastSync()));
        QVERIFY(AppSettings::LastSync().has_value());
    }

    // One row for each request a sync depends on. Both must end with the same prefix, an enabled
    // button and no progress bar.
    void SyncNowFailuresAreShownAndEndTheBusyState_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("token refresh") << QByteArray("POST") << "/auth/token"
                                       << "Token refresh failed (HTTP 400). The stored login may have been revoked.";
        QTest::newRow("fetch") << QByteArray("GET") << "/api/states" << "Failed to fetch entities (HTTP 500).";
    }
    void SyncNowFailuresAreShownAndEndTheBusyState()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, message);
        StartInSettings();
        // The method picks the error code, 400 for the token request and 500 for the fetch, to
        // match the messages in the rows.
        fixture.Server->Script(method, path, {ScriptedReply::Json(method == "POST" ? 400 : 500, R"({"error":"x"})")});
        Click("SyncNowButton");
        QTRY_COMPARE(Status(), QStringLiteral("Sync failed: ") + message);
        QVERIFY(Find<QPushButton>("SyncNowButton")->isEnabled());
        QVERIFY(!Find<QProgressBar>("SettingsProgress")->isVisible());
        // A failed sync must not leave a time behind, or the view would claim that it had worked.
        QCOMPARE(AppSettings::LastSync(), std::nullopt);
    }

    void SyncNowWithoutASessionAsksToSignIn()
    {
        fixture.SetUp(PageFixture::Login::None);
        fixture.Start();
        // The slot is called directly, as this page has no login and its Settings view was never
        // opened. It must stop before sending any request.
        fixture.Page->SyncNowButton_Click();
        QCOMPARE(Status(), QStringLiteral("Not connected. Sign in first."));
        QVERIFY(fixture.Server->Requests().isEmpty());
    }

    // Both buttons share one outcome and differ in the message they leave on the Connect view.
    void SigningOutReturnsToTheConnectViewWithTheUrlKept_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("forget") << "ForgetButton" << "Saved login removed.";
        QTest::newRow("re-authenticate") << "ReauthButton" << "Sign in again to re-authenticate.";
    }
    void SigningOutReturnsToTheConnectViewWithTheUrlKept()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        fixture.SetUp(PageFixture::Login::None);
        fixture.Start();
        SignIn();
        // Taken before signing out, to show that the dashboards outlast the login.
        const QList<Dashboard> dashboards = fixture.Page->Dashboards();
        OpenSettings();
        // Typed so that the empty box checked below was really cleared and not just never filled.
        Find<QLineEdit>("UsernameBox")->setText("someone");
        Click(button);

        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Connect);
        QVERIFY(Find<QScrollArea>("ConnectView")->isVisible());
        QVERIFY(!Find<QScrollArea>("SettingsView")->isVisible());
        QVERIFY(!Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(!Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(Text("ConnectStatusText"), message);
        QCOMPARE(Find<QLineEdit>("UsernameBox")->text(), QString());
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QString());
        // Qt takes a single & in a button's text as a shortcut mark, so the doubled one is what
        // shows as one.
        QCOMPARE(Find<QPushButton>("ConnectButton")->text(), QStringLiteral("Connect && Sync"));
        // Without a login there is nothing to refresh with; the timer must run again after the
        // next sign-in, as checked at the end.
        QVERIFY(!fixture.Page->RefreshTimer()->isActive());
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), fixture.Server->BaseUrl());
        QCOMPARE(fixture.Page->Dashboards(), dashboards);
        QCOMPARE(AppSettings::BaseUrl(), fixture.Server->BaseUrl());

        // Signing in again needs only the user name and the password.
        Find<QLineEdit>("UsernameBox")->setText(fixture.Server->UserName);
        Find<QLineEdit>("PasswordInput")->setText(fixture.Server->Password);
        Click("ConnectButton");
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
        QVERIFY(CredentialStore::ReadRefreshToken().has_value());
        QVERIFY(Find<QWidget>("NavBar")->isVisible());
        QVERIFY(fixture.Page->RefreshTimer()->isActive());
    }

    void SaveUrlStoresTheTrimmedUrlAndMakesANewSession()
    {
        StartInSettings();
        // A widget has keyboard focus only while its window is active, so the focus check below
        // would fail in an inactive one.
        fixture.Page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.Page.get()));
        Click("ChangeUrlButton");
        auto* box = Find<QLineEdit>("UrlEditBox");
        QVERIFY(Find<QWidget>("UrlEditPanel")->isVisible());
        QVERIFY(!Find<QPushButton>("ChangeUrlButton")->isVisible());
        // The editor opens with the saved URL, ready to be changed.
        QCOMPARE(box->text(), fixture.Server->BaseUrl());
        QTRY_VERIFY(box->hasFocus());

        // Both the spaces around the URL and its trailing slash must be gone from what is saved
        // and shown.
        box->setText("  http://other.test:8123/  ");
        Click("SaveUrlButton");
        QCOMPARE(AppSettings::BaseUrl(), QStringLiteral("http://other.test:8123"));
        QCOMPARE(Text("ServerUrlText"), QStringLiteral("http://other.test:8123"));
        QCOMPARE(Status(), QStringLiteral("Server URL saved."));
        QVERIFY(!Find<QWidget>("UrlEditPanel")->isVisible());
        QVERIFY(Find<QPushButton>("ChangeUrlButton")->isVisible());
        QCOMPARE(fixture.Page->Session()->BaseUrl, QStringLiteral("http://other.test:8123"));
        // The new session starts without an access token, so the token of the old server is not
        // carried over to the new address.
        QCOMPARE(fixture.Page->Session()->AccessToken, std::nullopt);
        // The Connect view's box is not the saved URL's.
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), fixture.Server->BaseUrl());
    }

    void SaveUrlRefusesABlankBox()
    {
        StartInSettings();
        Click("ChangeUrlButton");
        // Kept to compare by pointer: a refused URL must leave the very same session in place, not
        // an equal new one.
        HaSession* session = fixture.Page->Session();
        // Blanks alone count as empty, because the text is judged after trimming.
        Find<QLineEdit>("UrlEditBox")->setText("   ");
        Click("SaveUrlButton");
        QCOMPARE(Status(), QStringLiteral("Please enter a server URL."));
        QVERIFY(Find<QWidget>("UrlEditPanel")->isVisible());
        QCOMPARE(AppSettings::BaseUrl(), fixture.Server->BaseUrl());
        QCOMPARE(fixture.Page->Session(), session);

        // Showing the view again closes the editor and clears the line.
        OpenSettings();
        QVERIFY(!Find<QWidget>("UrlEditPanel")->isVisible());
        QCOMPARE(Status(), QString());
    }

    void TheListDeletesADashboardAndStaysInSettings()
    {
        // A store separate from the page's. It reads the same database, so the deletion made
        // through the page shows up in it.
        DashboardStore store;
        store.CreateDashboard(QString(), QStringLiteral("First"), {});
        store.CreateDashboard(QString(), QStringLiteral("Second"), {});
        StartInSettings();
        // A lambda and not a stored list, because the deletion changes the row buttons and earlier
        // pointers may no longer be valid.
        auto deleteButtons = [this] {
            return Find<QWidget>("DashboardList")->findChildren<QPushButton*>("DeleteDashboardButton");
        };
        QCOMPARE(deleteButtons().size(), 2);
        // Two dashboards and two other buttons make 4, so one deletion must bring the bar to 3.
        QCOMPARE(NavButtons().size(), 4);
        fixture.Click(deleteButtons().first());

        QCOMPARE(store.LoadDashboards().size(), 1);
        QCOMPARE(store.LoadDashboards().first().Name, QStringLiteral("Second"));
        QCOMPARE(deleteButtons().size(), 1);
        // The name on the remaining button shows that the list was brought up to date with the
        // right dashboard, not merely shortened.
        QCOMPARE(deleteButtons().first()->accessibleName(), QStringLiteral("Delete Second"));
        QCOMPARE(NavButtons().size(), 3);
        QCOMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Settings);
        QVERIFY(Find<QScrollArea>("SettingsView")->isVisible());
    }
};

QTEST_MAIN(TestSettingsView)
#include "TestSettingsView.moc"
