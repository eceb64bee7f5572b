#pragma once

#include "ReadOnlyCard.h"

// A to-do list: the number of open items, and its attributes.
class TodoCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    TodoCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override;
};
