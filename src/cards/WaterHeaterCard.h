#pragma once

#include "TargetTemperatureCard.h"

// Boilers and hot-water tanks: the current temperature, the target stepped by whole degrees, the
// operation modes the entity lists and, when it reports one, the away mode.
class WaterHeaterCard : public TargetTemperatureCard
{
    Q_OBJECT

public:
    WaterHeaterCard();

    OptionList* OperationCombo = nullptr;
    ToggleSwitch* AwayToggle = nullptr;
    bool HasAwayMode = false;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;
    // The target plus delta, not snapped to any grid.
    double NextTarget(double delta) const override;

private:
    // "operation_mode", or the state when that is null.
    QString OperationMode() const;
};
