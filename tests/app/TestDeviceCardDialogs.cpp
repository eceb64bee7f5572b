/*
 * Drives entity dialogs of an alarm panel and a persistent notification against a fake Home
 * Assistant server. Both tests put one entity on the server and in the local store, open its
 * dialog by clicking the tile of a new dashboard, press a card button, and then compare the
 * recorded requests, the dialog's labels and the stored record. The alarm test also searches the
 * captured log output and the files in the test folder for the typed code. The fixture is set up
 * and torn down around each test, and the server pointer is fetched again each time.
 */
#include "EntityStore.h"
#include "DashboardStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "OutputCapture.h"
#include "PageFixture.h"
#include "SecretSearch.h"
#include "SqliteConnection.h"
#include "TileGridView.h"
#include "TileView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Device cards driven through the entity dialog against the fake server.
class TestDeviceCardDialogs : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    EntityStore entities;
    FakeHomeAssistant* server = nullptr;

    // The dashboard is stored before the page starts and holds this one entity, so container 0 is
    // its tile. Callers check the returned pointer before they use it.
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
        // A QTest macro that fails here returns from this helper, not from the test that called
        // it; the failure is still recorded.
        QTRY_VERIFY(!PageFixture::ShownDialog());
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
        // The panel is armed only if the service and the code both match. With a wrong or missing
        // code the state stays "disarmed", and the later wait for "Armed Away" fails.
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
        // SQLite touches the file at the first statement rather than on opening, so this query
        // makes the connection really hold the database.
        keepsTheLog.Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));

        OutputCapture output(OutputCapture::Categories::EveryOne);
        // A known line that must turn up in the captured output. Without it, an empty capture
        // would also pass the check that the code was not logged.
        qWarning("capture probe");
        QWidget* dialog = OpenDialogFor(id);
        QVERIFY(dialog);
        // Closing may destroy the box. QPointer then becomes null, which the check after Close
        // accepts just as it accepts an emptied box.
        QPointer<QLineEdit> codeBox = dialog->findChild<QLineEdit*>("CodeBox");
        QVERIFY(codeBox);
        QCOMPARE(codeBox->echoMode(), QLineEdit::Password);
        QTest::keyClicks(codeBox, QString::fromLatin1(code));
        QCOMPARE(codeBox->displayText().contains(QString::fromLatin1(code)), false);
        // Drops the requests made while the page and dialog opened, so the counts below start at
        // the arm click.
        server->ClearRequests();
        QTest::mouseClick(dialog->findChild<QPushButton*>("ArmAwayButton"), Qt::LeftButton);
        QTRY_COMPARE(dialog->findChild<QLabel*>("StateValue")->text(), QStringLiteral("Armed Away"));
        Close(dialog);
        QVERIFY(!codeBox || codeBox->text().isEmpty());
        // The follow-up reads end, and the store settles.
        QTest::qWait(1200);

        // Counts requests, not occurrences: contains() adds 0 or 1 for the method, path, query,
        // headers and body taken together. A code repeated in a second request, or sent in a URL,
        // would change the total or the body comparison below.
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
        // An empty result proves something only if the right files were read, so the search also
        // reports which ones it looked at, and the loop checks the database, its log and the
        // settings among them.
        QStringList searched;
        QCOMPARE(SecretSearch::FilesHolding(fixture.Folders->path(), QString::fromLatin1(code), &searched), QStringList());
        for (const char* expected : {"brindlecast.sqlite", "brindlecast.sqlite-wal", "settings.json"})
            QVERIFY2(searched.contains(expected), qPrintable(searched.join(", ")));
        // The log holds what the store wrote after the call, so it would hold a code written with it.
        QVERIFY(SecretSearch::FilesHolding(fixture.Folders->path(), "armed_away").contains(database + "-wal"));
    }

    void ADismissedNotificationLeavesTheDialogWithItsLastRecord()
    {
        const QString id = QStringLiteral("persistent_notification.abc");
        server->SetState(FakeHomeAssistant::MakeState(id, "notifying", {{"title", "Hi"}, {"message", "Door open"}}));
        // Dismissing removes the entity and answers with no changed states, so the reads that
        // follow find nothing.
        server->ServiceEffect = [this, id](const QString&, const QString& service, const QJsonObject&) {
            if (service == "dismiss")
                server->RemoveState(id);
            return QJsonArray();
        };
        entities.UpsertEntity(PageFixture::CachedRecord(id, "notifying", "Notification"));
        QWidget* dialog = OpenDialogFor(id);
        QVERIFY(dialog);
        // Reads made while the dialog opened must not count towards the five expected below.
        server->ClearRequests();
        QTest::mouseClick(dialog->findChild<QPushButton*>("DismissButton"), Qt::LeftButton);
        // Four follow-up reads, then the card's own reload: all answered "not found".
        QTRY_COMPARE(server->RequestsTo("GET", "/api/states/" + id).size(), 5);
        const QList<RecordedRequest> dismissals = server->RequestsTo("POST", "/api/services/persistent_notification/dismiss");
        QCOMPARE(dismissals.size(), 1);
        // The service gets the part of the entity id after the dot: "persistent_notification.abc"
        // becomes "abc".
        QCOMPARE(dismissals[0].JsonBody(), (QJsonObject{{"notification_id", "abc"}}));
        // The fifth request has been recorded, but its answer may still be on the way; the wait
        // lets the dialog react before its rows are checked.
        QTest::qWait(100);
        const QList<QLabel*> values = dialog->findChild<QWidget*>("RowsPanel")->findChildren<QLabel*>("RowValue");
        QCOMPARE(values.size(), 2);
        QCOMPARE(values[1]->text(), QStringLiteral("Door open"));
        QVERIFY(!dialog->findChild<QLabel*>("EntityDialogStatusText")->isVisible());
        // A "not found" answer must neither delete nor change the stored record.
        QCOMPARE(entities.GetEntity(id)->State, QStringLiteral("notifying"));
        Close(dialog);
    }
};

QTEST_MAIN(TestDeviceCardDialogs)
#include "TestDeviceCardDialogs.moc"
