/*
 * Drives a date picker through SetDate, as the server's refreshes do, and through keys, clicks and
 * the wheel on its inner edit, as a user does. The outcome is read from Date(), the edit's text
 * and the DateChanged signals caught by a spy. The rule tested most closely is who owns the edit:
 * half-typed text survives a SetDate, while a date that was reported, or typing that changed
 * nothing, gives way to the next one. Tests that depend on the keyboard focus use Window and
 * Focus, the simpler ones a bare picker.
 */
#include "DatePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

class TestDatePicker : public QObject
{
    Q_OBJECT

    // A picker in a window with one more control to take the focus from it.
    struct Window
    {
        // The member initialisers below have already run here, so Picker and Other exist. Adding
        // them to the layout makes them children of Host, which deletes them.
        Window()
        {
            auto* layout = new QVBoxLayout(&Host);
            layout->addWidget(Picker);
            layout->addWidget(Other);
            Host.show();
            Host.activateWindow();
        }
        QWidget Host;
        DatePicker* Picker = new DatePicker;
        QPushButton* Other = new QPushButton(QStringLiteral("Other"));
    };

    // Waits for the window to become active before asking for the focus, since hasFocus() stays
    // false in an inactive window.
    static void Focus(QWidget* widget)
    {
        QVERIFY(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
    }

    // Taps the edit's calendar button, as the user does, and returns the calendar once it shows.
    static QCalendarWidget* OpenCalendar(QDateEdit* edit)
    {
        // An edit with a calendar popup is laid out like an editable combo box, so the style can
        // be asked where its arrow lies. That finds the button in whatever style the test runs
        // with.
        QStyleOptionComboBox option;
        option.initFrom(edit);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QCalendarWidget* calendar = edit->calendarWidget();
        // Null after the timeout; the callers check for it.
        if (!QTest::qWaitFor([calendar] { return calendar->isVisible(); }))
            return nullptr;
        return calendar;
    }

private slots:
    void StartsUnset()
    {
        DatePicker picker;
        QCOMPARE(picker.Date(), std::nullopt);
        QCOMPARE(picker.Edit()->text(), QStringLiteral("—"));
        QVERIFY(!picker.ClearButton()->isEnabled());
    }

    void SetDate_showsAndReports()
    {
        DatePicker picker;
        QSignalSpy changed(&picker, &DatePicker::DateChanged);
        picker.SetDate(QDate(2024, 5, 1));
        QCOMPARE(picker.Date(), QDate(2024, 5, 1));
        QCOMPARE(picker.Edit()->text(), QStringLiteral("2024-05-01"));
        // Setting the date already held is no change: two calls, one signal.
        picker.SetDate(QDate(2024, 5, 1));
        QCOMPARE(changed.size(), 1);
    }

    void UserEdit_reportsTheNewDate()
    {
        DatePicker picker;
        picker.SetDate(QDate(2024, 5, 1));
        // Created after SetDate, so that only the user's steps are counted.
        QSignalSpy changed(&picker, &DatePicker::DateChanged);
        picker.show();
        picker.Edit()->setFocus();
        // Up steps the section the cursor is in: the day goes from 1 to 3 in two presses, and each
        // press is reported.
        picker.Edit()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker.Edit(), Qt::Key_Up);
        QTest::keyClick(picker.Edit(), Qt::Key_Up);
        QCOMPARE(picker.Date(), QDate(2024, 5, 3));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last()[0].value<std::optional<QDate>>(), QDate(2024, 5, 3));
    }

    void ClearButton_unsets()
    {
        DatePicker picker;
        picker.SetDate(QDate(2024, 5, 1));
        QSignalSpy changed(&picker, &DatePicker::DateChanged);
        picker.show();
        QTest::mouseClick(picker.ClearButton(), Qt::LeftButton);
        QCOMPARE(picker.Date(), std::nullopt);
        QCOMPARE(picker.Edit()->text(), QStringLiteral("—"));
        QCOMPARE(changed.size(), 1);
        // Unsetting is reported too, with an empty optional as the new date.
        QCOMPARE(changed[0][0].value<std::optional<QDate>>(), std::nullopt);
    }

    void SetDate_leavesADateBeingTyped_data()
    {
        QTest::addColumn<QDate>("refreshed");
        // Even the unchanged date matters: writing it again would turn the half-typed year back
        // into 2024.
        QTest::newRow("the date it shows") << QDate(2024, 5, 1);
        QTest::newRow("another date") << QDate(2024, 6, 2);
    }
    void SetDate_leavesADateBeingTyped()
    {
        QFETCH(QDate, refreshed);
        Window window;
        window.Picker->SetDate(QDate(2024, 5, 1));
        Focus(window.Picker->Edit());
        // Typing replaces the selected year, so "20" leaves "20-05-01". That isn't a whole date
        // yet, and Date() stays at 2024-05-01.
        window.Picker->Edit()->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(window.Picker->Edit(), "20");
        QCOMPARE(window.Picker->Edit()->text(), QStringLiteral("20-05-01"));
        QSignalSpy changed(window.Picker, &DatePicker::DateChanged);
        window.Picker->SetDate(refreshed);
        QCOMPARE(window.Picker->Edit()->text(), QStringLiteral("20-05-01"));
        QCOMPARE(window.Picker->Date(), QDate(2024, 5, 1));
        QCOMPARE(changed.size(), 0);

        // Once the user has left the edit, the next date is written.
        Focus(window.Other);
        window.Picker->SetDate(QDate(2025, 7, 3));
        QCOMPARE(window.Picker->Edit()->text(), QStringLiteral("2025-07-03"));
        QCOMPARE(window.Picker->Date(), QDate(2025, 7, 3));
    }

    // Once the user's date has gone out, or their typing came to nothing, the edit follows the dates
    // that come in, though it keeps the focus.
    void SetDate_followsTheServerOnceTheUsersDateIsSent_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("sent"); // invalid: nothing sent
        // One step up in the year section, from 2020 to 2021.
        QTest::newRow("stepped") << "step" << QDate(2021, 1, 1);
        QTest::newRow("typed, then Enter") << "type 2023" << QDate(2023, 1, 1);
        // The typing ends at the date already held, so there is nothing to report, yet the edit
        // has to be released all the same.
        QTest::newRow("typed the date it shows, then Enter") << "type 2020" << QDate();
        QTest::newRow("picked in the calendar") << "pick" << QDate(2020, 1, 2);
    }
    void SetDate_followsTheServerOnceTheUsersDateIsSent()
    {
        QFETCH(QString, action);
        QFETCH(QDate, sent);
        Window window;
        window.Picker->SetDate(QDate(2020, 1, 1));
        QDateEdit* edit = window.Picker->Edit();
        Focus(edit);
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QSignalSpy changed(window.Picker, &DatePicker::DateChanged);
        if (action == "step") {
            QTest::keyClick(edit, Qt::Key_Up);
        } else if (action == "pick") {
            QCalendarWidget* calendar = OpenCalendar(edit);
            QVERIFY(calendar);
            // The calendar's inner table handles the keys: Right moves from 1 to 2 January and
            // Return picks it.
            QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Right);
            QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
            QTRY_VERIFY(!calendar->isVisible());
        } else {
            // Cuts off "type " and leaves the year's digits.
            QTest::keyClicks(edit, action.mid(QStringLiteral("type ").size()));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // Exactly one signal, even for a year typed digit by digit: the unfinished years on the
        // way to 2023 aren't reported.
        QCOMPARE(changed.size(), sent.isValid() ? 1 : 0);
        if (sent.isValid())
            QCOMPARE(changed[0][0].value<std::optional<QDate>>(), sent);
        // Asks the window which child holds its focus, an answer that doesn't depend on the window
        // being active again after the popup closes.
        QCOMPARE(window.Host.focusWidget(), edit);

        window.Picker->SetDate(QDate(2022, 2, 22));
        QCOMPARE(edit->text(), QStringLiteral("2022-02-22"));
        QCOMPARE(window.Picker->Date(), QDate(2022, 2, 22));
    }

    void Unset_stepsNothingAndItsCalendarOpensOnToday()
    {
        Window window;
        QSignalSpy changed(window.Picker, &DatePicker::DateChanged);
        QDateEdit* edit = window.Picker->Edit();
        Focus(edit);
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_PageDown);
        // One notch of an ordinary mouse wheel, sent straight to the edit. Like the keys above, it
        // must not make a date out of the unset state.
        QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
        QCOMPARE(edit->text(), QStringLiteral("—"));
        QCOMPARE(window.Picker->Date(), std::nullopt);

        QCalendarWidget* calendar = OpenCalendar(edit);
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        // Opening the calendar only offers today; the picker stays unset until a date is taken.
        QCOMPARE(window.Picker->Date(), std::nullopt);
        QCOMPARE(changed.size(), 0);

        // Taking the date offered picks it.
        QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
        // Today was already the selected day in the calendar, so the pick has to count even though
        // the calendar's selection doesn't change.
        QCOMPARE(window.Picker->Date(), QDate::currentDate());
        QCOMPARE(changed.size(), 1);
    }

    void InvalidDateUnsets()
    {
        DatePicker picker;
        picker.SetDate(QDate(2024, 5, 1));
        // An invalid QDate is stored as no date, so Date() returns an empty optional and not an
        // invalid date.
        picker.SetDate(QDate());
        QCOMPARE(picker.Date(), std::nullopt);
    }
};

QTEST_MAIN(TestDatePicker)
#include "TestDatePicker.moc"
