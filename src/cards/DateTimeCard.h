#pragma once

#include "EntityCardBase.h"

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
    // The local date and time with its offset from UTC: "2026-03-15T03:15:00-05:00".
    static QString FormatMoment(QDate date, QTime time);

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void ShowState();
    void PushAsync();

    // The time picker shows a time from the entity or the user, not its own default.
    bool m_timeKnown = false;
};
