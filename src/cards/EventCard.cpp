/*
 * Supplies an event's captions, state line and detail rows to ReadOnlyCard, with a dash for a
 * missing state.
 */
#include "EventCard.h"

#include <QVBoxLayout>

EventCard::EventCard()
    : ReadOnlyCard(QStringLiteral("Details"), QStringLiteral("Last fired"))
{
}

// The time the event last fired.
QString EventCard::StateLine() const
{
    return StateOr(QStringLiteral("—"));
}

void EventCard::AddDetailRows(QVBoxLayout* rows) const
{
    AddRowUnlessEmpty(rows, QStringLiteral("Event type"), GetString(Attributes(), QStringLiteral("event_type")));
    // Two types show as "single, double"; an empty list joins to an empty text, which drops the
    // row.
    AddRowUnlessEmpty(rows, QStringLiteral("Possible types"), GetStringList(QStringLiteral("event_types")).join(QStringLiteral(", ")));
    AddRowUnlessEmpty(rows, QStringLiteral("Class"), Humanize(GetString(Attributes(), QStringLiteral("device_class"))));
}
