/*
 * Drives TimePicker through the QTimeEdit that Edit() returns, sending real key presses and
 * counting TimeChanged with a QSignalSpy. Times set by code and times entered by the user are
 * checked apart, as the user's can be pending, sent or repeated. The tests that move focus or
 * leave typing pending place the picker in an active window first. The slots ending in _data
 * supply the rows for the test of the same name.
 */
#include "TimePicker.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

class TestTimePicker : public QObject
{
    Q_OBJECT

private slots:
    // Three calls to SetTime give one signal: the repeated time and the invalid QTime() add none.
    // The seconds stay in Time() although the edit shows only 19:05.
    void ShowsHoursAndMinutesOnA24HourClock()
    {
        TimePicker picker;
        QCOMPARE(picker.Time(), QTime(0, 0));
        QSignalSpy changed(&picker, &TimePicker::TimeChanged);
        picker.SetTime(QTime(19, 5, 9));
        QCOMPARE(picker.Time(), QTime(19, 5, 9));
        QCOMPARE(picker.Edit()->text(), QStringLiteral("19:05"));
        picker.SetTime(QTime(19, 5, 9));
        picker.SetTime(QTime());
        QCOMPARE(changed.size(), 1);
    }

    void UserEdit_givesATimeWithoutSeconds()
    {
        TimePicker picker;
        picker.SetTime(QTime(7, 5, 9));
        // Spying starts after SetTime, so the one signal counted below comes from the key press.
        QSignalSpy changed(&picker, &TimePicker::TimeChanged);
        picker.show();
        picker.Edit()->setFocus();
        picker.Edit()->setCurrentSection(QDateTimeEdit::HourSection);
        // Up on the hour section turns 07:05:09 into 08:05:00: the hour steps and the seconds held
        // before are dropped.
        QTest::keyClick(picker.Edit(), Qt::Key_Up);
        QCOMPARE(picker.Time(), QTime(8, 5));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QTime>(), QTime(8, 5));
    }

    // A time being typed is the user's until it goes out; once it has, or the user stepped, the
    // edit follows the times that come in, though it keeps the focus.
    void SetTime_keepsOnlyATimeNotYetSent_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QTime>("sent"); // invalid: nothing sent
        QTest::addColumn<QString>("shown"); // after a time came in
        QTest::newRow("typed, not sent") << "type 09" << QTime() << "09:05";
        QTest::newRow("stepped") << "step" << QTime(8, 5) << "18:30";
        QTest::newRow("typed, then Enter") << "type 09, Enter" << QTime(9, 5) << "18:30";
    }
    void SetTime_keepsOnlyATimeNotYetSent()
    {
        QFETCH(QString, action);
        QFETCH(QTime, sent);
        QWidget window;
        auto* picker = new TimePicker(&window);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks would fail without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->SetTime(QTime(7, 5));
        picker->Edit()->setFocus();
        QTRY_VERIFY(picker->Edit()->hasFocus());
        // With the hour selected, the typed 09 replaces 07 and the minutes stay at 05.
        picker->Edit()->setSelectedSection(QDateTimeEdit::HourSection);
        QSignalSpy changed(picker, &TimePicker::TimeChanged);
        if (action == "step")
            QTest::keyClick(picker->Edit(), Qt::Key_Up);
        else
            QTest::keyClicks(picker->Edit(), "09");
        if (action.endsWith("Enter"))
            QTest::keyClick(picker->Edit(), Qt::Key_Return);
        QCOMPARE(changed.size(), sent.isValid() ? 1 : 0);
        if (sent.isValid())
            QCOMPARE(changed[0][0].value<QTime>(), sent);

        picker->SetTime(QTime(18, 30));
        QTEST(picker->Edit()->text(), "shown");
        // In the unsent row Time() is still 07:05: neither the typed 09:05 nor the incoming 18:30
        // has been taken.
        QCOMPARE(picker->Time(), sent.isValid() ? QTime(18, 30) : QTime(7, 5));
        QVERIFY(picker->Edit()->hasFocus());
    }

    void UserChoice_theFirstCountsEvenAtTheTimeHeld_data()
    {
        QTest::addColumn<bool>("enter"); // else the user leaves the edit
        QTest::newRow("typed, then Enter") << true;
        QTest::newRow("typed, then left") << false;
    }
    // A new picker already holds 00:00, so a mere comparison with the held time would swallow the
    // user's first choice of midnight.
    void UserChoice_theFirstCountsEvenAtTheTimeHeld()
    {
        QFETCH(bool, enter);
        QWidget window;
        auto* picker = new TimePicker(&window);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changed(picker, &TimePicker::TimeChanged);
        const auto choose = [&] {
            picker->Edit()->setFocus();
            picker->Edit()->setSelectedSection(QDateTimeEdit::HourSection);
            // The four digits fill the hour and then the minutes, giving 00:00.
            QTest::keyClicks(picker->Edit(), "0000");
            if (enter)
                QTest::keyClick(picker->Edit(), Qt::Key_Return);
            else
                other->setFocus();
        };
        choose();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QTime>(), QTime(0, 0));
        // Choosing it again is no change.
        choose();
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_MAIN(TestTimePicker)
#include "TestTimePicker.moc"
