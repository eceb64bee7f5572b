/*
 * Configures the shared toggle with the "Power" label and no domain.
 */
#include "SwitchCard.h"

SwitchCard::SwitchCard()
    : ToggleCard(QStringLiteral("Power"), QString())
{
}
