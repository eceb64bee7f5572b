/*
 * Shows the lock's state above two service buttons; a refresh rewrites only the text, because the
 * buttons and their services stay the same.
 */
#include "LockCard.h"

#include "PlainLabel.h"

#include <QVBoxLayout>

void LockCard::BuildContent(QVBoxLayout* panel)
{
    StateValue = MakeValueText(HumanizedStateOrUnknown());
    StateValue->setObjectName(QStringLiteral("StateValue"));
    panel->addWidget(StateValue);
    panel->addWidget(MakeButtonRow(MakeServiceButtons(QStringLiteral("lock"),
                                                      {{"LockButton", "Lock", "lock"},
                                                       {"UnlockButton", "Unlock", "unlock"}}),
                                   8));
}

void LockCard::RefreshContent()
{
    // The label is null until BuildContent has run.
    if (StateValue)
        StateValue->setText(HumanizedStateOrUnknown());
}
