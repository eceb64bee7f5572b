/*
 * Caches entity records in one SQLite table and answers lookups, counts and listings from it. Each
 * operation obtains a prepared connection from Open(), runs its statement and copies the results
 * out before the connection closes. Single-record calls go through the batch versions, so writing
 * and reading each have one path. Full rows are decoded by ReadEntity, which depends on the column
 * order of the SELECT in GetEntities. DatabasePath and Execute are static because DashboardStore
 * uses them for the same file.
 */
#include "EntityStore.h"

#include "AppPaths.h"
#include "SqliteTransaction.h"

namespace {

// COUNT(*) yields one row even for an empty table, so the result there is 0 and not a missing row.
qint32 Count(SqliteStatement& query)
{
    query.Next();
    return query.Int32(0).value_or(0);
}

}

QString EntityStore::DatabasePath()
{
    return AppPaths::DataFolder() + QStringLiteral("/brindlecast.sqlite");
}

SqliteConnection EntityStore::Open() const
{
    SqliteConnection connection(DatabasePath());
    Execute(connection, QStringLiteral("PRAGMA journal_mode=WAL"));
    // Unlike WAL, which is recorded in the file, this setting belongs to the connection and has to
    // be repeated at every open.
    Execute(connection, QStringLiteral("PRAGMA synchronous=NORMAL"));
    Execute(connection, QStringLiteral("CREATE TABLE IF NOT EXISTS entities ("
                                       "entity_id TEXT PRIMARY KEY, domain TEXT, friendly_name TEXT, state TEXT, "
                                       "attributes_json TEXT, last_changed TEXT, last_updated TEXT, synced_at TEXT)"));
    // Serves the queries that filter by domain: CountByDomain and GetRandomEntityIds.
    Execute(connection, QStringLiteral("CREATE INDEX IF NOT EXISTS idx_entities_domain ON entities(domain)"));
    return connection;
}

void EntityStore::Execute(SqliteConnection& connection, const QString& statement)
{
    connection.Execute(statement);
}

void EntityStore::UpsertEntity(const EntityRecord& record) const
{
    UpsertEntities({record});
}

// An empty list still opens the database and commits an empty transaction, changing no rows.
void EntityStore::UpsertEntities(const QList<EntityRecord>& records) const
{
    SqliteConnection connection = Open();
    SqliteTransaction transaction(connection);
    {
        // REPLACE removes the row with the same id and inserts a whole new one, so a null field
        // overwrites the earlier value with NULL. If an id occurs twice in the list, the later
        // record wins.
        SqliteStatement upsert = connection.Prepare(QStringLiteral(
            "INSERT OR REPLACE INTO entities "
            "(entity_id, domain, friendly_name, state, attributes_json, last_changed, last_updated, synced_at) "
            "VALUES (@id, @domain, @name, @state, @attrs, @changed, @updated, @synced)"));
        for (const EntityRecord& record : records) {
            // All eight parameters are bound for each record; one left out would keep the value of
            // the record before it.
            upsert.BindText("@id", record.EntityId);
            upsert.BindText("@domain", record.Domain);
            upsert.BindText("@name", record.FriendlyName);
            upsert.BindText("@state", record.State);
            upsert.BindText("@attrs", record.AttributesJson);
            upsert.BindText("@changed", record.LastChanged);
            upsert.BindText("@updated", record.LastUpdated);
            upsert.BindText("@synced", record.SyncedAt);
            upsert.Run();
        }
    }
    transaction.Commit();
}

