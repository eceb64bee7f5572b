#include "DateTimeCard.h"

#include "DateCard.h"
#include "DatePicker.h"
#include "PlainLabel.h"
#include "TimeCard.h"
#include "TimePicker.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <cstdlib>

bool DateTimeCard::IsInputDatetime() const
{
    return Domain().compare(QLatin1String("input_datetime"), Qt::CaseInsensitive) == 0;
}

void DateTimeCard::BuildContent(QVBoxLayout* panel)
{
    if (IsInputDatetime()) {
        // Read once, here: a refresh neither adds nor removes a picker.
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
    ShowState();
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
    ShowState();
}

void DateTimeCard::ShowState()
{
    // A date and time, or a time of day alone, as an input_datetime without a date holds it.
    std::optional<QDate> date;
    QTime time;
    QDateTime value;
    if (DateCard::TryParseState(Entity(), value)) {
        date = value.date();
        time = value.time();
        m_shown = value;
    } else if (!TimeCard::TryParseTime(Entity(), time)) {
        return;
    }
    const UpdatingScope updating(*this);
    if (DateInput && date)
        DateInput->SetDate(date);
    if (TimeInput) {
        TimeInput->SetTime(time);
        m_timeKnown = true;
    }
}

QDateTime DateTimeCard::LocalMoment(QDate date, QTime time, const QDateTime& beside)
{
    if (beside.isValid()) {
        const QDateTime withOffset = QDateTime(date, time, Qt::OffsetFromUTC, beside.offsetFromUtc()).toLocalTime();
        if (withOffset.date() == date && withOffset.time() == time)
            return withOffset;
    }
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local;
    // The clock skips this time: read it with the offset in force before the jump, which the same
    // time a day earlier still has.
    return QDateTime(date.addDays(-1), time, Qt::LocalTime).addSecs(24 * 60 * 60);
}

QString DateTimeCard::FormatMoment(const QDateTime& moment)
{
    const int offsetMinutes = moment.offsetFromUtc() / 60;
    const int minutes = std::abs(offsetMinutes);
    return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offsetMinutes < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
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
    // A datetime entity always shows both pickers, so both parts are known here. The server reads
    // a time without an offset in its own time zone, which need not be this machine's.
    StartServiceCall(Domain(), QStringLiteral("set_value"),
                     QJsonObject{{"datetime", FormatMoment(LocalMoment(*date, TimeInput->Time(), m_shown))}});
}
