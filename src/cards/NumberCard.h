#pragma once

#include "EntityCardBase.h"

// A slider between the entity's minimum and maximum for number and input_number entities; every
// move the user makes sends "set_value" to the entity's own domain.
class NumberCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    DoubleSlider* ValueSlider = nullptr;

    // " " and the unit, or nothing when the entity has none.
    QString UnitSuffix() const;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    std::optional<double> StateValue() const;
    // A value of the slider as the decimal number it stands for: 0.3, never 0.30000000000000004.
    double OnSliderGrid(double value) const;
    void ValueSlider_ValueChanged(double value);
};
