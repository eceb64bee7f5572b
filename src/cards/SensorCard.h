#pragma once

#include "ReadOnlyCard.h"

// A sensor: its state with the unit, its type, and its other attributes.
class SensorCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    SensorCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override;
    void AddFixedRows(QVBoxLayout* panel) const override;
};
