#include "TextCard.h"

#include "PlainLabel.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TextCard::BuildContent(QVBoxLayout* panel)
{
    const QString header = QStringLiteral("Value");
    panel->addWidget(new PlainLabel(header));
    m_serverText = StateOr(QString(""));
    ValueBox = new QLineEdit(m_serverText);
    ValueBox->setObjectName(QStringLiteral("ValueBox"));
    ValueBox->setAccessibleName(header);
    ValueBox->setContentsMargins(0, 4, 0, 4);
    // A secret is never shown.
    if (GetString(Attributes(), QStringLiteral("mode")) == QLatin1String("password"))
        ValueBox->setEchoMode(QLineEdit::Password);
    panel->addWidget(ValueBox);
    QPushButton* set = MakeButton(QStringLiteral("Set"), [this] { SetButton_Click(); });
    set->setObjectName(QStringLiteral("SetButton"));
    panel->addWidget(set);
}

void TextCard::RefreshContent()
{
    // Typing is the user's until the server has taken it, wherever the focus has gone (a tap beside
    // the box puts an on-screen keyboard away and takes the focus with it), and while a Set is
    // unanswered or after one was refused. Typing rubbed out back to the server's text is none.
    if (!ValueBox || ValueBox->text() != m_serverText)
        return;
    ShowServerValue();
}

void TextCard::ShowServerValue()
{
    m_serverText = StateOr(QString(""));
    // The same text written again would move the cursor of a user about to type.
    if (ValueBox->text() != m_serverText)
        ValueBox->setText(m_serverText);
}

void TextCard::SetButton_Click()
{
    const QString text = ValueBox->text();
    StartAction(FollowServerOnceTakenAsync(
        CallServiceAsync(Domain(), QStringLiteral("set_value"), QJsonObject{{"value", text}}), this, text));
}

QCoro::Task<void> TextCard::FollowServerOnceTakenAsync(QCoro::Task<void> call, QPointer<TextCard> card, QString sent)
{
    // A refusal leaves this coroutine here, and the typing stays in the box for the user to mend.
    co_await std::move(call);
    // Text typed after Set was pressed is new typing, and stays.
    if (card && card->ValueBox->text() == sent)
        card->ShowServerValue();
}
