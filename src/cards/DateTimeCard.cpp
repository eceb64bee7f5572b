#include "DateTimeCard.h"

#include "DateCard.h"
#include "DatePicker.h"
#include "PlainLabel.h"
#include "TimeCard.h"
#include "TimePicker.h"

#include <QDateTime>
#include <QJsonObject>
#include <QVBoxLayout>

bool DateTimeCard::IsInputDatetime() const
{
    return Domain().compare(QLatin1String("input_datetime"), Qt::CaseInsensitive) == 0;
}

void DateTimeCard::BuildContent(QVBoxLayout* panel)
{
    if (IsInputDatetime()) {
        ShowDate = GetBool(QStringLiteral("has_date"), true);
        ShowTime = GetBool(QStringLiteral("has_time"), true);
    }
    if (ShowDate) {
        panel->addWidget(MakeSectionHeader(QStringLiteral("Date")));
        DateInput = MakeDatePicker();
        DateInput->setObjectName(QStringLiteral("DateInput"));
        panel->addWidget(DateInput);
    }
    if (ShowTime) {
        panel->addWidget(MakeSectionHeader(QStringLiteral("Time")));
        TimeInput = MakeTimePicker();
        TimeInput->setObjectName(QStringLiteral("TimeInput"));
        panel->addWidget(TimeInput);
    }
    QDateTime value;
    if (DateCard::TryParseState(Entity(), value))
        ShowValue(value);
    if (DateInput)
        connect(DateInput, &DatePicker::DateChanged, this, &DateTimeCard::PushAsync);
    if (TimeInput) {
        connect(TimeInput, &TimePicker::TimeChanged, this, [this] {
            if (!IsUpdating())
                m_timeKnown = true;
            PushAsync();
        });
    }
}

void DateTimeCard::RefreshContent()
{
    QDateTime value;
    if (DateCard::TryParseState(Entity(), value))
        ShowValue(value);
}

void DateTimeCard::ShowValue(const QDateTime& value)
{
    const UpdatingScope updating(*this);
    if (DateInput)
        DateInput->SetDate(value.date());
    if (TimeInput) {
        TimeInput->SetTime(value.time());
        m_timeKnown = true;
    }
}

void DateTimeCard::PushAsync()
{
    if (IsUpdating())
        return;
    const std::optional<QDate> date = DateInput ? DateInput->Date() : std::nullopt;
    if ((DateInput && !date) || (TimeInput && !m_timeKnown))
        return;
    const QString dateText = date ? DateCard::FormatDate(*date) : QString();
    const QString timeText = TimeInput ? TimeCard::FormatTime(TimeInput->Time()) : QString();
    if (IsInputDatetime()) {
        QJsonObject data;
        if (DateInput)
            data.insert(QStringLiteral("date"), dateText);
        if (TimeInput)
            data.insert(QStringLiteral("time"), timeText);
        StartServiceCall(Domain(), QStringLiteral("set_datetime"), data);
        return;
    }
    // A datetime entity always shows both pickers, so both parts are known here.
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"datetime", dateText + u' ' + timeText}});
}
