/*
 * Taps dashboard tiles and works the entity dialog that opens, with a fake server answering its
 * requests. A test seeds the server and the cached entities, calls StartPage, TapTile and
 * OpenDialog in that order, and then operates the dialog's own widgets. Results are read in up to
 * three places: the requests the server recorded, the entity cache, and the tiles of two
 * dashboards. Because replies arrive through the event loop, changes are awaited with the QTRY
 * macros, while things that must not happen are checked after a fixed wait. The text card has a
 * small script language, run step by step by RunTextStep.
 */
#include "DashboardStore.h"
#include "DoubleSlider.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "TileCollection.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"
#include "ToggleSwitch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

// The entity dialog opened from a tile, driven against the fake server.
class TestEntityDialog : public QObject
{
    Q_OBJECT

    PageFixture fixture;
    // Used both to seed records before the page starts and to read back what the page and the
    // dialog have stored.
    EntityStore entities;
    // Borrowed from the fixture and null until StartPage has run, so no helper that touches tiles
    // may be called earlier.
    MainPage* page = nullptr;
    FakeHomeAssistant* server = nullptr;

    void StartPage(const QStringList& tileIds)
    {
        // The dashboards have to exist before the page starts and loads them. The second one holds
        // the fan whatever the test asks for, so tests can see whether an update also reaches a
        // dashboard that is not on display.
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), tileIds);
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Other"), {"switch.fan"});
        fixture.Start();
        page = fixture.Page.get();
        QTest::qWait(50);
    }

    void TapTile(int index)
    {
        // Returns without waiting for a dialog, which lets a test tap twice in a row or expect no
        // dialog at all.
        TileView* tile = page->GetCurrentTilesView()->ContainerAt(index);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    }

    static QWidget* OpenDialog() { return PageFixture::WaitForDialog("EntityDialog"); }

    // Counts the reads of one entity since the requests were last cleared. Tests clear them once
    // the dialog is open, so that the reads made while opening it do not count.
    int Reads(const QString& id) const { return int(server->RequestsTo("GET", "/api/states/" + id).size()); }
    QString TileState(qint64 dashboardId, int index) const { return page->TilesOf(dashboardId)->At(index)->StateText(); }

    // The text entity of the typing scripts, as the server holds it.
    void ServeNote(const QString& state)
    {
        // Changes the server only. The dialog learns of it at its next read.
        server->SetState(FakeHomeAssistant::MakeState("text.note", state, {{"friendly_name", "Note"}}));
    }
    // The dialog's record goes to the cache right after the card, so once the cache holds the
    // state the card has had it.
    void WaitForCachedNote(const QString& state)
    {
        // A record without a state counts as an empty string. The record itself must already be
        // cached, as the optional is dereferenced unchecked on each try.
        QTRY_COMPARE(entities.GetEntity("text.note")->State.value_or(QString()), state);
    }

    // Runs one step of a typing script against the open text card's dialog; the verbs are below.
    void RunTextStep(QWidget* dialog, const QString& step)
    {
        const QString setPath = QStringLiteral("/api/services/text/set_value");
        // Splits at the first colon and keeps the rest unchanged, spaces included: "type: and new"
        // gives the verb "type" and the argument " and new". A step without a colon, such as
        // "erase", has an empty argument.
        const QString verb = step.section(u':', 0, 0);
        const QString argument = step.section(u':', 1);
        auto* box = dialog->findChild<QLineEdit*>("ValueBox");
        if (verb == "type") {
            // A widget gets keyboard focus only in an active window, so the window is activated
            // first. If the box already has the focus this is skipped, and typing goes on at the
            // cursor where it was.
            if (!box->hasFocus()) {
                box->window()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(box->window()));
                box->setFocus();
                QTRY_VERIFY(box->hasFocus());
            }
            QTest::keyClicks(box, argument);
        } else if (verb == "erase") {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (verb == "unfocus") {
            box->clearFocus();
        } else if (verb == "set") {
            QTest::mouseClick(dialog->findChild<QPushButton*>("SetButton"), Qt::LeftButton);
        } else if (verb == "hold") {
            // Has to come before "set" in a script; the call then stays unanswered until
            // "release".
            server->Hold("POST", setPath);
        } else if (verb == "release") {
            // Waits until the call has reached the server, so that there is a held request to let
            // go.
            QTRY_VERIFY(!server->RequestsTo("POST", setPath).isEmpty());
            server->Release("POST", setPath);
        } else if (verb == "refuse") {
            // Scripts a single refusal, so this too must stand before "set". Combined with "hold",
            // the refusal arrives only on release.
            server->Script("POST", setPath, {ScriptedReply::Text(400, "400: Bad Request")});
        } else if (verb == "stores") {
            // Stores the step's argument whatever value was sent, which lets a script have the
            // server alter the text. The argument is captured by copy because the effect runs
            // after this step has returned.
            server->ServiceEffect = [this, argument](const QString&, const QString&, const QJsonObject&) {
                ServeNote(argument);
                return QJsonArray{server->State("text.note")};
            };
        } else if (verb == "taken") {
            // The follow-up after the Set has brought the server's state to the dialog.
            WaitForCachedNote(server->State("text.note").value("state").toString());
        } else if (verb == "refresh") {
            // The order matters: the server gets the new state, then the timer is fired by hand
            // instead of waiting out its interval, then the cache shows that the read has come
            // back. Without that last wait, a following "shows" that expects unchanged text would
            // pass before the refresh had any chance to overwrite it.
            ServeNote(argument);
            dialog->findChild<QTimer*>("EntityDialogTimer")->timeout({});
            WaitForCachedNote(argument);
        } else if (verb == "shows") {
            QTRY_COMPARE(box->text(), argument);
        } else if (verb == "error") {
            QTRY_COMPARE(dialog->findChild<QLabel*>("EntityDialogStatusText")->text(),
                         QStringLiteral("Error: Service call failed (HTTP 400)."));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Makes the fake server change the entity's state this long after a service call.
    void ChangeStateLater(const QString& id, const QString& state, int afterMs)
    {
        // The call itself is answered at once with an empty list, so the new state can only be
        // found by a later read. The current record is fetched when the timer fires, and only its
        // state is replaced. With the server as the timer's context, the change is dropped if the
        // server is destroyed first.
        server->ServiceEffect = [this, id, state, afterMs](const QString&, const QString&, const QJsonObject&) {
            QTimer::singleShot(afterMs, server, [this, id, state] {
                QJsonObject changed = server->State(id);
                changed.insert("state", state);
                server->SetState(changed);
            });
            return QJsonArray();
        };
    }

private slots:
    void init()
    {
        // SetUp comes first because it provides the server. The fan then starts as "off" on both
        // sides, so a later "on" can only come from the test's own action.
        fixture.SetUp();
        server = fixture.Server.get();
        server->SetState(FakeHomeAssistant::MakeState("switch.fan", "off", {{"friendly_name", "Fan"}}));
        entities.UpsertEntity(PageFixture::CachedRecord("switch.fan", "off", "Fan"));
    }

    void cleanup() { fixture.TearDown(); }

    void AnEntityNobodyKnowsOpensNoDialog()
    {
        // This id is neither on the server nor in the cache, so the tap finds no record to show.
        StartPage({"light.gone"});
        TapTile(0);
        QTRY_COMPARE(page->findChild<QLabel*>("ConnectStatusText")->text(),
                     QStringLiteral("Error: This entity is no longer available."));
        QVERIFY(!PageFixture::ShownDialog());
    }

    void AnUnreachableServerOpensTheCachedRecordQuietly()
    {
        StartPage({"switch.fan"});
        // The connection is broken only after the page has started, so the tile is there to be
        // tapped and just the dialog's own reads fail.
        AppSettings::SetBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        server->Script("POST", "/auth/token", {ScriptedReply::Text(500, "down")});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Fan"));
        // Makes a periodic refresh fail as well. The wait gives an error time to appear, as the
        // checks below expect none in the dialog or on the page.
        dialog->findChild<QTimer*>("EntityDialogTimer")->timeout({});
        QTest::qWait(100);
        QVERIFY(!dialog->findChild<QLabel*>("EntityDialogStatusText")->isVisible());
        QCOMPARE(page->findChild<QLabel*>("ConnectStatusText")->text(), QString());
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void ToggledSwitchTurnsTheEntityOnEverywhere()
    {
        StartPage({"switch.fan"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        // Dashboards come in the order StartPage created them: Home first, then Other.
        const qint64 home = page->Dashboards()[0].Id;
        const qint64 other = page->Dashboards()[1].Id;
        server->ClearRequests();
        dialog->findChild<ToggleSwitch*>("PowerToggle")->click();
        QTRY_COMPARE(server->State("switch.fan").value("state").toString(), QStringLiteral("on"));
        const auto calls = server->RequestsTo("POST", "/api/services/switch/turn_on");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].JsonBody().value("entity_id").toString(), QStringLiteral("switch.fan"));
        // Only the first tile is waited for. The other dashboard's tile and the cache are compared
        // without retrying, so they must be up to date by the time this one is.
        QTRY_COMPARE(TileState(home, 0), QStringLiteral("on"));
        QCOMPARE(TileState(other, 0), QStringLiteral("on"));
        QCOMPARE(entities.GetEntity("switch.fan")->State, QStringLiteral("on"));
        // The server is already "on" at the first follow-up read, so no second one may follow.
        QCOMPARE(Reads("switch.fan"), 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void FollowUp_data()
    {
        // A negative delay stands for a change that never comes. With 300, the read at 200 ms
        // still finds "off" and the one at 400 ms finds "on", which ends the follow-up after two;
        // without a change it gives up after four.
        QTest::addColumn<int>("changeAfterMs");
        QTest::addColumn<int>("reads");
        // Visible between the first read (200 ms) and the second (400 ms), with room for a slow machine.
        QTest::newRow("visible after 300 ms: the second read") << 300 << 2;
        QTest::newRow("never changes: the fourth read") << -1 << 4;
    }
    void FollowUp()
    {
        QFETCH(int, changeAfterMs);
        QFETCH(int, reads);
        StartPage({"switch.fan"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        if (changeAfterMs >= 0)
            ChangeStateLater("switch.fan", "on", changeAfterMs);
        else
            server->ServiceEffect = [](const QString&, const QString&, const QJsonObject&) { return QJsonArray(); };
        server->ClearRequests();
        dialog->findChild<ToggleSwitch*>("PowerToggle")->click();
        QTRY_COMPARE(Reads("switch.fan"), reads);
        // The count is compared again after a quiet time, since reaching the expected number does
        // not show that the reads have stopped.
        QTest::qWait(400);
        QCOMPARE(Reads("switch.fan"), reads);
        QCOMPARE(TileState(page->Dashboards()[0].Id, 0), changeAfterMs >= 0 ? QStringLiteral("on") : QStringLiteral("off"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void AFailedCallIsShownInTheDialogAndReadsNothing()
    {
        StartPage({"switch.fan"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        server->Script("POST", "/api/services/switch/turn_on", {ScriptedReply::Text(400, "400: Bad Request")});
        server->ClearRequests();
        dialog->findChild<ToggleSwitch*>("PowerToggle")->click();
        auto* status = dialog->findChild<QLabel*>("EntityDialogStatusText");
        QTRY_COMPARE(status->text(), QStringLiteral("Error: Service call failed (HTTP 400)."));
        QVERIFY(status->isVisible());
        // Long enough for the reads at 200 and 400 ms that a successful call would have led to, so
        // a count of zero means that the failure started no follow-up.
        QTest::qWait(900);
        QCOMPARE(Reads("switch.fan"), 0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void ClosingDuringAFollowUpStillUpdatesStoreAndTiles()
    {
        StartPage({"switch.fan"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        // The change comes after the first read at 200 ms, so the follow-up has to read again, and
        // that later read is the one that must outlive the dialog.
        ChangeStateLater("switch.fan", "on", 250);
        dialog->findChild<ToggleSwitch*>("PowerToggle")->click();
        // The dialog is closed only once the call has reached the server, so closing falls into
        // the follow-up and not before the call.
        QTRY_COMPARE(server->RequestsTo("POST", "/api/services/switch/turn_on").size(), 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(!PageFixture::ShownDialog());
        QTRY_COMPARE(TileState(page->Dashboards()[0].Id, 0), QStringLiteral("on"));
        QCOMPARE(entities.GetEntity("switch.fan")->State, QStringLiteral("on"));
    }

    void TheDialogTimerAppliesFreshRecordsAndIgnoresAMissingEntity()
    {
        StartPage({"switch.fan"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* timer = dialog->findChild<QTimer*>("EntityDialogTimer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 5000);
        QJsonObject changed = server->State("switch.fan");
        changed.insert("state", "on");
        server->SetState(changed);
        // The timer's signal is raised directly, so the test need not wait for the five-second
        // interval checked above.
        timer->timeout({});
        QTRY_COMPARE(dialog->findChild<ToggleSwitch*>("PowerToggle")->isChecked(), true);
        QCOMPARE(TileState(page->Dashboards()[1].Id, 0), QStringLiteral("on"));

        // The next read finds no such entity. The cached record must stay as it was, and as there
        // is no change to wait for, a fixed wait stands in for one.
        server->RemoveState("switch.fan");
        timer->timeout({});
        QTest::qWait(100);
        QCOMPARE(entities.GetEntity("switch.fan")->State, QStringLiteral("on"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(!timer || !timer->isActive());
    }

    void OneDialogAtATime()
    {
        StartPage({"switch.fan"});
        TapTile(0);
        // The second tap follows at once, while the first dialog may still be on its way.
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        QTest::qWait(100);
        int dialogs = 0;
        // Each visible match adds one. Going through all widgets also finds dialogs that are
        // children of the page and not windows of their own.
        for (QWidget* widget : QApplication::allWidgets())
            dialogs += widget->objectName() == "EntityDialog" && widget->isVisible();
        QCOMPARE(dialogs, 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(!PageFixture::ShownDialog());
        QTest::qWait(50);  // the page is unblocked from the closed dialog through the event loop
        // A further tap must work again, which shows that the block ends with the dialog.
        TapTile(0);
        QVERIFY(OpenDialog());
        QTest::mouseClick(OpenDialog()->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void DimmingALightSendsThePercentageAndShowsTheNewState()
    {
        // The light starts off with a null brightness, as there is no level to report. The slider
        // must still be there, going by the supported colour modes.
        server->SetState(FakeHomeAssistant::MakeState(
            "light.desk", "off", {{"friendly_name", "Desk"}, {"brightness", QJsonValue()}, {"supported_color_modes", QJsonArray{"brightness"}}}));
        entities.UpsertEntity(PageFixture::CachedRecord("light.desk", "off", "Desk"));
        StartPage({"light.desk"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        // The server answers a dimming as a real one does: on, at the brightness the percentage gives.
        server->ServiceEffect = [this](const QString& domain, const QString& service, const QJsonObject& data) {
            QJsonObject changed = server->State("light.desk");
            if (domain == "light" && service == "turn_on") {
                changed.insert("state", "on");
                QJsonObject attributes = changed.value("attributes").toObject();
                // Turns the percentage into the 0 to 255 scale: 37 * 255 / 100 = 94.35, rounded to
                // 94. That is the value looked for in the cached attributes below.
                attributes.insert("brightness", qRound(data.value("brightness_pct").toDouble() * 255 / 100));
                changed.insert("attributes", attributes);
                server->SetState(changed);
            }
            return QJsonArray{changed};
        };
        server->ClearRequests();
        auto* slider = dialog->findChild<DoubleSlider*>("BrightnessSlider");
        QVERIFY(slider);
        slider->Track()->setValue(37);
        QTRY_COMPARE(server->RequestsTo("POST", "/api/services/light/turn_on").size(), 1);
        const QJsonObject sent = server->RequestsTo("POST", "/api/services/light/turn_on")[0].JsonBody();
        // The whole body is compared, so an additional key would fail the test too.
        QCOMPARE(sent, (QJsonObject{{"entity_id", "light.desk"}, {"brightness_pct", 37}}));
        QTRY_COMPARE(TileState(page->Dashboards()[0].Id, 0), QStringLiteral("On"));
        QVERIFY(entities.GetEntity("light.desk")->AttributesJson->contains("\"brightness\":94"));
        // The state that came back holds 94 of 255, about 36.9 percent, and the slider must still
        // stand at 37.
        QCOMPARE(slider->Value(), 37.0);
        QVERIFY(dialog->findChild<ToggleSwitch*>("PowerToggle")->IsOn());
        // Counted again after the new state has reached the slider and the switch: showing it
        // there must not send another call, neither on nor off.
        QCOMPARE(server->RequestsTo("POST", "/api/services/light/turn_on").size(), 1);
        QCOMPARE(server->RequestsTo("POST", "/api/services/light/turn_off").size(), 0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    // What becomes of text typed into the text card: it is the user's until the server has taken
    // it, and no longer. Every refresh brings a state the server took meanwhile by itself.
    void TypedTextIsTheUsersUntilTheServerHasTakenIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        // Typing "x" and erasing it leaves the text as it was, so the refresh may replace it. The
        // last "!" then lands behind the new value, and nothing is sent at any point.
        QTest::newRow("rubbed out, then the focus gone")
            << QStringList{"type:x", "erase", "unfocus", "refresh:newer", "shows:newer", "type:!", "shows:newer!"}
            << QStringList{};
        // The box starts with "old", so typing " and new" makes "old and new". After the refusal
        // that text is still the user's, and the refresh must leave it alone.
        QTest::newRow("Set refused")
            << QStringList{"type: and new", "refuse", "set", "error", "refresh:newer", "shows:old and new"}
            << QStringList{"old and new"};
        // Here one refresh arrives before the refusal and one after it. Neither may replace the
        // typed text.
        QTest::newRow("a refresh while Set is unanswered, then refused")
            << QStringList{"type: and new", "refuse", "hold", "set", "refresh:newer", "shows:old and new",
                           "release", "error", "refresh:later", "shows:old and new"}
            << QStringList{"old and new"};
        // The server stores the text with a capital and a full stop, and the box must take over
        // that form. From then on it follows the server again, as "later" shows.
        QTest::newRow("Set taken, then the server's own value")
            << QStringList{"type: and new", "stores:Old and new.", "set", "shows:Old and new.", "refresh:later", "shows:later"}
            << QStringList{"old and new"};
        // The words typed after the click are not part of the call, so the server takes "old and
        // new" only. The longer text in the box is still unsent and has to survive both the
        // follow-up and the refresh.
        QTest::newRow("typing after Set")
            << QStringList{"type: and new", "stores:old and new", "hold", "set", "type: more", "release", "taken",
                           "shows:old and new more", "refresh:later", "shows:old and new more"}
            << QStringList{"old and new"};
    }
    void TypedTextIsTheUsersUntilTheServerHasTakenIt()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        // Server and cache must agree on "old" before the page starts, because the scripts'
        // expected texts are built on it.
        ServeNote("old");
        entities.UpsertEntity(PageFixture::CachedRecord("text.note", "old", "Note"));
        StartPage({"text.note"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        for (const QString& step : steps) {
            RunTextStep(dialog, step);
            // A failed check inside RunTextStep returns only from that function, so without this
            // test the script would run on. The message names the step that failed.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("at step " + step));
        }
        QStringList values;
        for (const RecordedRequest& request : server->RequestsTo("POST", "/api/services/text/set_value"))
            values.append(request.JsonBody().value("value").toString());
        // Comparing the full list in order also catches a value sent twice, or one sent where none
        // was expected.
        QCOMPARE(values, sent);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }

    void AnInputNumberSliderSendsItsValueOnTheStepGrid()
    {
        server->SetState(FakeHomeAssistant::MakeState("input_number.level", "2.0",
                                                      {{"min", 0}, {"max", 10}, {"step", 0.5}, {"friendly_name", "Level"}}));
        entities.UpsertEntity(PageFixture::CachedRecord("input_number.level", "2.0", "Level"));
        StartPage({"input_number.level"});
        TapTile(0);
        QWidget* dialog = OpenDialog();
        QVERIFY(dialog);
        auto* slider = dialog->findChild<DoubleSlider*>("ValueSlider");
        QVERIFY(slider);
        QCOMPARE(slider->Value(), 2.0);
        server->ClearRequests();
        // One key press moves the slider by one step of 0.5, from 2.0 to 2.5, which is both the
        // value sent and the state shown afterwards.
        QTest::keyClick(slider->Track(), Qt::Key_Right);
        QTRY_COMPARE(server->RequestsTo("POST", "/api/services/input_number/set_value").size(), 1);
        const QJsonObject body = server->RequestsTo("POST", "/api/services/input_number/set_value")[0].JsonBody();
        QCOMPARE(body, (QJsonObject{{"entity_id", "input_number.level"}, {"value", 2.5}}));
        QCOMPARE(dialog->findChild<QLabel*>("StateText")->text(), QStringLiteral("2.5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
    }
};

QTEST_MAIN(TestEntityDialog)
#include "TestEntityDialog.moc"
