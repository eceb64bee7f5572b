#pragma once

#include "EntityCardBase.h"

// A "Press" button and the time of the last press, for button and input_button entities.
class ButtonCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* LastPressedText = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    QString LastPressed() const;
    void PressButton_Click();
};
