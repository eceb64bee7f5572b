/*
 * Sets up OpeningCard for the "valve" domain and adds no behaviour of its own.
 */
#include "ValveCard.h"

ValveCard::ValveCard()
    : OpeningCard(QStringLiteral("valve"), 6)
{
}
