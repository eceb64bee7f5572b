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
    panel->addWidget(ValueBox);
    QPushButton* set = MakeButton(QStringLiteral("Set"), [this] { SetButton_Click(); });
    set->setObjectName(QStringLiteral("SetButton"));
    panel->addWidget(set);
}

void TextCard::RefreshContent()
{
    // While the user is typing, the box is theirs: also while the window is in the background,
    // where the box keeps its place as the window's focus widget but has no keyboard focus.
    if (ValueBox && ValueBox->window()->focusWidget() != ValueBox)
        ValueBox->setText(StateOr(QString("")));
}

void TextCard::SetButton_Click()
{
    StartServiceCall(Domain(), QStringLiteral("set_value"), QJsonObject{{"value", ValueBox->text()}});
}
