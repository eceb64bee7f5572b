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
    if (members.isEmpty())
        return;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Includes")));
    AddRow(AddPanel(panel), QStringLiteral("Entities"), members.join(QStringLiteral(", ")));
}

void SceneCard::ActivateButton_Click()
{
    StartServiceCall(QStringLiteral("scene"), QStringLiteral("turn_on"));
}
