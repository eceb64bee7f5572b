#pragma once

#include "ReadOnlyCard.h"

// A binary sensor: its state in the words of its device class ("Open", "Detected"), and its attributes.
class BinarySensorCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    BinarySensorCard();

    // The state line: the device class's words for on and off, else "On" or "Off".
    QString StateLabel() const;

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override;
};
