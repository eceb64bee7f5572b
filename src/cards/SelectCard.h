#pragma once

#include "EntityCardBase.h"

// The entity's options for select and input_select entities; picking one sends "select_option"
// to the entity's own domain.
class SelectCard : public EntityCardBase
{
    Q_OBJECT

public:
    OptionList* OptionCombo = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void OptionCombo_SelectionChanged(const QString& option);
};
