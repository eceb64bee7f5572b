/*
 * Feeds states as JSON to date, time and date-time cards, then checks what the pickers hold and
 * which service calls reach the fake page. The bad-input tests compare picker values and end with
 * VerifyQuiet; the sending tests edit a picker and compare the whole call list. Expected values
 * depend on the process time zone, so init sets one before each row, and a test that needs another
 * zone must set it before it builds its card.
 */
#include "CardHarness.h"
#include "DatePicker.h"
#include "PlainLabel.h"
#include "TimePicker.h"

#include <QDateEdit>
#include <QTimeEdit>
#include <ctime>

// The date, time and date-time cards: what their pickers show for good and bad states, and the
// parts a date-time entity shows. None of them sends anything while built or refreshed.
class TestDateTimeCards : public QObject
{
    Q_OBJECT

    static QStringList Headers(const HostedCard& hosted)
    {
        // The tests compare this list exactly, so an extra PlainLabel anywhere in the card, or a
        // change in their order, fails them.
        QStringList headers;
        for (PlainLabel* label : hosted.Host.findChildren<PlainLabel*>())
            headers.append(label->text());
        return headers;
    }

    // Refreshes the card with the state it was built from and expects the call list to be empty.
    // The list covers the card's whole life, so this also proves that building sent nothing; it
    // must run before any edit that sends.
    static void VerifyQuiet(HostedCard& hosted, const QString& entity)
    {
        hosted.Card->UpdateEntity(Entity(entity));
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());
    }

