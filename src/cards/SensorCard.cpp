#include "SensorCard.h"

#include <QVBoxLayout>

namespace {
// The unit is part of the state line and the type has a row of its own.
const QStringList HiddenKeys{"unit_of_measurement", "device_class", "state_class"};
}

SensorCard::SensorCard()
    : ReadOnlyCard(QStringLiteral("Attributes"))
{
}

QString SensorCard::StateLine() const
{
    return StateWithUnit();
}

void SensorCard::AddFixedRows(QVBoxLayout* panel) const
{
    // A device class that is there but empty still decides: no type.
    QString type = GetString(Attributes(), QStringLiteral("device_class"));
    if (type.isNull())
        type = GetString(Attributes(), QStringLiteral("state_class"));
    if (type.isEmpty())
        return;
    AddRow(AddRowsPanel(panel, QStringLiteral("TypePanel")), QStringLiteral("Type"), Humanize(type));
}

void SensorCard::AddRows(QVBoxLayout* rows) const
{
    AddAttributeRows(rows, HiddenKeys);
}
