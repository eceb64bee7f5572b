#pragma once

#include "EntityCardBase.h"

#include <QPointer>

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
    void ShowServerValue();
    // Awaits the call that sent `sent`; once the server has taken it, a box that still holds it
    // follows the server again.
    static QCoro::Task<void> FollowServerOnceTakenAsync(QCoro::Task<void> call, QPointer<TextCard> card, QString sent);

    // What the box last showed from the server: a box that holds anything else holds typing.
    QString m_serverText;
};