// Picks up to limit distinct ids in random order, fewer when fewer rows match.
QStringList EntityStore::GetRandomEntityIds(const QStringList& domains, qint32 limit) const
{
    // SQLite takes a negative LIMIT as no limit at all, so the check keeps -1 from returning every
    // match.
    if (domains.isEmpty() || limit < 1)
        return {};
    // Builds one placeholder per domain: two domains give "IN (@d0,@d1)". The values are bound
    // afterwards, so a quote inside a domain cannot alter the statement.
    QStringList names;
    for (qsizetype i = 0; i < domains.size(); ++i)
        names.append(QStringLiteral("@d%1").arg(i));
    SqliteConnection connection = Open();
    SqliteStatement query = connection.Prepare(QStringLiteral("SELECT entity_id FROM entities WHERE domain IN (")
                                               + names.join(u',') + QStringLiteral(") ORDER BY RANDOM() LIMIT @lim"));
    // The temporary UTF-8 name lives until the call ends, which is long enough because it is only
    // used to look up the parameter.
    for (qsizetype i = 0; i < domains.size(); ++i)
        query.BindText(names[i].toUtf8().constData(), domains[i]);
    query.BindInt32("@lim", limit);
    QStringList ids;
    while (query.Next())
        ids.append(query.Text(0).value_or(QString()));
    return ids;
}

qint32 EntityStore::CountByDomain(const QString& domain) const
{
    SqliteConnection connection = Open();
    SqliteStatement query = connection.Prepare(QStringLiteral("SELECT COUNT(*) FROM entities WHERE domain = @d"));
    query.BindText("@d", domain);
    return Count(query);
}

qint32 EntityStore::CountAll() const
{
    SqliteConnection connection = Open();
    SqliteStatement query = connection.Prepare(QStringLiteral("SELECT COUNT(*) FROM entities"));
    return Count(query);
}

std::optional<EntityRecord> EntityStore::GetEntity(const QString& entityId) const
{
    // The batch result has an entry for the requested id even when no row exists, and that entry
    // is null.
    return GetEntities({entityId}).value(entityId);
}

QHash<QString, std::optional<EntityRecord>> EntityStore::GetEntities(const QStringList& entityIds) const
{
    SqliteConnection connection = Open();
    SqliteStatement query = connection.Prepare(QStringLiteral(
        "SELECT entity_id, domain, friendly_name, state, attributes_json, last_changed, last_updated, synced_at "
        "FROM entities WHERE entity_id = @id"));
    QHash<QString, std::optional<EntityRecord>> records;
    for (const QString& entityId : entityIds) {
        // A repeated id is queried once; the hash holds one entry for it.
        if (records.contains(entityId))
            continue;
        query.BindText("@id", entityId);
        // ReadEntity copies the row before the next BindText rewinds the query. A missing row is
        // stored as null, so callers find every requested id as a key.
        records.insert(entityId, query.Next() ? std::optional(ReadEntity(query)) : std::nullopt);
    }
    return records;
}

// Columns are read by number, so a change to the SELECT in GetEntities must be matched here.
// ListEntities selects only four columns and fills its records itself.
EntityRecord EntityStore::ReadEntity(const SqliteStatement& row)
{
    EntityRecord record;
    record.EntityId = row.Text(0);
    record.Domain = row.Text(1);
    record.FriendlyName = row.Text(2);
    record.State = row.Text(3);
    record.AttributesJson = row.Text(4);
    record.LastChanged = row.Text(5);
    record.LastUpdated = row.Text(6);
    record.SyncedAt = row.Text(7);
    return record;
}

void EntityStore::DeleteAll() const
{
    SqliteConnection connection = Open();
    // Only the rows go; the table and the dashboards in the same file stay.
    Execute(connection, QStringLiteral("DELETE FROM entities"));
}

QList<EntityRecord> EntityStore::ListEntities() const
{
    SqliteConnection connection = Open();
    // Only a NULL name falls back to the id; an empty name sorts as empty text. NOCASE ignores
    // case for ASCII letters only, and the id settles equal names. Attributes and times are not
    // selected and keep their initial values.
    SqliteStatement query = connection.Prepare(QStringLiteral(
        "SELECT entity_id, domain, friendly_name, state FROM entities "
        "ORDER BY COALESCE(friendly_name, entity_id) COLLATE NOCASE, entity_id"));
    QList<EntityRecord> records;
    while (query.Next()) {
        EntityRecord record;
        record.EntityId = query.Text(0);
        record.Domain = query.Text(1);
        record.FriendlyName = query.Text(2);
        record.State = query.Text(3);
        records.append(record);
    }
    return records;
}
