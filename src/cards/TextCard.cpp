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
    ValueBox = new QLineEdit(StateOr(QString("")));
    ValueBox->setObjectName(QStringLiteral("ValueBox"));
    ValueBox->setAccessibleName(header);
    ValueBox->setContentsMargins(0, 4, 0, 4);
    // A secret is never shown.
    if (GetString(Attributes(), QStringLiteral("mode")) == QLatin1String("password"))
        ValueBox->setEchoMode(QLineEdit::Password);
    connect(ValueBox, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    panel->addWidget(ValueBox);
    QPushButton* set = MakeButton(QStringLiteral("Set"), [this] { SetButton_Click(); });
    set->setObjectName(QStringLiteral("SetButton"));
    panel->addWidget(set);
}

void TextCard::RefreshContent()
{
    // Typing not yet sent is the user's wherever the focus has gone (a tap beside the box puts an
    // on-screen keyboard away and takes the focus with it). Once Set has sent it, the box follows
    // the entity again.
    if (!ValueBox || m_edited)
        return;
    ValueBox->setText(StateOr(QString("")));
    m_edited = false;
}

void TextCard::SetButton_Click()
{
    m_edited = false;
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"value", ValueBox->text()}});
}
