#pragma once

#include "UtcClock.h"

#include <QDateTime>

// A clock the test sets and moves; the system clock is back when it goes out of scope.
class TestClock
{
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(8, 15, 30, 123), Qt::UTC))
        : m_now(std::move(start))
    {
        UtcClock::SetSource([this] { return m_now; });
    }
    ~TestClock() { UtcClock::SetSource({}); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void Advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void Set(QDateTime now) { m_now = std::move(now); }
    QDateTime Now() const { return m_now; }

private:
    QDateTime m_now;
};
