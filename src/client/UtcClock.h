#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// "Now" for the whole system, in UTC. Tests replace the source to move time without waiting.
class UtcClock
{
public:
    static QDateTime Now();

    // ISO 8601 with seven fractional-second digits and the designator Z: 2026-03-01T08:15:30.1234567Z.
    static QString FormatIso(const QDateTime& time);
    static QString NowText();

    // An empty function restores the system clock.
    static void SetSource(std::function<QDateTime()> source);
};
