#pragma once

#include "EntityCardBase.h"

// The shape shared by covers and valves: the state, Open, Stop and Close, and a position slider
// from 0 to 100 when the entity reported a position at build time. Every call goes to the card's
// own domain, with services named after it ("open_cover", "set_valve_position").
class OpeningCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateValue = nullptr;
    DoubleSlider* PositionSlider = nullptr;
    bool HasPosition = false;

protected:
    OpeningCard(QString callDomain, int buttonGap);

    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    double Position() const;
    void PositionSlider_ValueChanged(double value);

    const QString m_callDomain;
    const int m_buttonGap;
};
