#pragma once

#include "ReadOnlyCard.h"

// A calendar: "Busy" or "Free", and its current or next event.
class CalendarCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    CalendarCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override { AddEventRows(rows); }

private:
    void AddEventRows(QVBoxLayout* rows) const;
};
