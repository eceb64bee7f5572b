#include "AppPaths.h"
#include "AppSettings.h"
#include "CredentialStore.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "TileCollection.h"
#include "TileViewModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The page driven as a user would, against the fake server and a private keyring.
class TestMainPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folders;
    std::unique_ptr<FakeHomeAssistant> server;
    std::unique_ptr<MainPage> page;

    template <typename T>
    T* Find(const QString& name) const
    {
        T* child = page->findChild<T*>(name);
        if (!child)
            qFatal("no control named %s", qPrintable(name));
        return child;
    }
    QString Status() const { return Find<QLabel>("ConnectStatusText")->text(); }

    void StartPage()
    {
        page = std::make_unique<MainPage>();
        page->resize(400, 700);
        page->show();
    }

    void SignIn(const QString& password)
    {
        Find<QLineEdit>("ServerUrlBox")->setText(server->BaseUrl() + "/");
        Find<QLineEdit>("UsernameBox")->setText(server->UserName);
        Find<QLineEdit>("PasswordInput")->setText(password);
        QTest::mouseClick(Find<QPushButton>("ConnectButton"), Qt::LeftButton);
    }

    QStringList TileStates(qint64 dashboardId) const
    {
        QStringList states;
        for (const auto& tile : page->TilesOf(dashboardId)->Items())
            states.append(tile->StateText());
        return states;
    }

