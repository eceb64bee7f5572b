#pragma once

#include "TargetTemperatureCard.h"

// Thermostats: the current temperature, the target stepped on the grid of the entity's step, the
// HVAC mode, preset and fan mode lists the entity offers, and what the device is doing.
class ClimateCard : public TargetTemperatureCard
{
    Q_OBJECT

public:
    ClimateCard();

    PlainLabel* ActionValue = nullptr;
    PlainLabel* HumidityValue = nullptr;
    OptionList* ModeCombo = nullptr;
    OptionList* PresetCombo = nullptr;
    OptionList* FanCombo = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;
    // A whole multiple of the step, counted from 0.
    double NextTarget(double delta) const override;

private:
    QString ActionText() const;
    QString HumidityText() const;
};
