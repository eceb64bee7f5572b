#pragma once

#include <QHash>
#include "EntityRecord.h"
#include "SqliteConnection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The local copy of the server's entities, in the entities table of the app's database file.
// It keeps nothing in memory: every operation opens its own connection and closes it before it
// returns, so the full sync may write on a worker thread while the UI thread reads.
class EntityStore
{
public:
    // "brindlecast.sqlite" in the app's local data folder; the dashboards live in the same file.
    static QString DatabasePath();

    // A new connection on which the open script (WAL, synchronous NORMAL, table, index) has run.
    SqliteConnection Open() const;
    // Runs one statement without parameters, inside the connection's open transaction if any.
    static void Execute(SqliteConnection& connection, const QString& statement);

    void UpsertEntity(const EntityRecord& record) const;
    // All records in one transaction: a failure part-way leaves the table as it was.
    void UpsertEntities(const QList<EntityRecord>& records) const;
    QStringList GetRandomEntityIds(const QStringList& domains, qint32 limit) const;
    qint32 CountByDomain(const QString& domain) const;
    qint32 CountAll() const;
    std::optional<EntityRecord> GetEntity(const QString& entityId) const;
    // Several records over one connection, as a dashboard's tiles need them; null for an id not cached.
    QHash<QString, std::optional<EntityRecord>> GetEntities(const QStringList& entityIds) const;
    // The current row of a result with the table's eight columns in order.
    static EntityRecord ReadEntity(const SqliteStatement& row);
    void DeleteAll() const;
    // Id, domain, name and state of every entity, by display name ignoring case.
    QList<EntityRecord> ListEntities() const;
};
