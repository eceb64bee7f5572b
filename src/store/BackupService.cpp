/*
 * Turns the stored server settings and dashboards into JSON text and back. Export and import meet
 * in the member names and in the small Get and ToJsonString helpers, so a change to one side needs
 * the same change on the other. Import takes two steps: TryParse only builds a BackupData and
 * touches no store, and ApplyImport then overwrites what is stored. Damaged parts inside a valid
 * file are defaulted, clamped or skipped rather than refused.
 */
#include "BackupService.h"

#include "AppSettings.h"
#include "CredentialStore.h"
#include "UtcClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace {

// The number truncated toward zero into 32 bits, the nearest limit beyond them. JSON numbers are
// always finite: the parser refuses any that a double cannot hold.
qint32 IntegerPart(double number)
{
    // The limits are checked before the cast because converting a double outside the range of
    // qint32 is undefined in C++. So 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
    const double whole = std::trunc(number);
    if (whole <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (whole >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(whole);
}

qint32 ReadInteger(const QJsonObject& object, const QString& name, qint32 fallback)
{
    return IntegerPart(BackupService::GetNumber(object, name, fallback));
}

// Absent optional texts are written as JSON null, which GetString reads back as absent.
QJsonObject TileObject(const DashboardTile& tile)
{
    QJsonObject object;
    object.insert(QStringLiteral("entityId"), BackupService::ToJsonString(tile.EntityId));
    object.insert(QStringLiteral("customName"), BackupService::ToJsonString(tile.CustomName));
    object.insert(QStringLiteral("customIcon"), BackupService::ToJsonString(tile.CustomIcon));
    object.insert(QStringLiteral("size"), tile.Size);
    object.insert(QStringLiteral("animate"), tile.Animate);
    object.insert(QStringLiteral("iconColors"), BackupService::ToJsonString(tile.IconColors));
    return object;
}

QJsonObject DashboardObject(const Dashboard& dashboard)
{
    QJsonObject object;
    object.insert(QStringLiteral("iconGlyph"), BackupService::ToJsonString(dashboard.IconGlyph));
    object.insert(QStringLiteral("name"), BackupService::ToJsonString(dashboard.Name));
    object.insert(QStringLiteral("position"), dashboard.Position);
    object.insert(QStringLiteral("columns"), dashboard.Columns);
    QJsonArray tiles;
    for (const DashboardTile& tile : dashboard.Tiles)
        tiles.append(TileObject(tile));
    object.insert(QStringLiteral("tiles"), tiles);
    return object;
}

// A tile without an entity id, or with an empty one, yields nothing, and ReadDashboard leaves it
// out.
std::optional<DashboardTile> ReadTile(const QJsonObject& object)
{
    const std::optional<QString> entityId = BackupService::GetString(object, QStringLiteral("entityId"));
    if (!entityId || entityId->isEmpty())
        return std::nullopt;
    DashboardTile tile;
    tile.EntityId = *entityId;
    // Sizes run from 0 to 2, with 1 when the member is missing: 7 becomes 2 and -1 becomes 0.
    tile.Size = qBound(0, ReadInteger(object, QStringLiteral("size"), 1), 2);
    tile.CustomName = BackupService::GetString(object, QStringLiteral("customName"));
    tile.CustomIcon = BackupService::GetString(object, QStringLiteral("customIcon"));
    tile.Animate = BackupService::GetBool(object, QStringLiteral("animate"));
    tile.IconColors = BackupService::GetString(object, QStringLiteral("iconColors"));
    return tile;
}

Dashboard ReadDashboard(const QJsonObject& object)
{
    Dashboard dashboard;
    dashboard.IconGlyph = BackupService::GetString(object, QStringLiteral("iconGlyph"));
    dashboard.Name = BackupService::GetString(object, QStringLiteral("name"));
    dashboard.Position = ReadInteger(object, QStringLiteral("position"), 0);
    // Columns run from 1 to 3, with 2 when the member is missing, so a stored 0 becomes 1. The
    // position above is taken without such bounds.
    dashboard.Columns = qBound(1, ReadInteger(object, QStringLiteral("columns"), 2), 3);
    const QJsonValue tiles = object.value(QStringLiteral("tiles"));
    if (tiles.isArray()) {
        for (const QJsonValue& element : tiles.toArray()) {
            // One bad element costs only itself; the tiles around it are still read, in file
            // order.
            if (!element.isObject())
                continue;
            if (const std::optional<DashboardTile> tile = ReadTile(element.toObject()))
                dashboard.Tiles.append(*tile);
        }
    }
    return dashboard;
}

}

// Only references are kept, so both stores must outlive this object.
BackupService::BackupService(const EntityStore& entities, const DashboardStore& dashboards)
    : m_entities(entities)
    , m_dashboards(dashboards)
{
}

QString BackupService::BuildExportJson() const
{
    QJsonObject root;
    // TryParse accepts version 1 alone. A new format number here needs its upper check raised too,
    // or the app would refuse its own backups.
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("app"), QStringLiteral("Brindlecast"));
    root.insert(QStringLiteral("exportedAt"), UtcClock::NowText());
    QJsonObject server;
    // A missing address is exported as "", so after a restore it reads as an empty text and not as
    // null. The login token is not part of the export.
    server.insert(QStringLiteral("baseUrl"), AppSettings::BaseUrl().value_or(QStringLiteral("")));
    server.insert(QStringLiteral("ignoreCertificateErrors"), AppSettings::IgnoreCertificateErrors());
    root.insert(QStringLiteral("server"), server);
    QJsonArray dashboards;
    for (const Dashboard& dashboard : m_dashboards.LoadDashboards())
        dashboards.append(DashboardObject(dashboard));
    root.insert(QStringLiteral("dashboards"), dashboards);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// The checks run in a fixed order and the first that fails picks the error text. The data is
// assigned only at the very end, so it stays null whenever the result is false.
bool BackupService::TryParse(const QString& text, std::optional<BackupData>& data, std::optional<QString>& error)
{
    data.reset();
    error.reset();
    if (text.trimmed().isEmpty()) {
        error = QStringLiteral("the file is empty.");
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // Well-formed JSON whose top level is an array gets this error as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("the file is not valid JSON.");
        return false;
    }
    const QJsonObject root = document.object();
    // The number is truncated first: 0.5 becomes 0 and is refused, 1.9 counts as 1. A version
    // written as the text "1" falls back to 0 and is refused too.
    const qint32 version = ReadInteger(root, QStringLiteral("version"), 0);
    if (version <= 0) {
        error = QStringLiteral("missing or invalid version.");
        return false;
    }
    if (version >= 2) {
        error = QStringLiteral("it was made by a newer app version (%1).").arg(version);
        return false;
    }
    const QJsonValue dashboards = root.value(QStringLiteral("dashboards"));
    if (!dashboards.isArray()) {
        error = QStringLiteral("no dashboards section.");
        return false;
    }
    BackupData backup;
    // Without a server object the defaults stay, and ApplyImport then removes the saved address
    // and turns the certificate flag off.
    const QJsonValue server = root.value(QStringLiteral("server"));
    if (server.isObject()) {
        backup.BaseUrl = GetString(server.toObject(), QStringLiteral("baseUrl"));
        backup.IgnoreCertificateErrors = GetBool(server.toObject(), QStringLiteral("ignoreCertificateErrors"));
    }
    for (const QJsonValue& element : dashboards.toArray())
        if (element.isObject())
            backup.Dashboards.append(ReadDashboard(element.toObject()));
    data = std::move(backup);
    return true;
}

// If a step throws, the later ones do not run and the earlier ones are not undone. The old login
// is cleared before the address of the restored server is saved.
void BackupService::ApplyImport(const std::optional<BackupData>& data) const
{
    if (!data)
        return;
    CredentialStore::Clear();
    m_entities.DeleteAll();
    m_dashboards.ReplaceAll(data->Dashboards);
    AppSettings::SetBaseUrl(data->BaseUrl);
    AppSettings::SetIgnoreCertificateErrors(data->IgnoreCertificateErrors);
    // With the entity cache emptied, the old sync time no longer describes anything, so it goes
    // back to "never".
    AppSettings::SetLastSync(std::nullopt);
}

std::optional<QString> BackupService::GetString(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

// Only a JSON true counts; the number 1 and the text "true" read as false.
bool BackupService::GetBool(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    return value.isBool() && value.toBool();
}

double BackupService::GetNumber(const QJsonObject& object, const QString& name, double fallback)
{
    const QJsonValue value = object.value(name);
    return value.isDouble() ? value.toDouble() : fallback;
}

// A null QString inside a filled optional becomes "", so it comes back as a text and not as
// absent.
QJsonValue BackupService::ToJsonString(const std::optional<QString>& text)
{
    if (!text)
        return QJsonValue(QJsonValue::Null);
    return QJsonValue(text->isNull() ? QStringLiteral("") : *text);
}
