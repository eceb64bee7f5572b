/*
 * Offers one button that turns the scene on and, when the scene lists members, a row naming them.
 * It does not override RefreshContent, so that row is not rewritten here.
 */
#include "SceneCard.h"

#include "PlainLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

void SceneCard::BuildContent(QVBoxLayout* panel)
{
    QPushButton* activate = MakeButton(QStringLiteral("Activate"), [this] { ActivateButton_Click(); });
    activate->setObjectName(QStringLiteral("ActivateButton"));
    panel->addWidget(activate);
    const QStringList members = GetStringList(QStringLiteral("entity_id"));
    // Without members the card ends after the button, with no empty "Includes" section.
    if (members.isEmpty())
        return;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Includes")));
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    AddRow(rowsLayout, QStringLiteral("Entities"), members.join(QStringLiteral(", ")));
    panel->addWidget(rows);
}

void SceneCard::ActivateButton_Click()
{
    // Passes no extra data, as turning on a scene needs no value from the card.
    StartServiceCall(QStringLiteral("scene"), QStringLiteral("turn_on"));
}