private slots:
    // QTest runs this before every data row, so a zone set by one row does not carry over into the
    // next.
    void init()
    {
        // A zone far from UTC, so that a state with a zone shows a different local date.
        qputenv("TZ", "Pacific/Auckland");
        // Makes the C library read TZ again; changing the environment variable alone need not
        // affect local time conversion.
        tzset();
    }

    void Date_badInput_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QDate>("date"); // invalid: unset
        QTest::newRow("a date") << "2024-05-01" << QDate(2024, 5, 1);
        // Without a zone the date is taken as it stands, late hour or not.
        QTest::newRow("a date and time") << "2024-05-01 23:30:00" << QDate(2024, 5, 1);
        // At +12:00, 20:00 on 1 May in UTC is 08:00 on 2 May.
        QTest::newRow("in UTC, shown in local time") << "2024-05-01T20:00:00+00:00" << QDate(2024, 5, 2);
        QTest::newRow("no such day") << "2024-02-30" << QDate();
        QTest::newRow("not a date") << "unknown" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // A well-formed date, but earlier than 14 September 1752, where the default range of a
        // QDateEdit begins; the picker has to count it as unset.
        QTest::newRow("before the calendar") << "1000-01-01" << QDate();
    }
    void Date_badInput()
    {
        QFETCH(QString, state);
        QFETCH(QDate, date);
        // The state goes into the JSON unescaped, so a row must not contain quotes or backslashes.
        const QString entity = QStringLiteral(R"({"entity_id":"date.holiday","state":"%1"})").arg(state);
        HostedCard hosted(entity);
        auto* picker = hosted.Find<DatePicker>("DateInput");
        QVERIFY(picker);
        QCOMPARE(Headers(hosted), QStringList{"Date"});
        // The column cannot hold an optional, so an invalid QDate stands for "unset" and becomes
        // nullopt here.
        QCOMPARE(picker->Date(), date.isValid() ? std::optional<QDate>(date) : std::nullopt);
        VerifyQuiet(hosted, entity);
    }

    // A card built from an unreadable state is unset, but one that already shows a date keeps it
    // when such a state arrives. The second refresh shows that the picker still follows the next
    // readable state.
    void Date_anUnreadableRefreshLeavesThePicker()
    {
        HostedCard hosted(R"({"entity_id":"date.holiday","state":"2024-05-01"})");
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"date.holiday","state":"unavailable"})"));
        QCOMPARE(hosted.Find<DatePicker>("DateInput")->Date(), QDate(2024, 5, 1));
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"date.holiday","state":"2024-06-02"})"));
        QCOMPARE(hosted.Find<DatePicker>("DateInput")->Date(), QDate(2024, 6, 2));
    }

    void Date_unsetSendsNothingUntilPicked()
    {
        HostedCard hosted(R"({"entity_id":"date.holiday","state":"unknown"})");
        // Key presses reach the edit as a user's would only when its window is active and it has
        // the focus.
        hosted.Host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&hosted.Host));
        QDateEdit* edit = hosted.Find<DatePicker>("DateInput")->Edit();
        edit->setFocus();
        // Up and Down normally step a date. On an unset picker neither may turn the dash into a
        // real date, which would then be sent.
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(edit->text(), QStringLiteral("—"));
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());
    }

    void Time_badInput_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        // The seconds stay in the picker's value although its text shows only hours and minutes.
        QTest::newRow("with seconds") << "07:05:09" << QTime(7, 5, 9) << "07:05";
        QTest::newRow("without seconds") << "07:30" << QTime(7, 30) << "07:30";
        QTest::newRow("one-digit hour") << "7:30:00" << QTime(7, 30) << "07:30";
        // The fraction is dropped: the value must equal 12:00 exactly.
        QTest::newRow("fraction of a second") << "12:00:00.5" << QTime(12, 0) << "12:00";
        // Unlike the date picker, the time picker has no unset state here: whatever cannot be read
        // becomes midnight.
        QTest::newRow("no such time") << "25:61:00" << QTime(0, 0) << "00:00";
        // Not carried over into 11:00; one part out of range makes the whole text unreadable.
        QTest::newRow("minutes past 59") << "10:60" << QTime(0, 0) << "00:00";
        QTest::newRow("a bare number") << "7" << QTime(0, 0) << "00:00";
        QTest::newRow("not a time") << "unknown" << QTime(0, 0) << "00:00";
        QTest::newRow("empty") << "" << QTime(0, 0) << "00:00";
    }
    void Time_badInput()
    {
        QFETCH(QString, state);
        const QString entity = QStringLiteral(R"({"entity_id":"time.alarm","state":"%1"})").arg(state);
        HostedCard hosted(entity);
        auto* picker = hosted.Find<TimePicker>("TimeInput");
        QVERIFY(picker);
        QCOMPARE(Headers(hosted), QStringList{"Time"});
        // QTEST fetches the expected value from the named column itself, so time and shown need no
        // QFETCH.
        QTEST(picker->Time(), "time");
        QTEST(picker->Edit()->text(), "shown");
        VerifyQuiet(hosted, entity);
    }

    void DateTime_badInput_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QDate>("date");  // invalid: unset or no picker
        QTest::addColumn<QTime>("time");  // invalid: no picker
        QTest::newRow("datetime") << R"({"entity_id":"datetime.meeting","state":"2024-05-01 12:00:00"})"
                                  << QStringList{"Date", "Time"} << QDate(2024, 5, 1) << QTime(12, 0);
        // Auckland is at +13:00 in January, so noon in UTC is 01:00 on the next day.
        QTest::newRow("datetime in UTC") << R"({"entity_id":"datetime.meeting","state":"2020-01-01T12:00:00+00:00"})"
                                         << QStringList{"Date", "Time"} << QDate(2020, 1, 2) << QTime(1, 0);
        QTest::newRow("datetime unreadable") << R"({"entity_id":"datetime.meeting","state":"unknown"})"
                                             << QStringList{"Date", "Time"} << QDate() << QTime(0, 0);
        // A datetime entity has both parts whatever its attributes say; only input_datetime
        // follows has_date and has_time.
        QTest::newRow("datetime ignores the flags")
            << R"({"entity_id":"datetime.meeting","state":"","attributes":{"has_date":false,"has_time":false}})"
            << QStringList{"Date", "Time"} << QDate() << QTime(0, 0);
        QTest::newRow("input_datetime time only")
            << R"({"entity_id":"input_datetime.wake","state":"07:30:00","attributes":{"has_date":false,"has_time":true}})"
            << QStringList{"Time"} << QDate() << QTime(7, 30);
        QTest::newRow("input_datetime date only")
            << R"({"entity_id":"input_datetime.trip","state":"2024-05-01","attributes":{"has_date":true,"has_time":false}})"
            << QStringList{"Date"} << QDate(2024, 5, 1) << QTime();
        // Missing flags count as set, so both pickers appear.
        QTest::newRow("input_datetime without flags") << R"({"entity_id":"input_datetime.x","state":"2024-05-01 06:00:00"})"
                                                      << QStringList{"Date", "Time"} << QDate(2024, 5, 1) << QTime(6, 0);
        // As text, "on" counts as set and "yes" does not, which leaves the time picker alone.
        QTest::newRow("input_datetime flags as text")
            << R"({"entity_id":"input_datetime.x","state":"","attributes":{"has_date":"yes","has_time":"on"}})"
            << QStringList{"Time"} << QDate() << QTime(0, 0);
        // With both flags off the card has no picker and no header, and must still take a refresh
        // quietly.
        QTest::newRow("input_datetime neither")
            << R"({"entity_id":"input_datetime.x","state":"2024-05-01","attributes":{"has_date":false,"has_time":false}})"
            << QStringList{} << QDate() << QTime();
    }
    void DateTime_badInput()
    {
        QFETCH(QString, entity);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        HostedCard hosted(entity);
        QTEST(Headers(hosted), "headers");
        auto* datePicker = hosted.Find<DatePicker>("DateInput");
        auto* timePicker = hosted.Find<TimePicker>("TimeInput");
        // An invalid date means either an unset picker or none at all, so the headers, already
        // compared above, decide whether one must exist. A time picker always holds a time, so for
        // it a valid column value is enough.
        QCOMPARE(datePicker != nullptr, Headers(hosted).contains("Date"));
        QCOMPARE(timePicker != nullptr, time.isValid());
        if (datePicker)
            QCOMPARE(datePicker->Date(), date.isValid() ? std::optional<QDate>(date) : std::nullopt);
        if (timePicker)
            QCOMPARE(timePicker->Time(), time);
        VerifyQuiet(hosted, entity);
    }

    // In each zone the moment of the state falls on another day than in UTC.
    void DateTime_sendsWhatThePickersShow_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QDate>("date"); // the date picked; invalid: none
        QTest::addColumn<QTime>("time"); // the time picked; invalid: none
        QTest::addColumn<ServiceCall>("expected");
        // A datetime entity in the state given by its UTC moment, and what it sends.
        const auto meeting = [](const char* name, const char* zone, const QString& moment, QDate date, QTime time,
                                 const QString& sent) {
            // The zone goes into the row instead of being set here, because QTest fills all rows
            // before it runs the first one.
            QTest::newRow(name) << QByteArray(zone)
                                << QStringLiteral(R"({"entity_id":"datetime.meeting","state":"%1"})").arg(moment) << date
                                << time
                                << ServiceCall{"datetime", "set_value", {{"datetime", sent}, {"entity_id", "datetime.meeting"}}};
        };
        // The state is 08:00 on 2 May local time. Only the time is edited, so the local date goes
        // out with it, not the UTC date of 1 May.
        meeting("datetime: local time with its offset", "Pacific/Auckland", "2024-05-01T20:00:00+00:00", QDate(),
                QTime(9, 0), "2024-05-02T09:00:00+12:00");
        // The offset belongs to the date sent: +13:00 in January, where the row above has +12:00
        // in May.
        meeting("datetime: the offset of the date sent, in summer time", "Pacific/Auckland", "2024-01-15T12:00:00+00:00",
                QDate(), QTime(6, 30), "2024-01-16T06:30:00+13:00");
        // 02:15 in UTC is 22:15 on the day before at -04:00, so the date sent is 14 March.
        meeting("datetime: behind UTC", "America/New_York", "2026-03-15T02:15:00+00:00", QDate(), QTime(3, 15),
                "2026-03-14T03:15:00-04:00");
        // 02:00 in UTC is 22:30 on 14 January. The minutes of a negative offset must come out
        // right as well: -03:30.
        meeting("datetime: half an hour behind", "America/St_Johns", "2024-01-15T02:00:00+00:00", QDate(),
                QTime(9, 0), "2024-01-14T09:00:00-03:30");
        // The clocks skip 02:00 to 03:00 in New York and 01:00 to 02:00 in London.
        meeting("datetime: a time the spring change skips", "America/New_York", "2026-03-08T06:00:00+00:00",
                QDate(), QTime(2, 30), "2026-03-08T03:30:00-04:00");
        // 01:30 does not exist on that day, so it moves forward by the skipped hour to 02:30 at
        // +01:00.
        meeting("datetime: a time the spring change skips, at UTC in winter", "Europe/London",
                "2026-03-29T00:15:00+00:00", QDate(), QTime(1, 30), "2026-03-29T02:30:00+01:00");
        // The state is 02:30 on 7 March at -05:00. Only the date is edited; the time kept from the
        // picker does not exist on 8 March and goes out as 03:30.
        meeting("datetime: a time moved onto the day the spring change skips it", "America/New_York",
                "2026-03-07T07:30:00+00:00", QDate(2026, 3, 8), QTime(), "2026-03-08T03:30:00-04:00");
        // The same 02:30 exists again on 9 March and must go out unshifted.
        meeting("datetime: the day after the spring change", "America/New_York", "2026-03-09T12:00:00+00:00",
                QDate(), QTime(2, 30), "2026-03-09T02:30:00-04:00");
        // A zero offset is written out as +00:00.
        meeting("datetime: a winter day at UTC", "Europe/London", "2026-01-15T12:00:00+00:00", QDate(), QTime(1, 30),
                "2026-01-15T01:30:00+00:00");
        // 01:00 to 02:00 comes twice on 2026-11-01 in New York: first at -04:00, then at -05:00.
        meeting("datetime: the repeated hour, second time round", "America/New_York", "2026-11-01T06:30:00+00:00",
                QDate(), QTime(1, 40), "2026-11-01T01:40:00-05:00");
        // 05:30 and 06:30 in UTC both show 01:30 on the clock. The new time has to stay on the
        // same side of the change as the state, so this row expects -04:00 where the one above
        // expects -05:00.
        meeting("datetime: the repeated hour, first time round", "America/New_York", "2026-11-01T05:30:00+00:00",
                QDate(), QTime(1, 40), "2026-11-01T01:40:00-04:00");
        // An input_datetime sends date and time as separate fields without an offset, and the
        // untouched date goes along with the edited time.
        QTest::newRow("input_datetime: wall-clock date and time")
            << QByteArray("Pacific/Auckland") << R"({"entity_id":"input_datetime.start","state":"2024-05-01 23:30:00"})"
            << QDate() << QTime(9, 0)
            << ServiceCall{"input_datetime", "set_datetime",
                           {{"date", "2024-05-01"}, {"time", "09:00:00"}, {"entity_id", "input_datetime.start"}}};
        // Without a date picker the call must carry no date field at all.
        QTest::newRow("input_datetime: a time alone")
            << QByteArray("Pacific/Auckland")
            << R"({"entity_id":"input_datetime.wake","state":"07:30:00","attributes":{"has_date":false,"has_time":true}})"
            << QDate() << QTime(8, 15)
            << ServiceCall{"input_datetime", "set_datetime", {{"time", "08:15:00"}, {"entity_id", "input_datetime.wake"}}};
        // Nothing is converted to a moment here, so 02:30 goes out unshifted, unlike the datetime
        // rows for the same day.
        QTest::newRow("input_datetime: a time the spring change skips, as the wall clock gives it")
            << QByteArray("America/New_York") << R"({"entity_id":"input_datetime.start","state":"2026-03-08 01:00:00"})"
            << QDate() << QTime(2, 30)
            << ServiceCall{"input_datetime", "set_datetime",
                           {{"date", "2026-03-08"}, {"time", "02:30:00"}, {"entity_id", "input_datetime.start"}}};
    }
    void DateTime_sendsWhatThePickersShow()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, entity);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(ServiceCall, expected);
        // Replaces the zone from init. It has to come before the card is built, because the state
        // is turned into local time for the pickers.
        qputenv("TZ", zone);
        tzset();
        HostedCard hosted(entity);
        // Each row edits exactly one picker, to a value it does not already show, since a Qt edit
        // signals only a real change. Exactly one call must follow.
        if (date.isValid())
            hosted.Find<DatePicker>("DateInput")->Edit()->setDate(date);
        if (time.isValid())
            hosted.Find<TimePicker>("TimeInput")->Edit()->setTime(time);
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>{expected});
    }

    // With no time known the time picker holds midnight; the user can still choose it.
    void Midnight_canBeChosen_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QDate>("date"); // picked first when valid
        QTest::addColumn<ServiceCall>("expected");
        QTest::newRow("time") << R"({"entity_id":"time.alarm","state":"unknown"})" << QDate()
                              << ServiceCall{"time", "set_value", {{"time", "00:00:00"}, {"entity_id", "time.alarm"}}};
        // The date must be picked first, as the state gives none. In May Auckland is at +12:00.
        QTest::newRow("datetime") << R"({"entity_id":"datetime.meeting","state":"unknown"})" << QDate(2024, 5, 3)
                                  << ServiceCall{"datetime", "set_value",
                                                 {{"datetime", "2024-05-03T00:00:00+12:00"}, {"entity_id", "datetime.meeting"}}};
        QTest::newRow("input_datetime") << R"({"entity_id":"input_datetime.start","state":"unknown"})" << QDate(2024, 5, 3)
                                        << ServiceCall{"input_datetime", "set_datetime",
                                                       {{"date", "2024-05-03"}, {"time", "00:00:00"},
                                                        {"entity_id", "input_datetime.start"}}};
    }
    void Midnight_canBeChosen()
    {
        QFETCH(QString, entity);
        QFETCH(QDate, date);
        QFETCH(ServiceCall, expected);
        HostedCard hosted(entity);
        if (date.isValid())
            hosted.Find<DatePicker>("DateInput")->Edit()->setDate(date);
        // Picking a date sends nothing yet: the midnight in the time picker is a placeholder that
        // the user has not chosen.
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());
        hosted.Host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&hosted.Host));
        QTimeEdit* edit = hosted.Find<TimePicker>("TimeInput")->Edit();
        edit->setFocus();
        // Typing starts at the hours; the first two digits fill them and the next two go to the
        // minutes.
        edit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(edit, "0000");
        // The picker already holds 00:00, so typing it changes no value. Return is what confirms
        // it, and the call has to follow from that.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>{expected});
    }
};

// Provides main with a QApplication, then runs init and the test body once for each data row.
QTEST_MAIN(TestDateTimeCards)
#include "TestDateTimeCards.moc"
