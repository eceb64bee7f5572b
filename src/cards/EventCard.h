#pragma once

#include "ReadOnlyCard.h"

// An event entity: when it last fired, and its type, possible types and class.
class EventCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    EventCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override { AddDetailRows(rows); }

private:
    void AddDetailRows(QVBoxLayout* rows) const;
};
