#pragma once

#include "ReadOnlyCard.h"

// A geo location: its distance, source and location.
class GeoLocationCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    GeoLocationCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override { AddDetailRows(rows); }

private:
    void AddDetailRows(QVBoxLayout* rows) const;
};
