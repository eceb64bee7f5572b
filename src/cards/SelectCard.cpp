#include "SelectCard.h"

#include "OptionList.h"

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
    SelectExactly(OptionCombo, Entity() ? Entity()->State.value_or(QString()) : QString());
}

void SelectCard::OptionCombo_SelectionChanged()
{
    SendSelectedItem(OptionCombo, Domain(), QStringLiteral("select_option"), QStringLiteral("option"));
}
