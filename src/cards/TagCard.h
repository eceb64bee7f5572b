#pragma once

#include "ReadOnlyCard.h"

// A tag: when it was last scanned, and its attributes.
class TagCard : public ReadOnlyCard
{
    Q_OBJECT

public:
    TagCard();

protected:
    QString StateLine() const override;
    void AddRows(QVBoxLayout* rows) const override;
};
