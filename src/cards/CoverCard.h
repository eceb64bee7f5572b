#pragma once

#include "OpeningCard.h"

// The card of blinds, shutters, awnings and garage doors: Open, Stop, Close and the position,
// sent as "cover" services.
class CoverCard : public OpeningCard
{
    Q_OBJECT

public:
    CoverCard();
};
