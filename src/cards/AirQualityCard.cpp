/*
 * Shows the state with its unit and lists the attributes, leaving out the unit already shown
 * there.
 */
#include "AirQualityCard.h"

#include <QVBoxLayout>

AirQualityCard::AirQualityCard()
    : ReadOnlyCard(QStringLiteral("Readings"))
{
}

QString AirQualityCard::StateLine() const
{
    return StateWithUnit();
}

void AirQualityCard::AddRows(QVBoxLayout* rows) const
{
    AddAttributeRows(rows, {QStringLiteral("unit_of_measurement")});
}
