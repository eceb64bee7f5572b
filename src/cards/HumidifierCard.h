#pragma once

#include "ToggleCard.h"

// Humidifiers and dehumidifiers: the "Power" toggle, the target humidity within the device's
// limits, the modes it lists, and the current humidity.
class HumidifierCard : public ToggleCard
{
    Q_OBJECT

public:
    HumidifierCard();

    DoubleSlider* TargetSlider = nullptr;
    OptionList* ModeCombo = nullptr;
    PlainLabel* CurrentHumidityValue = nullptr;
    bool HasModes = false;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    QString CurrentHumidityText() const;
    void TargetSlider_ValueChanged(double value);
};