private slots:
    void init()
    {
        folders = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(folders->path());
        CredentialStore::Clear();
        server = std::make_unique<FakeHomeAssistant>();
        server->SetState(FakeHomeAssistant::MakeState("light.kitchen", "on", {{"friendly_name", "Kitchen"}}));
        server->SetState(FakeHomeAssistant::MakeState(
            "sensor.outside", "21.5", {{"friendly_name", "Outside"}, {"unit_of_measurement", "°C"}}));
        server->SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
    }

    void cleanup()
    {
        page.reset();
        AppPaths::SetRoot(QString());
    }

    void FirstStartShowsTheConnectViewAlone()
    {
        StartPage();
        QVERIFY(Find<QScrollArea>("ConnectView")->isVisible());
        QVERIFY(!Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(!Find<QScrollArea>("SettingsView")->isVisible());
        QVERIFY(!Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), QString());
        QVERIFY(server->Requests().isEmpty());
    }

    void EmptyUrlIsRefusedWithoutBusyState()
    {
        StartPage();
        QTest::mouseClick(Find<QPushButton>("ConnectButton"), Qt::LeftButton);
        QCOMPARE(Status(), QStringLiteral("Error: Please enter the server URL."));
        QVERIFY(!Find<QProgressBar>("ConnectProgress")->isVisible());
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
    }

    void MissingPasswordIsRefused()
    {
        StartPage();
        SignIn(QString());
        QCOMPARE(Status(), QStringLiteral("Error: Please enter your username and password."));
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
        QVERIFY(server->Requests().isEmpty());
    }

    void WrongPasswordKeepsThePassword()
    {
        StartPage();
        SignIn("wrong");
        QTRY_COMPARE(Status(), QStringLiteral("Error: Invalid username or password."));
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QStringLiteral("wrong"));
        QVERIFY(Find<QPushButton>("ConnectButton")->isEnabled());
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
    }

    void ServerDownShowsTheNetworkError()
    {
        StartPage();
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
        SignIn(server->Password);
        QTRY_COMPARE(Status(), QStringLiteral("Synced 3 entities (3 in database)."));
        QCOMPARE(Find<QLineEdit>("PasswordInput")->text(), QString());
        QCOMPARE(AppSettings::BaseUrl(), server->BaseUrl());
        QVERIFY(AppSettings::LastSync().has_value());
        QVERIFY(CredentialStore::ReadRefreshToken().has_value());

        QCOMPARE(page->Dashboards().size(), 1);
        const Dashboard home = page->Dashboards().first();
        QCOMPARE(home.Name, QStringLiteral("Home"));
        QCOMPARE(home.Tiles.size(), 3);
        for (const DashboardTile& tile : home.Tiles)
            QVERIFY(tile.EntityId == "light.kitchen" || tile.EntityId == "sensor.outside");
        QVERIFY(Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(Find<QWidget>("NavBar")->isVisible());
        QCOMPARE(Find<QWidget>("NavBar")->findChildren<QPushButton*>().size(), 3);
        QCOMPARE(Find<QLabel>("DashboardTitleText")->text(), QStringLiteral("Home"));

        for (const auto& tile : page->TilesOf(home.Id)->Items()) {
            if (tile->EntityId() == "light.kitchen") {
                QCOMPARE(tile->Title(), QStringLiteral("Kitchen"));
                QCOMPARE(tile->StateText(), QStringLiteral("On"));
            } else {
                QCOMPARE(tile->Title(), QStringLiteral("Outside"));
                QCOMPARE(tile->StateText(), QStringLiteral("21.5 °C"));
            }
            QVERIFY(tile->Glyph().has_value());
        }
        QVERIFY(page->RefreshTimer() && page->RefreshTimer()->isActive());
        QCOMPARE(page->RefreshTimer()->interval(), 10000);
    }

    void ATickRefreshesTheTiles()
    {
        StartPage();
        SignIn(server->Password);
        QTRY_VERIFY(page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        const qint64 home = page->Dashboards().first().Id;
        server->SetState(FakeHomeAssistant::MakeState("light.kitchen", "off", {{"friendly_name", "Kitchen"}}));
        server->SetState(FakeHomeAssistant::MakeState(
            "sensor.outside", "19", {{"friendly_name", "Outside"}, {"unit_of_measurement", "°C"}}));
        page->Timer_Tick();
        QTRY_VERIFY(!TileStates(home).contains("On") && !TileStates(home).contains("21.5 °C"));
        QCOMPARE(EntityStore().GetEntity("sensor.outside")->State, QStringLiteral("19"));
    }

    void TicksDoNothingWhileSuspended()
    {
        StartPage();
        SignIn(server->Password);
        QTRY_VERIFY(page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        QTest::qWait(200);
        server->ClearRequests();
        page->App_Suspending();
        page->Timer_Tick();
        QTest::qWait(200);
        QVERIFY(server->Requests().isEmpty());
        page->App_Resuming();
        QVERIFY(server->Requests().isEmpty());
        page->Timer_Tick();
        QTRY_VERIFY(!server->Requests().isEmpty());
    }

    void ARestartWithASavedLoginOpensOnTheDashboards()
    {
        StartPage();
        SignIn(server->Password);
        QTRY_VERIFY(page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        QTest::qWait(200);
        page.reset();
        server->ClearRequests();

        StartPage();
        QCOMPARE(page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
        QVERIFY(Find<QWidget>("DashboardView")->isVisible());
        QVERIFY(!Find<QScrollArea>("ConnectView")->isVisible());
        QCOMPARE(Find<QLineEdit>("ServerUrlBox")->text(), server->BaseUrl());
        // The only requests at start: a token refresh, then one read per tile.
        QTRY_COMPARE(server->Requests().size(), 4);
        QCOMPARE(server->Requests()[0].Path, QStringLiteral("/auth/token"));
        for (int i = 1; i < 4; ++i)
            QVERIFY(server->Requests()[i].Path.startsWith("/api/states/"));
    }

    void ARefreshWhosePageIsGoneTouchesNothingFreed()
    {
        StartPage();
        SignIn(server->Password);
        QTRY_VERIFY(page->CurrentViewMode() == MainPage::ViewMode::Dashboard);
        server->Script("GET", "/api/states/light.kitchen",
                       {ScriptedReply{200, R"({"entity_id":"light.kitchen","state":"off"})", "application/json", 300}});
        page->Timer_Tick();
        page.reset();
        QTest::qWait(600);
        QCOMPARE(EntityStore().GetEntity("light.kitchen")->State, QStringLiteral("off"));
    }
};

QTEST_MAIN(TestMainPage)
#include "TestMainPage.moc"
