/*
 * Supplies the state line and unfiltered attribute rows to the read-only layout, with a dash for a
 * missing state.
 */
#include "TagCard.h"

#include <QVBoxLayout>

TagCard::TagCard()
    : ReadOnlyCard(QStringLiteral("Attributes"), QStringLiteral("Last scanned"))
{
}

QString TagCard::StateLine() const
{
    return StateOr(QStringLiteral("—"));
}

void TagCard::AddRows(QVBoxLayout* rows) const
{
    AddAttributeRows(rows);
}
