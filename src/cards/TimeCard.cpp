/*
 * Shows a time entity in a picker and sends the user's picks back to it. BuildContent makes the
 * picker and RefreshContent loads each readable state into it, both through TryParseTime.
 * PickerChanged carries a pick the other way, through FormatTime to a service call.
 */
#include "TimeCard.h"

#include "PlainLabel.h"
#include "TimePicker.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QVBoxLayout>

QString TimeCard::FormatTime(QTime time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

bool TimeCard::TryParseTime(const std::optional<EntityRecord>& entity, QTime& time)
{
    if (!entity || !entity->State || entity->State->isEmpty())
        return false;
    static const QRegularExpression Pattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?\s*$)"));
    const QRegularExpressionMatch match = Pattern.match(*entity->State);
    if (!match.hasMatch())
        return false;
    // A missing seconds group converts to 0, so "7:05" gives 07:05:00; "24:00" fits the pattern
    // but is no valid QTime.
    const QTime parsed(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!parsed.isValid())
        return false;
    time = parsed;
    return true;
}

void TimeCard::BuildContent(QVBoxLayout* panel)
{
    panel->addWidget(MakeSectionHeader(QStringLiteral("Time")));
    TimeInput = MakeTimePicker();
    TimeInput->setObjectName(QStringLiteral("TimeInput"));
    QTime time;
    if (TryParseTime(Entity(), time)) {
        const UpdatingScope updating(*this);
        TimeInput->SetTime(time);
    }
    connect(TimeInput, &TimePicker::TimeChanged, this, &TimeCard::PickerChanged);
    panel->addWidget(TimeInput);
}

void TimeCard::RefreshContent()
{
    QTime time;
    if (!TimeInput || !TryParseTime(Entity(), time))
        return;
    // Without this scope PickerChanged would send the time just received back to the server.
    const UpdatingScope updating(*this);
    TimeInput->SetTime(time);
}

void TimeCard::PickerChanged(QTime time)
{
    if (IsUpdating())
        return;
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"time", FormatTime(time)}});
}
