/*
 * Checks what the page does when a server accepts the connection but stays silent, both at sign-in
 * and at a manual sync. init shortens the transfer timeout so that the failure comes within a
 * test's patience, and cleanup puts the longer one back. Each test clicks a button, sees it
 * disabled while the request is pending, and then waits for the error text and for the button to
 * be usable again.
 */
#include "AppSettings.h"
#include "CredentialStore.h"
#include "HttpClient.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "RawTcpServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// Servers that accept a connection and never answer. A sign-in to an https URL on a server that
// speaks plain HTTP is one: the server takes the TLS hello for the start of a request and waits
// for the rest.
class TestUnansweredServer : public QObject
{
    Q_OBJECT

    PageFixture fixture;

private slots:
    void init()
    {
        // Half a second fits well inside the five seconds that QTRY_COMPARE waits by default. The
        // fixture is not set up here, because the tests need different logins.
        HttpClient::SetTransferTimeout(std::chrono::milliseconds(500));
    }
    void cleanup()
    {
        // The timeout is set on the class and not on an object, so it would otherwise stay short
        // after the test.
        HttpClient::SetTransferTimeout(std::chrono::seconds(30));
        fixture.TearDown();
    }

    void SignInEndsWithTheTimeoutAndTheButtonBack()
    {
        RawTcpServer plainHttp;
        fixture.SetUp(PageFixture::Login::None);
        fixture.Start();
        fixture.Page->findChild<QLineEdit*>("ServerUrlBox")->setText(plainHttp.BaseUrl("https"));
        fixture.Page->findChild<QLineEdit*>("UsernameBox")->setText("owner");
        fixture.Page->findChild<QLineEdit*>("PasswordInput")->setText("secret");
        auto* button = fixture.Page->findChild<QPushButton*>("ConnectButton");
        auto* status = fixture.Page->findChild<QLabel*>("ConnectStatusText");
        QTest::mouseClick(button, Qt::LeftButton);
        // The click is delivered synchronously, so the pending state is visible before the event
        // loop runs again.
        QCOMPARE(status->text(), QStringLiteral("Signing in..."));
        QVERIFY(!button->isEnabled());

        // The message names 30 seconds although the timeout here is 500 milliseconds; its number
        // does not follow the shortened setting.
        QTRY_COMPARE(status->text(), QStringLiteral("Error: The server did not answer within 30 seconds."));
        QVERIFY(button->isEnabled());
        QVERIFY(!fixture.Page->findChild<QProgressBar*>("ConnectProgress")->isVisible());
        QVERIFY(fixture.Page->findChild<QScrollArea*>("ConnectView")->isVisible());
        // A failed sign-in keeps the password in its box for another attempt, but stores neither a
        // token nor a server address.
        QCOMPARE(fixture.Page->findChild<QLineEdit*>("PasswordInput")->text(), QStringLiteral("secret"));
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        // Exactly one connection: the sign-in is not repeated after the timeout.
        QCOMPARE(plainHttp.Connections(), 1);
    }

    void SyncNowEndsWithTheTimeoutAndTheButtonBack()
    {
        RawTcpServer silent;
        fixture.SetUp(PageFixture::Login::Saved);
        fixture.Start();
        // The page must reach the dashboard before its address is switched to the silent server,
        // so that the sync is what fails and not the start.
        QTRY_COMPARE(fixture.Page->CurrentViewMode(), MainPage::ViewMode::Dashboard);
        fixture.Page->ShowSettings();
        fixture.Click(fixture.Page->findChild<QPushButton*>("ChangeUrlButton"));
        fixture.Page->findChild<QLineEdit*>("UrlEditBox")->setText(silent.BaseUrl());
        fixture.Click(fixture.Page->findChild<QPushButton*>("SaveUrlButton"));

        auto* button = fixture.Page->findChild<QPushButton*>("SyncNowButton");
        auto* status = fixture.Page->findChild<QLabel*>("SettingsStatusText");
        fixture.Click(button);
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE(status->text(), QStringLiteral("Sync failed: The server did not answer within 30 seconds."));
        QVERIFY(button->isEnabled());
        QVERIFY(!fixture.Page->findChild<QProgressBar*>("SettingsProgress")->isVisible());
        // Shows that a request did reach the silent server, and that the error did not arise
        // before connecting.
        QVERIFY(silent.Connections() >= 1);
    }
};

QTEST_MAIN(TestUnansweredServer)
#include "TestUnansweredServer.moc"
