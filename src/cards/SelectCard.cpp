#include "SelectCard.h"

#include "OptionList.h"

#include <QJsonObject>
#include <QVBoxLayout>

void SelectCard::BuildContent(QVBoxLayout* panel)
{
    OptionCombo = MakeCombo(QStringLiteral("Option"), GetStringList(QStringLiteral("options")),
                            Entity() && Entity()->State ? *Entity()->State : QString());
    OptionCombo->setObjectName(QStringLiteral("OptionCombo"));
    connect(OptionCombo, &OptionList::SelectionChanged, this, &SelectCard::OptionCombo_SelectionChanged);
    panel->addWidget(OptionCombo);
}

void SelectCard::RefreshContent()
{
    if (!OptionCombo)
        return;
    // Matched exactly; a state that is no option selects none.
    const UpdatingScope updating(*this);
    OptionCombo->SetSelectedIndex(Entity() && Entity()->State ? OptionCombo->Items().indexOf(*Entity()->State) : -1);
}

void SelectCard::OptionCombo_SelectionChanged()
{
    if (IsUpdating())
        return;
    const std::optional<QString> option = OptionCombo->SelectedItem();
    if (!option || option->isEmpty())
        return;
    StartServiceCall(Domain(), QStringLiteral("select_option"), QJsonObject{{"option", *option}});
}
