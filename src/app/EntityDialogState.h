#pragma once

#include "EntityCardBase.h"
#include "EntityStore.h"
#include "FullSizeDialog.h"
#include "HaSession.h"
#include "SessionWatch.h"

#include <QPointer>
#include <QString>
#include <memory>

class MainPage;

// One open entity dialog: what its refreshes, reloads and follow-ups work with. Shared by the
// operation that shows the dialog and every operation still in flight, so the card and its
// widgets live until the last of them has ended, even after the dialog was closed.
struct EntityDialogState
{
    std::shared_ptr<HaSession> Session;
    QPointer<MainPage> Page;
    // The sign-in the dialog was opened under; once another begins, its work ends unseen.
    SessionWatch Watch;
    QString EntityId;
    EntityStore Store;
    std::unique_ptr<EntityCardBase> Card;
    QPointer<FullSizeDialog> Dialog;

    EntityDialogState() = default;
    EntityDialogState(const EntityDialogState&) = delete;
    EntityDialogState& operator=(const EntityDialogState&) = delete;
    ~EntityDialogState()
    {
        // The card's controls live in the dialog: the card goes first, then its widgets.
        Card.reset();
        // Later: the dialog may be the one whose closing signal ends the last operation.
        if (Dialog)
            Dialog->deleteLater();
    }
};
