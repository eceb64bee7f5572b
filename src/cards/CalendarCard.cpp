/*
 * Shows a calendar as busy or free and lists its event from the attributes. Title, start and end
 * keep their rows even without a value, while description, location and the all-day flag take a
 * row only when there is something to show.
 */
#include "CalendarCard.h"

#include <QVBoxLayout>

CalendarCard::CalendarCard()
    : ReadOnlyCard(QStringLiteral("Event"))
{
}

QString CalendarCard::StateLine() const
{
    // Any state but "on", and a missing entity too, reads as "Free".
    return Entity() && Entity()->State == QStringLiteral("on") ? QStringLiteral("Busy") : QStringLiteral("Free");
}

void CalendarCard::AddEventRows(QVBoxLayout* rows) const
{
    const auto textOrDash = [this](const char* key) {
        const QString text = GetString(Attributes(), QLatin1String(key));
        // Only a null string becomes a dash; an empty one that is not null is shown as it is.
        return text.isNull() ? QStringLiteral("—") : text;
    };
    AddRow(rows, QStringLiteral("Title"), textOrDash("message"));
    AddRowUnlessEmpty(rows, QStringLiteral("Description"), GetString(Attributes(), QStringLiteral("description")));
    // Start and end as the server sends them.
    AddRow(rows, QStringLiteral("Start"), textOrDash("start_time"));
    AddRow(rows, QStringLiteral("End"), textOrDash("end_time"));
    AddRowUnlessEmpty(rows, QStringLiteral("Location"), GetString(Attributes(), QStringLiteral("location")));
    if (GetBool(QStringLiteral("all_day"), false))
        AddRow(rows, QStringLiteral("All day"), QStringLiteral("Yes"));
}
