#pragma once

#include "EntityCardBase.h"

class QWidget;

// The card of every domain without one of its own: the state with its unit, and all attributes.
class GenericCard : public EntityCardBase
{
    Q_OBJECT

public:
    // The state, or "unknown", followed by the unit when there is one.
    QString ValueText() const;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    PlainLabel* ValueTextBlock = nullptr;
    QVBoxLayout* AttributesPanel = nullptr;
};
