#pragma once

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <type_traits>

// Drives a coroutine to its end on a local event loop and hands back its value or rethrows its
// failure. QCoro's own waitFor never returns when the coroutine throws; this one always does.
template <typename T>
T RunTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};

    auto drive = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto driver = drive();
    if (!done) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done)
        throw std::runtime_error("the coroutine did not finish in time");
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// The message of the failure that a coroutine ends with, or an empty text when it succeeds.
template <typename T>
QString FailureOf(QCoro::Task<T> task)
{
    try {
        RunTask(std::move(task));
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return QString();
}
