#include "DatePicker.h"

#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestDatePicker : public QObject
{
    Q_OBJECT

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
        picker.SetDate(QDate(2024, 5, 1));
        QCOMPARE(changed.size(), 1);
    }

    void UserEdit_reportsTheNewDate()
    {
        DatePicker picker;
        picker.SetDate(QDate(2024, 5, 1));
        QSignalSpy changed(&picker, &DatePicker::DateChanged);
        picker.show();
        picker.Edit()->setFocus();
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
        QCOMPARE(changed[0][0].value<std::optional<QDate>>(), std::nullopt);
    }

    void InvalidDateUnsets()
    {
        DatePicker picker;
        picker.SetDate(QDate(2024, 5, 1));
        picker.SetDate(QDate());
        QCOMPARE(picker.Date(), std::nullopt);
    }
};

QTEST_MAIN(TestDatePicker)
#include "TestDatePicker.moc"
