/*
 * Supplies ReadOnlyCard with a state line carrying its unit and with detail rows that appear only
 * when their attributes are usable.
 */
#include "GeoLocationCard.h"

#include <QVBoxLayout>

GeoLocationCard::GeoLocationCard()
    : ReadOnlyCard(QStringLiteral("Details"))
{
}

// The distance and its unit.
QString GeoLocationCard::StateLine() const
{
    return StateWithUnit();
}

void GeoLocationCard::AddDetailRows(QVBoxLayout* rows) const
{
    AddRowUnlessEmpty(rows, QStringLiteral("Source"), GetString(Attributes(), QStringLiteral("source")));
    AddLocationRow(rows);
}
