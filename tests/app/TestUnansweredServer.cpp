#include "AppSettings.h"
#include "CredentialStore.h"
#include "HttpClient.h"
#include "PageFixture.h"
#include "RawTcpServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

// A sign-in to an https URL on a server that speaks plain HTTP: the server takes the TLS hello
// for the start of a request and waits for the rest, so no answer ever comes.
class TestUnansweredServer : public QObject
{
    Q_OBJECT

    PageFixture fixture;

private slots:
    void init()
    {
        fixture.SetUp(PageFixture::Login::None);
        HttpClient::SetTransferTimeout(std::chrono::milliseconds(500));
    }
    void cleanup()
    {
        HttpClient::SetTransferTimeout(std::chrono::seconds(30));
        fixture.TearDown();
    }

    void SignInEndsWithTheTimeoutAndTheButtonBack()
    {
        RawTcpServer plainHttp;
        fixture.Start();
        fixture.Page->findChild<QLineEdit*>("ServerUrlBox")->setText(plainHttp.BaseUrl("https"));
        fixture.Page->findChild<QLineEdit*>("UsernameBox")->setText("owner");
        fixture.Page->findChild<QLineEdit*>("PasswordInput")->setText("secret");
        auto* button = fixture.Page->findChild<QPushButton*>("ConnectButton");
        auto* status = fixture.Page->findChild<QLabel*>("ConnectStatusText");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(status->text(), QStringLiteral("Signing in..."));
        QVERIFY(!button->isEnabled());

        QTRY_COMPARE(status->text(), QStringLiteral("Error: The server did not answer within 30 seconds."));
        QVERIFY(button->isEnabled());
        QVERIFY(!fixture.Page->findChild<QProgressBar*>("ConnectProgress")->isVisible());
        QVERIFY(fixture.Page->findChild<QScrollArea*>("ConnectView")->isVisible());
        QCOMPARE(fixture.Page->findChild<QLineEdit*>("PasswordInput")->text(), QStringLiteral("secret"));
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(AppSettings::BaseUrl(), std::nullopt);
        QCOMPARE(plainHttp.Connections(), 1);
    }
};

QTEST_MAIN(TestUnansweredServer)
#include "TestUnansweredServer.moc"
