/*
 * Fills the read-only card with the state, or a dash without one, and the attribute rows.
 */
#include "TodoCard.h"

#include <QVBoxLayout>

TodoCard::TodoCard()
    : ReadOnlyCard(QStringLiteral("Attributes"), QStringLiteral("Open items"))
{
}

// The number of open items.
QString TodoCard::StateLine() const
{
    return StateOr(QStringLiteral("—"));
}

void TodoCard::AddRows(QVBoxLayout* rows) const
{
    AddAttributeRows(rows);
}
