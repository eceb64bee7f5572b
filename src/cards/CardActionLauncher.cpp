#include "CardActionLauncher.h"

#include "EntityCardBase.h"
#include "UserError.h"

namespace {
// Takes everything by value: this coroutine outlives the call that starts it.
QCoro::Task<void> Run(QCoro::Task<void> action, QPointer<EntityCardBase> card)
{
    QString failure;
    try {
        co_await std::move(action);
        co_return;
    } catch (const std::exception& error) {
        failure = MessageOf(error);
    } catch (...) {
        failure = QStringLiteral("Unexpected error.");
    }
    // A card that is gone has no dialog left to show the message in.
    if (card)
        card->ReportFailure(failure);
}
}

void CardActionLauncher::Start(QCoro::Task<void> action, QPointer<EntityCardBase> card)
{
    // The running coroutine keeps itself alive; the returned handle is not needed.
    Run(std::move(action), std::move(card));
}
