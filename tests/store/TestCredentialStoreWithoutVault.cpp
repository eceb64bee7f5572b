/*
 * Runs CredentialStore with a session bus that cannot be reached. main() breaks the environment
 * before the application object and the first store call exist, then the single test checks that
 * reading and clearing stay quiet while saving throws a UserError.
 */
#include "CredentialStore.h"
#include "UserError.h"

#include <QTest>

// No Secret Service on the session bus: the login cannot be kept, and there is no plain-text fallback.
class TestCredentialStoreWithoutVault : public QObject
{
    Q_OBJECT

private slots:
    void ReadingGivesNullAndSavingFailsClearly()
    {
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        CredentialStore::Clear();
        try {
            CredentialStore::SaveRefreshToken(QStringLiteral("token"));
            QFAIL("saving succeeded without a vault");
        } catch (const UserError& failure) {
            QVERIFY(!MessageOf(failure).isEmpty());
            // The message may be shown or logged, so it must not repeat the secret.
            QVERIFY(!MessageOf(failure).contains(QStringLiteral("token")));
        }
    }
};

int main(int argc, char** argv)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlecast-test-bus");
    qunsetenv("DISPLAY");
    QCoreApplication app(argc, argv);
    TestCredentialStoreWithoutVault test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestCredentialStoreWithoutVault.moc"
