/*
 * Configures the shared toggle with the "Siren" label and "siren" domain.
 */
#include "SirenCard.h"

SirenCard::SirenCard()
    : ToggleCard(QStringLiteral("Siren"), QStringLiteral("siren"))
{
}
