#include "ButtonCard.h"

#include "PlainLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

// A button's state is the time of its last press, shown as the server sends it.
QString ButtonCard::LastPressed() const
{
    return Entity() && Entity()->State && !Entity()->State->isEmpty() ? *Entity()->State : QStringLiteral("—");
}

void ButtonCard::BuildContent(QVBoxLayout* panel)
{
    QPushButton* press = MakeButton(QStringLiteral("Press"), [this] { PressButton_Click(); });
    press->setObjectName(QStringLiteral("PressButton"));
    panel->addWidget(press);
    panel->addWidget(MakeSectionHeader(QStringLiteral("Last pressed")));
    LastPressedText = AddRow(AddPanel(panel), QStringLiteral("When"), LastPressed());
    LastPressedText->setObjectName(QStringLiteral("LastPressedText"));
}

void ButtonCard::RefreshContent()
{
    if (LastPressedText)
        LastPressedText->setText(LastPressed());
}

void ButtonCard::PressButton_Click()
{
    StartServiceCall(Domain(), QStringLiteral("press"));
}
