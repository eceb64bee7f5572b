#include "EntityStore.h"
#include "DashboardStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "SqliteConnection.h"
#include "TileGridView.h"
#include "TileView.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

// Everything the process writes to its standard output and error while it lives, Qt's messages
// included with every logging category switched on; restored however the test ends.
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
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        s_messages.clear();
        m_previous = qInstallMessageHandler(&OutputCapture::Record);
    }
    ~OutputCapture() { Stop(); }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // All that was written and logged so far; capturing ends.
    QByteArray Stop()
    {
        if (m_savedOut >= 0) {
            qInstallMessageHandler(m_previous);
            QLoggingCategory::setFilterRules(QString());
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(m_savedOut, STDOUT_FILENO);
            dup2(m_savedErr, STDERR_FILENO);
            close(m_savedOut);
            close(m_savedErr);
            m_savedOut = m_savedErr = -1;
        }
        QFile written(m_file.fileName());
        written.open(QIODevice::ReadOnly);
        return written.readAll() + s_messages;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        s_messages += QByteArray(context.category ? context.category : "") + ' ' + message.toUtf8() + '\n';
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    }

    static inline QByteArray s_messages;
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QtMessageHandler m_previous = nullptr;
};

}

// Device cards driven through the entity dialog against the fake server.
class TestDeviceCardDialogs : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    EntityStore entities;
    FakeHomeAssistant* server = nullptr;

    QWidget* OpenDialogFor(const QString& id)
    {
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {id});
        fixture.Start();
        QTest::qWait(50);
        TileView* tile = fixture.Page->GetCurrentTilesView()->ContainerAt(0);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        return PageFixture::WaitForDialog("EntityDialog");
    }

    static void Close(QWidget* dialog)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The files under the app's folders that hold the text (or cannot be read), and how many
    // files there are.
    QStringList FilesHolding(const QByteArray& text, int& read) const
    {
        QStringList holding;
        read = 0;
        QDirIterator files(fixture.Folders->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ++read;
            if (!file.open(QIODevice::ReadOnly) || file.readAll().contains(text))
                holding.append(file.fileName());
        }
        return holding;
    }

private slots:
    void init()
    {
        fixture.SetUp();
        server = fixture.Server.get();
    }

    void cleanup() { fixture.TearDown(); }

    void TheAlarmCodeIsSentOnceAndKeptNowhere()
    {
        const QString id = QStringLiteral("alarm_control_panel.security");
        const QByteArray code = "48261539";
        server->SetState(FakeHomeAssistant::MakeState(
            id, "disarmed", {{"code_format", "number"}, {"changed_by", QJsonValue()}, {"code_arm_required", true},
                             {"friendly_name", "Security"}, {"supported_features", 63}}));
        server->ServiceEffect = [this, id, code](const QString&, const QString& service, const QJsonObject& data) {
            if (service != "alarm_arm_away" || data.value("code").toString() != code)
                return QJsonArray();
            QJsonObject armed = server->State(id);
            armed.insert("state", "armed_away");
            server->SetState(armed);
            return QJsonArray{armed};
        };
        entities.UpsertEntity(PageFixture::CachedRecord(id, "disarmed", "Security"));
        // While one connection stays open, the write-ahead log keeps every write of the others.
        const QString database = fixture.Folders->path() + "/data/brindlecast.sqlite";
        SqliteConnection keepsTheLog(database);
        keepsTheLog.Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));

        OutputCapture output;
        qWarning("capture probe");
        QWidget* dialog = OpenDialogFor(id);
        QVERIFY(dialog);
        QPointer<QLineEdit> codeBox = dialog->findChild<QLineEdit*>("CodeBox");
        QVERIFY(codeBox);
        QCOMPARE(codeBox->echoMode(), QLineEdit::Password);
        QTest::keyClicks(codeBox, QString::fromLatin1(code));
        QCOMPARE(codeBox->displayText().contains(QString::fromLatin1(code)), false);
        server->ClearRequests();
        QTest::mouseClick(dialog->findChild<QPushButton*>("ArmAwayButton"), Qt::LeftButton);
        QTRY_COMPARE(dialog->findChild<QLabel*>("StateValue")->text(), QStringLiteral("Armed Away"));
        Close(dialog);
        QVERIFY(!codeBox || codeBox->text().isEmpty());
        // The follow-up reads end, and the store settles.
        QTest::qWait(1200);

        int carrying = 0;
        for (const RecordedRequest& request : server->Requests()) {
            QByteArray whole = request.Method + ' ' + request.Path.toUtf8() + '?' + request.Query.toUtf8() + '\n';
            for (const auto& [name, value] : request.Headers)
                whole += name + ": " + value + '\n';
            carrying += (whole + request.Body).contains(code);
        }
        QCOMPARE(carrying, 1);
        const QList<RecordedRequest> arms = server->RequestsTo("POST", "/api/services/alarm_control_panel/alarm_arm_away");
        QCOMPARE(arms.size(), 1);
        QCOMPARE(arms[0].JsonBody(), (QJsonObject{{"code", QString::fromLatin1(code)}, {"entity_id", id}}));

        const QByteArray written = output.Stop();
        QVERIFY(written.contains("capture probe"));
        QVERIFY(!written.contains(code));
        QCOMPARE(entities.GetEntity(id)->State, QStringLiteral("armed_away"));
        int read = 0;
        QCOMPARE(FilesHolding(code, read), QStringList());
        QVERIFY(QFile::exists(database));
        // The log holds what the store wrote after the call, so it would hold a code written with it.
        QVERIFY(FilesHolding("armed_away", read).contains(database + "-wal"));
        QVERIFY(QFile::exists(fixture.Folders->path() + "/config/settings.json"));
        QVERIFY(read >= 3);
    }

    void ADismissedNotificationLeavesTheDialogWithItsLastRecord()
    {
        const QString id = QStringLiteral("persistent_notification.abc");
        server->SetState(FakeHomeAssistant::MakeState(id, "notifying", {{"title", "Hi"}, {"message", "Door open"}}));
        server->ServiceEffect = [this, id](const QString&, const QString& service, const QJsonObject&) {
            if (service == "dismiss")
                server->RemoveState(id);
            return QJsonArray();
        };
        entities.UpsertEntity(PageFixture::CachedRecord(id, "notifying", "Notification"));
        QWidget* dialog = OpenDialogFor(id);
        QVERIFY(dialog);
        server->ClearRequests();
        QTest::mouseClick(dialog->findChild<QPushButton*>("DismissButton"), Qt::LeftButton);
        // Four follow-up reads, then the card's own reload: all answered "not found".
        QTRY_COMPARE(server->RequestsTo("GET", "/api/states/" + id).size(), 5);
        const QList<RecordedRequest> dismissals = server->RequestsTo("POST", "/api/services/persistent_notification/dismiss");
        QCOMPARE(dismissals.size(), 1);
        QCOMPARE(dismissals[0].JsonBody(), (QJsonObject{{"notification_id", "abc"}}));
        QTest::qWait(100);
        const QList<QLabel*> values = dialog->findChild<QWidget*>("RowsPanel")->findChildren<QLabel*>("RowValue");
        QCOMPARE(values.size(), 2);
        QCOMPARE(values[1]->text(), QStringLiteral("Door open"));
        QVERIFY(!dialog->findChild<QLabel*>("EntityDialogStatusText")->isVisible());
        QCOMPARE(entities.GetEntity(id)->State, QStringLiteral("notifying"));
        Close(dialog);
    }
};

QTEST_MAIN(TestDeviceCardDialogs)
#include "TestDeviceCardDialogs.moc"
