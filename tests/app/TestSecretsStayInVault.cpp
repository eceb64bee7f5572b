#include "CredentialStore.h"
#include "EntityStore.h"
#include "PageFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QStringList messages;

void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages.append(message);
}

// Everything the process writes to its standard output and error while it lives.
class OutputCapture
{
public:
    OutputCapture()
    {
        m_file.open();
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = dup(STDOUT_FILENO);
        m_savedErr = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDOUT_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
        qInstallMessageHandler(Capture);
    }
    ~OutputCapture() { Restore(); }

    QByteArray Restore()
    {
        if (m_savedOut >= 0) {
            qInstallMessageHandler(nullptr);
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(m_savedOut, STDOUT_FILENO);
            dup2(m_savedErr, STDERR_FILENO);
            close(m_savedOut);
            close(m_savedErr);
            m_savedOut = m_savedErr = -1;
        }
        m_file.seek(0);
        return m_file.readAll() + messages.join(u'\n').toUtf8();
    }

private:
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// Whether the bytes hold the secret in either of the encodings the app writes text in.
bool Holds(const QByteArray& bytes, const QString& secret)
{
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    return bytes.contains(secret.toUtf8()) || bytes.contains(utf16);
}

}

// After a sign-in, a sync and a start with the saved login, the refresh token, the access tokens
// and the password are in no file of the app's folders and in none of its output.
class TestSecretsStayInVault : public QObject
{
    Q_OBJECT

    PageFixture fixture;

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
        QCOMPARE(sqlite3_exec(reader, "SELECT COUNT(*) FROM entities", nullptr, nullptr, nullptr), SQLITE_OK);

        OutputCapture output;
        fixture.Start();
        fixture.Page->findChild<QLineEdit*>("ServerUrlBox")->setText(fixture.Server->BaseUrl());
        fixture.Page->findChild<QLineEdit*>("UsernameBox")->setText(fixture.Server->UserName);
        fixture.Page->findChild<QLineEdit*>("PasswordInput")->setText(fixture.Server->Password);
        QTest::mouseClick(fixture.Page->findChild<QPushButton*>("ConnectButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(fixture.Page->findChild<QLabel*>("ConnectStatusText")->text().startsWith("Synced 20"),
                                 10000);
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
        QTest::qWait(300);
        const QByteArray written = output.Restore();

        QStringList secrets = fixture.Server->IssuedRefreshTokens();
        QCOMPARE(secrets.size(), 1);
        QCOMPARE(CredentialStore::ReadRefreshToken(), secrets.first());
        QVERIFY(accessTokens.size() >= 2);
        secrets += accessTokens;
        secrets.append(fixture.Server->Password);

        QStringList searched;
        QDirIterator files(fixture.Folders->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            searched.append(QFileInfo(file).fileName());
            for (const QString& secret : secrets)
                QVERIFY2(!Holds(content, secret), qPrintable(file.fileName()));
        }
        for (const char* expected : {"brindlecast.sqlite", "brindlecast.sqlite-wal", "settings.json"})
            QVERIFY2(searched.contains(expected), qPrintable(searched.join(", ")));
        for (const QString& secret : secrets) {
            QVERIFY(!Holds(written, secret));
            for (const QString& text : shown)
                QVERIFY(!text.contains(secret));
        }
        sqlite3_close(reader);
    }
};

QTEST_MAIN(TestSecretsStayInVault)
#include "TestSecretsStayInVault.moc"
