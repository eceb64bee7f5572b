#pragma once

#include "EntityCardBase.h"

// A door lock's state with Lock and Unlock side by side.
class LockCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateValue = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;
};
