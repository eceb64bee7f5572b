/*
 * Drives a time control built around a QTimeEdit, both by setting the time in code and by key
 * input to the edit. The time held can be finer than the time shown: seconds set in code are kept
 * but not displayed, and a user's edit drops them. TimeChanged is counted by a spy made just
 * before the steps of interest.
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
    void ShowsHoursAndMinutesOnA24HourClock()
    {
        TimePicker picker;
        QCOMPARE(picker.Time(), QTime(0, 0));
        QSignalSpy changed(&picker, &TimePicker::TimeChanged);
        picker.SetTime(QTime(19, 5, 9));
        QCOMPARE(picker.Time(), QTime(19, 5, 9));
        QCOMPARE(picker.Edit()->text(), QStringLiteral("19:05"));
        // Neither the same time again nor an invalid QTime counts as a change, so the total stays
        // at one.
        picker.SetTime(QTime(19, 5, 9));
        picker.SetTime(QTime());
        QCOMPARE(changed.size(), 1);
    }

    void UserEdit_givesATimeWithoutSeconds()
    {
        TimePicker picker;
        picker.SetTime(QTime(7, 5, 9));
        QSignalSpy changed(&picker, &TimePicker::TimeChanged);
        picker.show();
        picker.Edit()->setFocus();
        picker.Edit()->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(picker.Edit(), Qt::Key_Up);
        QCOMPARE(picker.Time(), QTime(8, 5));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QTime>(), QTime(8, 5));
    }

    void UserChoice_theFirstCountsEvenAtTheTimeHeld_data()
    {
        QTest::addColumn<bool>("enter"); // else the user leaves the edit
        QTest::newRow("typed, then Enter") << true;
        QTest::newRow("typed, then left") << false;
    }
    void UserChoice_theFirstCountsEvenAtTheTimeHeld()
    {
        QFETCH(bool, enter);
        QWidget window;
        auto* picker = new TimePicker(&window);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        // Keyboard focus follows the active window, and the second row relies on the edit losing
        // focus to the button.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changed(picker, &TimePicker::TimeChanged);
        const auto choose = [&] {
            picker->Edit()->setFocus();
            picker->Edit()->setSelectedSection(QDateTimeEdit::HourSection);
            // The digits fill the hours and run on into the minutes, giving 00:00, which a new
            // picker already holds.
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
