#pragma once

#include "ToggleCard.h"

// Lights: the "Power" toggle, brightness in percent and, for a light that reported a colour
// temperature range when the card was built, a colour temperature slider: in kelvin when the
// light reported both kelvin bounds, else in mireds.
class LightCard : public ToggleCard
{
    Q_OBJECT

public:
    LightCard();

    DoubleSlider* BrightnessSlider = nullptr;
    DoubleSlider* ColorTempSlider = nullptr;
    bool HasColorTemp = false;
    bool ColorTempInKelvin = false;

    // The brightness to show: 0 while the light is not on.
    double BrightnessPercent() const;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void BrightnessSlider_ValueChanged(double value);
    void ColorTempSlider_ValueChanged(double value);
};
