#pragma once

#include "ReadOnlyCard.h"

// An air quality entity: its index with the unit, and its readings.
class AirQualityCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    AirQualityCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override;
};
