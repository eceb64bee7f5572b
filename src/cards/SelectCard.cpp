/*
 * Binds a list of options to the entity's state: a refresh selects the option equal to the state,
 * and a user's pick is sent as a service call. The options themselves are read only while
 * building.
 */
#include "SelectCard.h"

#include "OptionList.h"

#include <QVBoxLayout>

void SelectCard::BuildContent(QVBoxLayout* panel)
{
    // A missing state is passed as a null string, so there is no current option to name.
    OptionCombo = MakeBoundCombo(QStringLiteral("Option"), GetStringList(QStringLiteral("options")),
                                 Entity() && Entity()->State ? *Entity()->State : QString(),
                                 [this](const QString& option) { OptionCombo_SelectionChanged(option); });
    OptionCombo->setObjectName(QStringLiteral("OptionCombo"));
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

void SelectCard::OptionCombo_SelectionChanged(const QString& option)
{
    StartServiceCall(Domain(), QStringLiteral("select_option"), QJsonObject{{QStringLiteral("option"), option}});
}
