/*
 * Shows the state with its unit above a list of attribute rows. A refresh rewrites the one label
 * but rebuilds the rows, because the set of attributes can differ between records.
 */
#include "GenericCard.h"

#include "PlainLabel.h"

#include <QVBoxLayout>

namespace {
// The unit is part of the value text already.
const QStringList HiddenKeys{"unit_of_measurement"};
}

QString GenericCard::ValueText() const
{
    QString text = StateOr(QStringLiteral("unknown"));
    const QString unit = GetString(Attributes(), QStringLiteral("unit_of_measurement"));
    // The unit follows the fallback too: "21.5" with "°C" gives "21.5 °C", and a missing state
    // gives "unknown °C".
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

void GenericCard::BuildContent(QVBoxLayout* panel)
{
    ValueTextBlock = MakeValueText(ValueText());
    ValueTextBlock->setObjectName(QStringLiteral("ValueTextBlock"));
    panel->addWidget(ValueTextBlock);
    panel->addWidget(MakeSectionHeader(QStringLiteral("Attributes")));
    AttributesPanel = AddRowsPanel(panel, QStringLiteral("AttributesPanel"));
    AddAttributeRows(AttributesPanel, HiddenKeys);
}

void GenericCard::RefreshContent()
{
    if (ValueTextBlock)
        ValueTextBlock->setText(ValueText());
    if (!AttributesPanel)
        return;
    RebuildRows(AttributesPanel, [this](QVBoxLayout* rows) { AddAttributeRows(rows, HiddenKeys); });
}
