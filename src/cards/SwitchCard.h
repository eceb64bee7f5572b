#pragma once

#include "ToggleCard.h"

// The "Power" toggle of switch and input_boolean entities, sent to the entity's own domain.
class SwitchCard : public ToggleCard
{
    Q_OBJECT

public:
    SwitchCard();
};
