#pragma once

#include "EntityCardBase.h"

#include <QDateTime>

// A date picker, a time picker or both for datetime and input_datetime entities (an
// input_datetime shows the parts its "has_date" and "has_time" ask for). A change is sent only
// once every part shown is known, from the entity or from the user: the card never sends a date
// or time that nobody chose. An input_datetime gets its date and time as wall-clock values, a
// datetime entity the moment in this machine's local time with its offset from UTC.
class DateTimeCard : public EntityCardBase
{
    Q_OBJECT

public:
    DatePicker* DateInput = nullptr;
    TimePicker* TimeInput = nullptr;
    bool ShowDate = true;
    bool ShowTime = true;

    // The entity's domain is "input_datetime", ignoring case.
    bool IsInputDatetime() const;
    // The moment this machine's clock shows the date and time. In the hour that repeats when
    // summer time ends, the one with the offset of `beside` where it has one; a time skipped when
    // summer time starts gives the moment the clock shows after the jump (02:30 gives 03:30).
    static QDateTime LocalMoment(QDate date, QTime time, const QDateTime& beside);
    // The moment's local date and time with its offset from UTC: "2026-03-15T03:15:00-05:00".
    static QString FormatMoment(const QDateTime& moment);

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void ShowState();
    void PushAsync();

    // The time picker shows a time from the entity or the user, not its own default.
    bool m_timeKnown = false;
    // The moment of the entity's last readable state; a time picked beside it in the hour that
    // repeats keeps its offset.
    QDateTime m_shown;
};
