/*
 * Supplies the state line and the detail rows of a read-only card, reading the rows from the
 * entity's attributes.
 */
#include "DeviceTrackerCard.h"

#include <QVBoxLayout>

DeviceTrackerCard::DeviceTrackerCard()
    : ReadOnlyCard(QStringLiteral("Details"))
{
}

QString DeviceTrackerCard::StateLine() const
{
    const QString state = StateOr(QString());
    return state.isEmpty() ? QStringLiteral("unknown") : Humanize(state);
}

void DeviceTrackerCard::AddDetailRows(QVBoxLayout* rows) const
{
    AddRowUnlessEmpty(rows, QStringLiteral("Source"), Humanize(GetString(Attributes(), QStringLiteral("source_type"))));
    // A missing or unreadable number adds no row; 87 shows as "87 %".
    AddNumberRow(rows, QStringLiteral("Battery"), QStringLiteral("battery_level"), QStringLiteral(" %"));
    AddLocationRow(rows);
    AddNumberRow(rows, QStringLiteral("Accuracy"), QStringLiteral("gps_accuracy"), QStringLiteral(" m"));
}
