#pragma once

#include "UserError.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// Starts a handler that nobody awaits. Every failure it ends with is caught and handed to
// report, so nothing escapes into the event loop and nothing is dropped silently.
inline void Launch(QCoro::Task<void> task, std::function<void(const QString&)> report)
{
    [](QCoro::Task<void> running, std::function<void(const QString&)> onFailure) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (const std::exception& failure) {
            if (onFailure)
                onFailure(MessageOf(failure));
        } catch (...) {
            if (onFailure)
                onFailure(QStringLiteral("Unknown error."));
        }
    }(std::move(task), std::move(report));
}
