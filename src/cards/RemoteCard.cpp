/*
 * Configures the shared toggle with the "Power" label and "remote" domain.
 */
#include "RemoteCard.h"

RemoteCard::RemoteCard()
    : ToggleCard(QStringLiteral("Power"), QStringLiteral("remote"))
{
}
