/*
 * Binds OpeningCard to the "cover" domain; this class adds no behaviour.
 */
#include "CoverCard.h"

CoverCard::CoverCard()
    : OpeningCard(QStringLiteral("cover"), 8)
{
}
