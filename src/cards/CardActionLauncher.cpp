#include "CardActionLauncher.h"

#include "EntityCardBase.h"
#include "Launcher.h"

void CardActionLauncher::Start(QCoro::Task<void> action, QPointer<EntityCardBase> card)
{
    // A card that is gone has no dialog left to show the message in.
    Launcher::Start(std::move(action), [card](const QString& message) {
        if (card)
            card->ReportFailure(message);
    });
}
