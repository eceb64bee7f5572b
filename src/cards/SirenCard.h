#pragma once

#include "ToggleCard.h"

// The "Siren" toggle of siren entities.
class SirenCard : public ToggleCard
{
    Q_OBJECT

public:
    SirenCard();
};
