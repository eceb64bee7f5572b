#pragma once

#include "ReadOnlyCard.h"

// A device tracker: where it is, and its source, battery, location and accuracy.
class DeviceTrackerCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    DeviceTrackerCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override { AddDetailRows(rows); }

private:
    void AddDetailRows(QVBoxLayout* rows) const;
};
