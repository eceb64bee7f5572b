/*
 * Reads and writes typed settings in one JSON file. The public accessors pair a key with a text or
 * flag helper; a read loads the whole file, and a write loads it, changes one key and saves
 * everything again. FormatLastSync stands apart: it only turns a stored time into text for display
 * in the user's locale.
 */
#include "AppSettings.h"

#include "AppPaths.h"
#include "UserError.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// These names are the file format: under a renamed key the value saved earlier is no longer found
// and the default is read instead.
const QString BaseUrlKey = QStringLiteral("ha_base_url");
const QString IgnoreCertKey = QStringLiteral("ha_ignore_cert");
const QString LastSyncKey = QStringLiteral("ha_last_sync");
const QString AccentTilesKey = QStringLiteral("use_accent_tiles");
const QString SystemAccentKey = QStringLiteral("use_system_accent");

// A file that is not a JSON object holds no readable value: every key reads as its default.
QJsonObject ReadAll()
{
    QFile file(AppSettings::FilePath());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Could not read the settings file: %1").arg(file.errorString()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

void WriteAll(const QJsonObject& settings)
{
    // Written beside the old file and renamed over it: a crash never leaves half a file.
    QSaveFile file(AppSettings::FilePath());
    // The steps stop at the first failure. Without a successful commit the temporary file is
    // dropped and the old settings stay as they were.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0 || !file.commit())
        throw UserError(QStringLiteral("Could not save the settings file: %1").arg(file.errorString()));
}

std::optional<QString> ReadText(const QString& key)
{
    const QJsonValue value = ReadAll().value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

// Null removes the key, while an empty text is kept as "", so the two stay distinct when read
// back.
void WriteText(const QString& key, const std::optional<QString>& text)
{
    // Starting from the stored object carries the other keys over into the new file.
    QJsonObject settings = ReadAll();
    if (text)
        settings.insert(key, text->isNull() ? QStringLiteral("") : *text);
    else
        settings.remove(key);
    WriteAll(settings);
}

bool ReadFlag(const QString& key, bool fallback)
{
    const QJsonValue value = ReadAll().value(key);
    return value.isBool() ? value.toBool() : fallback;
}

void WriteFlag(const QString& key, bool flag)
{
    QJsonObject settings = ReadAll();
    settings.insert(key, flag);
    WriteAll(settings);
}

// The culture's long time without its time-zone name: the offset is written separately.
QString LongTimeWithoutZone(const QLocale& locale)
{
    // The t letters stand for the zone in a Qt time format: "h:mm:ss AP t" becomes "h:mm:ss AP". A
    // blank takes their place so that neighbours do not run together if the zone stands in the
    // middle.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

// The culture's short date with the year always written in full (3/1/2026, not 3/1/26).
QString ShortDateWithFullYear(const QLocale& locale)
{
    // The checks on both sides match exactly two y: "M/d/yy" becomes "M/d/yyyy", and a format that
    // already has "yyyy" is left alone.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

QString OffsetText(int offsetSeconds)
{
    // The sign is taken from the original seconds, since the minutes are made positive here. For
    // example, -12600 seconds give 210 minutes and the text "-03:30".
    const int minutes = qAbs(offsetSeconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(QChar(offsetSeconds < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

}

QString AppSettings::FilePath()
{
    return AppPaths::ConfigFolder() + QStringLiteral("/settings.json");
}

std::optional<QString> AppSettings::BaseUrl() { return ReadText(BaseUrlKey); }
void AppSettings::SetBaseUrl(const std::optional<QString>& url) { WriteText(BaseUrlKey, url); }

bool AppSettings::IgnoreCertificateErrors() { return ReadFlag(IgnoreCertKey, false); }
void AppSettings::SetIgnoreCertificateErrors(bool ignore) { WriteFlag(IgnoreCertKey, ignore); }

std::optional<QString> AppSettings::LastSync() { return ReadText(LastSyncKey); }
void AppSettings::SetLastSync(const std::optional<QString>& time) { WriteText(LastSyncKey, time); }

bool AppSettings::UseAccentTiles() { return ReadFlag(AccentTilesKey, false); }
void AppSettings::SetUseAccentTiles(bool use) { WriteFlag(AccentTilesKey, use); }

bool AppSettings::UseSystemAccent() { return ReadFlag(SystemAccentKey, true); }
void AppSettings::SetUseSystemAccent(bool use) { WriteFlag(SystemAccentKey, use); }

QString AppSettings::FormatLastSync(const std::optional<QString>& lastSync)
{
    if (!lastSync || lastSync->isEmpty())
        return QStringLiteral("never");
    const QLocale locale;
    // ISO comes first because it reads the same in any locale; the locale's own short and long
    // formats are tried only when it fails.
    QDateTime time = QDateTime::fromString(*lastSync, Qt::ISODateWithMs);
    if (!time.isValid())
        time = locale.toDateTime(*lastSync, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toDateTime(*lastSync, QLocale::LongFormat);
    if (!time.isValid())
        return *lastSync;
    // The offset printed below belongs to this moment, so a summer time shows the summer offset
    // even when read in winter.
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), ShortDateWithFullYear(locale)) + u' '
        + locale.toString(local.time(), LongTimeWithoutZone(locale)) + u' ' + OffsetText(local.offsetFromUtc());
}
