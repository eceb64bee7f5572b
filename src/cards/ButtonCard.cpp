/*
 * Builds a press button and a row with the entity's state, and sends each press as a service call.
 * The click handler does not touch the row itself; the text changes when RefreshContent reads the
 * state again.
 */
#include "ButtonCard.h"

#include "PlainLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

// A button's state is the time of its last press, shown as the server sends it.
QString ButtonCard::LastPressed() const
{
    return StateOr(QStringLiteral("—"));
}

void ButtonCard::BuildContent(QVBoxLayout* panel)
{
    QPushButton* press = MakeButton(QStringLiteral("Press"), [this] { PressButton_Click(); });
    press->setObjectName(QStringLiteral("PressButton"));
    panel->addWidget(press);
    panel->addWidget(MakeSectionHeader(QStringLiteral("Last pressed")));
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    LastPressedText = AddRow(rowsLayout, QStringLiteral("When"), LastPressed());
    LastPressedText->setObjectName(QStringLiteral("LastPressedText"));
    panel->addWidget(rows);
}

void ButtonCard::RefreshContent()
{
    // The label is null until BuildContent has run, so an earlier refresh does nothing.
    if (LastPressedText)
        LastPressedText->setText(LastPressed());
}

void ButtonCard::PressButton_Click()
{
    // Taking the domain from the entity lets one card serve both button and input_button.
    StartServiceCall(Domain(), QStringLiteral("press"));
}
