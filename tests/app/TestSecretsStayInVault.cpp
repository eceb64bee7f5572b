/*
 * Runs the page through a password sign-in and then a start with the saved login, collecting the
 * tokens the server issued or received, the texts on screen and the program's output. It then
 * looks for those secrets in the files of the data folder, the output and the texts. The searches
 * happen while an extra database connection is open, and the list of searched files is checked so
 * that an empty search can't pass.
 */
#include "CredentialStore.h"
#include "EntityStore.h"
#include "OutputCapture.h"
#include "PageFixture.h"
#include "SecretSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

// After a sign-in, a sync and a start with the saved login, the refresh token, the access tokens
// and the password are in no file of the app's folders and in none of its output.
class TestSecretsStayInVault : public QObject
{
    Q_OBJECT

    PageFixture fixture;

    // Takes the tokens from what reached the server, so it needs no access to the page's session.
    // The 7 is the length of "Bearer " with its space.
    QStringList AccessTokensSent() const
    {
        QStringList tokens;
        for (const RecordedRequest& request : fixture.Server->Requests()) {
            const QByteArray authorization = request.Header("Authorization");
            if (authorization.startsWith("Bearer "))
                tokens.append(QString::fromUtf8(authorization.mid(7)));
        }
        tokens.removeDuplicates();
        return tokens;
    }

    // QLineEdit::text() returns the real content even where the box shows dots, so a password left
    // in its box would be found.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const QLabel* label : fixture.Page->findChildren<QLabel*>())
            texts.append(label->text());
        for (const QLineEdit* box : fixture.Page->findChildren<QLineEdit*>())
            texts.append(box->text());
        return texts;
    }

private slots:
    void init()
    {
        fixture.SetUp(PageFixture::Login::None);
        // A distinctive value, so that a hit in a file means a leak and not chance.
        fixture.Server->Password = QStringLiteral("pw-9f2c41d7e3b8a605");
        for (int i = 0; i < 20; ++i)
            fixture.Server->SetState(FakeHomeAssistant::MakeState(QStringLiteral("light.l%1").arg(i), "on"));
    }
    void cleanup() { fixture.TearDown(); }

    void SecretsAreInNoFileAndNoOutput()
    {
        // A connection of our own keeps the write-ahead log in place, so that it is searched too.
        EntityStore().Open();
        sqlite3* reader = nullptr;
        QCOMPARE(sqlite3_open(EntityStore::DatabasePath().toUtf8().constData(), &reader), SQLITE_OK);
        // sqlite3_open does not touch the file yet; the query makes this connection really use the
        // database.
        QCOMPARE(sqlite3_exec(reader, "SELECT COUNT(*) FROM entities", nullptr, nullptr, nullptr), SQLITE_OK);

        // Capture begins before the page exists, so start-up output is searched as well.
        OutputCapture output;
        fixture.Start();
        fixture.Page->findChild<QLineEdit*>("ServerUrlBox")->setText(fixture.Server->BaseUrl());
        fixture.Page->findChild<QLineEdit*>("UsernameBox")->setText(fixture.Server->UserName);
        fixture.Page->findChild<QLineEdit*>("PasswordInput")->setText(fixture.Server->Password);
        QTest::mouseClick(fixture.Page->findChild<QPushButton*>("ConnectButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(fixture.Page->findChild<QLabel*>("ConnectStatusText")->text().startsWith("Synced 20"),
                                 10000);
        // Gathered now because the page's widgets and the server's request list are both cleared
        // before the second start.
        QStringList shown = ShownTexts();
        QStringList accessTokens = AccessTokensSent();

        // A second start signs in with the saved login and refreshes its tiles with a new token.
        fixture.Page.reset();
        fixture.Server->ClearRequests();
        fixture.Start();
        QTRY_VERIFY_WITH_TIMEOUT(fixture.Server->CountRequests("GET", "/api/states/") > 0, 10000);
        accessTokens += AccessTokensSent();
        shown += ShownTexts();
        fixture.Page.reset();
        // Leaves time for late output once the page is gone.
        QTest::qWait(300);
        const QByteArray written = output.Stop();

        QStringList secrets = fixture.Server->IssuedRefreshTokens();
        // A single refresh token shows that the second start used the saved login and did not sign
        // in again.
        QCOMPARE(secrets.size(), 1);
        QCOMPARE(CredentialStore::ReadRefreshToken(), secrets.first());
        // Guards against searching for too little: with no access tokens collected, the loops
        // below would pass without testing them.
        QVERIFY(accessTokens.size() >= 2);
        secrets += accessTokens;
        secrets.append(fixture.Server->Password);

        QStringList searched;
        for (const QString& secret : secrets)
            QCOMPARE(SecretSearch::FilesHolding(fixture.Folders->path(), secret, &searched), QStringList());
        // The searches must have covered the database, its write-ahead log and the settings file.
        for (const char* expected : {"brindlecast.sqlite", "brindlecast.sqlite-wal", "settings.json"})
            QVERIFY2(searched.contains(expected), qPrintable(searched.join(", ")));
        for (const QString& secret : secrets) {
            QVERIFY(!SecretSearch::Holds(written, secret));
            for (const QString& text : shown)
                QVERIFY(!text.contains(secret));
        }
        // Closed last, because SQLite removes the write-ahead log when the final connection
        // closes.
        sqlite3_close(reader);
    }
};

QTEST_MAIN(TestSecretsStayInVault)
#include "TestSecretsStayInVault.moc"
