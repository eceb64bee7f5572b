#pragma once

#include "EntityCardBase.h"

// A robot vacuum's state, its five commands, its fan speed when it lists any, and its battery.
class VacuumCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateValue = nullptr;
    PlainLabel* BatteryValue = nullptr;
    OptionList* FanSpeedCombo = nullptr;
    bool HasFanSpeeds = false;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    QString BatteryText() const;
};
