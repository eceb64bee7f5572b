#pragma once

#include "UserError.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// Starts work that nobody awaits (a handler started by a click or a timer). Every failure it
// ends with is caught and handed to report, so nothing escapes into the event loop, where it
// would end the program, and nothing is dropped silently.
class Launcher
{
public:
    using FailureReport = std::function<void(const QString& message)>;

    static void Start(QCoro::Task<void> work, FailureReport report)
    {
        // Takes everything by value: this coroutine outlives the call that starts it.
        Run(std::move(work), std::move(report));
    }

private:
    static QCoro::Task<void> Run(QCoro::Task<void> work, FailureReport report)
    {
        QString failure;
        try {
            co_await std::move(work);
            co_return;
        } catch (const std::exception& error) {
            failure = MessageOf(error);
        } catch (...) {
            failure = QStringLiteral("Unexpected error.");
        }
        if (report)
            report(failure);
    }
};
