#pragma once

#include "ToggleCard.h"

// The "Power" toggle of remote entities.
class RemoteCard : public ToggleCard
{
    Q_OBJECT

public:
    RemoteCard();
};
