#pragma once

#include <QPointer>
#include <qcoro/qcorotask.h>

class EntityCardBase;

// Starts a card action that no one awaits. Every failure is caught and its message handed to the
// card's failure reporter, so a failed call neither ends the program nor vanishes unseen.
class CardActionLauncher
{
public:
    static void Start(QCoro::Task<void> action, QPointer<EntityCardBase> card);
};
