#include "UtcClock.h"

#include <QTimeZone>

namespace {
std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source;
    return source;
}
}

QDateTime UtcClock::Now()
{
    return Source() ? Source()().toUTC() : QDateTime::currentDateTimeUtc();
}

QString UtcClock::FormatIso(const QDateTime& time)
{
    // Qt keeps milliseconds; the remaining four of the seven digits are zero.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("0000Z");
}

QString UtcClock::NowText()
{
    return FormatIso(Now());
}

void UtcClock::SetSource(std::function<QDateTime()> source)
{
    Source() = std::move(source);
}
