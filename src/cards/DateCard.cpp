/*
 * Shows the entity's state as a local calendar date and sends a date picked by the user back as a
 * service call. The first fill and later refreshes share one parser, and both set the picker
 * inside an UpdatingScope, so PickerChanged can tell the server's value from the user's choice.
 */
#include "DateCard.h"

#include "DatePicker.h"
#include "PlainLabel.h"

#include <QJsonObject>
#include <QVBoxLayout>

bool DateCard::TryParseState(const std::optional<EntityRecord>& entity, QDateTime& value)
{
    if (!entity || !entity->State || entity->State->isEmpty())
        return false;
    const QDateTime parsed = QDateTime::fromString(entity->State->trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return false;
    // The conversion can change the day: "2026-03-15T03:00:00Z" at UTC-5 becomes 22:00 on March
    // 14.
    value = parsed.toLocalTime();
    return true;
}

QString DateCard::FormatDate(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void DateCard::BuildContent(QVBoxLayout* panel)
{
    panel->addWidget(MakeSectionHeader(QStringLiteral("Date")));
    DateInput = MakeDatePicker();
    DateInput->setObjectName(QStringLiteral("DateInput"));
    QDateTime value;
    if (TryParseState(Entity(), value)) {
        const UpdatingScope updating(*this);
        DateInput->SetDate(value.date());
    }
    connect(DateInput, &DatePicker::DateChanged, this, &DateCard::PickerChanged);
    panel->addWidget(DateInput);
}

void DateCard::RefreshContent()
{
    QDateTime value;
    // An unreadable state leaves the last date on display.
    if (!DateInput || !TryParseState(Entity(), value))
        return;
    const UpdatingScope updating(*this);
    DateInput->SetDate(value.date());
}

void DateCard::PickerChanged(const std::optional<QDate>& date)
{
    if (IsUpdating() || !date)
        return;
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"date", FormatDate(*date)}});
}
