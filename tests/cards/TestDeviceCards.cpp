/*
 * Builds device cards from entity JSON inside a hosted page, drives them with clicks, keystrokes
 * and entity updates, and checks what ends up in the widgets and on a fake page. A test reaches
 * widgets by object name, while the page records service calls and reloads. The page's failure
 * text and gate must be set before the click that starts the call. The table at the end only
 * covers a static rounding helper and needs no card.
 */
#include "AlarmControlPanelCard.h"
#include "CardDriver.h"
#include "CardHarness.h"
#include "IconFont.h"
#include "SegoeGlyphs.h"

#include <QLineEdit>
#include <QPushButton>

// What the device cards do beyond their calls: the layout of their button rows, the life of the
// alarm code, and the notification's reload after a dismiss.
class TestDeviceCards : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this table before the test of the same name. The button names are listed in
    // their expected order from left to right, and the gap is in pixels. The vacuum appears twice
    // because its buttons sit in two rows and the test follows a single row at a time.
    void ButtonRows_fillTheWidthInEqualParts_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("gap");
        QTest::newRow("cover") << R"({"entity_id":"cover.a","state":"open"})"
                               << QStringList{"OpenButton", "StopButton", "CloseButton"} << 8;
        QTest::newRow("valve") << R"({"entity_id":"valve.a","state":"open"})"
                               << QStringList{"OpenButton", "StopButton", "CloseButton"} << 6;
        QTest::newRow("lock") << R"({"entity_id":"lock.a","state":"locked"})"
                              << QStringList{"LockButton", "UnlockButton"} << 8;
        QTest::newRow("vacuum commands") << R"({"entity_id":"vacuum.a","state":"docked"})"
                                         << QStringList{"StartButton", "PauseButton", "StopButton"} << 6;
        QTest::newRow("vacuum way home") << R"({"entity_id":"vacuum.a","state":"docked"})"
                                         << QStringList{"ReturnToBaseButton", "LocateButton"} << 6;
        QTest::newRow("media transport")
            << R"({"entity_id":"media_player.a","state":"idle"})"
            << QStringList{"PreviousButton", "PlayButton", "PauseButton", "StopButton", "NextButton"} << 6;
    }
    void ButtonRows_fillTheWidthInEqualParts()
    {
        QFETCH(QString, entity);
        QFETCH(QStringList, buttons);
        QFETCH(int, gap);
        HostedCard hosted(entity);
        // Lets pending events run so that the layout has placed the buttons before their geometry
        // is read.
        QTest::qWait(0);
        // The first button's parent stands for the row. Positions are relative to the parent, so
        // the later buttons can only be compared with it if they share it.
        QWidget* row = hosted.Find<QWidget>(buttons[0])->parentWidget();
        int left = 0;
        for (const QString& name : buttons) {
            auto* button = hosted.Find<QPushButton>(name);
            QVERIFY(button);
            QCOMPARE(button->parentWidget(), row);
            QCOMPARE(button->x(), left);
            // Widths are whole pixels, so equal shares may differ by one. Three buttons with gaps
            // of 8 in 300 pixels share 284, which gives widths of 94 and 95.
            QVERIFY(std::abs(button->width() - hosted.Find<QPushButton>(buttons[0])->width()) <= 1);
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A button
            // at 0 that is 94 wide ends at 93, and with a gap of 8 the next one must start at 102.
            left = button->geometry().right() + 1 + gap;
        }
        // The loop adds a gap after the last button too. Taking it off leaves the right edge of
        // that button, which must meet the edge of the row.
        QCOMPARE(left - gap, row->width());
    }

    // The button text is an icon glyph that a screen reader can't speak usefully, so the words
    // have to be in the accessible name.
    void MediaTransport_isNamedForAssistiveTechnology()
    {
        HostedCard hosted(R"({"entity_id":"media_player.a","state":"idle"})");
        // A single code point has no terminator, so the length of 1 must be passed.
        const DrawnGlyph play = IconFont::ForGlyph(QString::fromUcs4(&SegoeGlyphs::Play, 1));
        QCOMPARE(hosted.Find<QPushButton>("PlayButton")->text(), play.Text);
        QCOMPARE(hosted.Find<QPushButton>("PlayButton")->font().family(), play.Font.family());
        QCOMPARE(hosted.Find<QPushButton>("PlayButton")->accessibleName(), QStringLiteral("Play"));
        QCOMPARE(hosted.Find<QPushButton>("NextButton")->accessibleName(), QStringLiteral("Next track"));
    }

    void AlarmCode_isMaskedKeptWhileShownAndWipedWhenHidden()
    {
        HostedCard hosted(R"({"entity_id":"alarm_control_panel.house","state":"disarmed"})");
        auto* codeBox = hosted.Find<QLineEdit>("CodeBox");
        QVERIFY(codeBox);
        QCOMPARE(codeBox->echoMode(), QLineEdit::Password);
        QCOMPARE(codeBox->placeholderText(), QStringLiteral("••••"));
        QCOMPARE(codeBox->accessibleName(), QStringLiteral("Code (if required)"));
        QCOMPARE(codeBox->text(), QString());
        QTest::keyClicks(codeBox, "0420");
        // A state change arriving while the user types must leave the code in place.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"alarm_control_panel.house","state":"arming"})"));
        QVERIFY(CardDriver::Perform(&hosted.Host, hosted.Find<QWidget>("ArmAwayButton"), "click"));
        QCOMPARE(codeBox->text(), QStringLiteral("0420"));
        // Set only after the first call, so that arming succeeds and disarming fails. The typed
        // code has to survive both outcomes.
        hosted.Page->FailWith = QStringLiteral("Service call failed (HTTP 400).");
        QVERIFY(CardDriver::Perform(&hosted.Host, hosted.Find<QWidget>("DisarmButton"), "click"));
        QCOMPARE(hosted.Failures, QStringList{"Service call failed (HTTP 400)."});
        QCOMPARE(codeBox->text(), QStringLiteral("0420"));
        // The failed call is recorded as well.
        QCOMPARE(hosted.Page->Calls.size(), 2);
        hosted.Host.hide();
        QCOMPARE(codeBox->text(), QString());
        hosted.Host.show();
        QVERIFY(CardDriver::Perform(&hosted.Host, hosted.Find<QWidget>("DisarmButton"), "click"));
        // With the box wiped, the call carries the entity id alone and no empty code field.
        QCOMPARE(hosted.Page->Calls.last().Data, (QJsonObject{{"entity_id", "alarm_control_panel.house"}}));
    }

    void AlarmCode_isWipedWithTheCard()
    {
        HostedCard hosted(R"({"entity_id":"alarm_control_panel.house","state":"disarmed"})");
        auto* codeBox = hosted.Find<QLineEdit>("CodeBox");
        QTest::keyClicks(codeBox, "0420");
        // Destroys the card while the host stays. The box is read afterwards, so it has to belong
        // to the host's widgets and not to the card object.
        hosted.Card.reset();
        QCOMPARE(codeBox->text(), QString());
    }

    void Dismiss_reloadsAfterTheCallAndNotAfterAFailure_data()
    {
        QTest::addColumn<QString>("failWith");
        QTest::addColumn<int>("reloads");
        // An empty failure text lets the call succeed.
        QTest::newRow("dismissed") << QString() << 1;
        QTest::newRow("refused") << QStringLiteral("Service call failed (HTTP 400).") << 0;
    }
    void Dismiss_reloadsAfterTheCallAndNotAfterAFailure()
    {
        QFETCH(QString, failWith);
        QFETCH(int, reloads);
        HostedCard hosted(R"({"entity_id":"persistent_notification.abc","state":"notifying"})");
        hosted.Page->FailWith = failWith;
        Gate gate;
        // Keeps the call pending until the gate opens, which makes it visible if the card reloads
        // too early.
        hosted.Page->HoldUntil = &gate;
        QVERIFY(CardDriver::Perform(&hosted.Host, hosted.Find<QWidget>("DismissButton"), "click"));
        QCOMPARE(hosted.Page->Reloads, 0);
        emit gate.Opened();
        QTRY_COMPARE(hosted.Page->Ended, 1);
        // The call has ended, but a reload may still follow it. The wait gives it time to arrive,
        // and gives a wrong reload after a failure time to show up.
        QTest::qWait(50);
        QCOMPARE(hosted.Page->Reloads, reloads);
        QCOMPARE(hosted.Failures, failWith.isEmpty() ? QStringList() : QStringList{failWith});
    }

    void RoundHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("below half") << 42.4 << 42.0;
        QTest::newRow("above half") << 42.6 << 43.0;
        // A tie goes to the even neighbour: 42.5 lies between 42 and 43 and becomes 42, while 43.5
        // becomes 44.
        QTest::newRow("half to even, down") << 42.5 << 42.0;
        QTest::newRow("half to even, up") << 43.5 << 44.0;
        QTest::newRow("zero and a half") << 0.5 << 0.0;
        QTest::newRow("negative half") << -1.5 << -2.0;
        QTest::newRow("whole") << 100.0 << 100.0;
    }
    void RoundHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(EntityCardBase::RoundHalfToEven(value), rounded);
    }
};

QTEST_MAIN(TestDeviceCards)
#include "TestDeviceCards.moc"
