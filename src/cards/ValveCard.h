#pragma once

#include "OpeningCard.h"

// The card of water and gas valves: Open, Stop, Close and the position, sent as "valve" services.
class ValveCard : public OpeningCard
{
    Q_OBJECT

public:
    ValveCard();
};
