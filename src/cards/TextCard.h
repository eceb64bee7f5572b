#pragma once

#include "EntityCardBase.h"

class QLineEdit;

// A text box and a "Set" button for text and input_text entities; "Set" sends the box's text to
// the entity's own domain. An entity in password mode gets a masked box.
class TextCard : public EntityCardBase
{
    Q_OBJECT

public:
    QLineEdit* ValueBox = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    void SetButton_Click();

    bool m_edited = false; // the box holds typing that has not been sent
};
