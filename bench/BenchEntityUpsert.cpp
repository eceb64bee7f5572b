// Writes 10,000 and 100,000 realistic entity records with EntityStore::UpsertEntities and the same
// rows through a bare sqlite3 loop (one prepared statement, one transaction, the same pragmas),
// and prints both times and their ratio. The store should stay within 1.1 times the bare loop.
#include "AppPaths.h"
#include "EntityStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// About 700 bytes each, with 5 to 15 attributes, like a real server's states.
QList<EntityRecord> MakeRecords(int count)
{
    static const char* domains[] = {"light", "sensor", "switch", "binary_sensor", "climate", "media_player"};
    QRandomGenerator random(42);
    QList<EntityRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString domain = QString::fromLatin1(domains[i % 6]);
        const QString id = QStringLiteral("%1.living_room_device_%2").arg(domain).arg(i);
        QJsonObject attributes{{"friendly_name", QStringLiteral("Living room device %1").arg(i)}};
        const int members = 5 + int(random.bounded(11));
        for (int m = 1; m < members; ++m)
            attributes.insert(QStringLiteral("attribute_number_%1").arg(m),
                              m % 3 ? QJsonValue(QStringLiteral("value text %1 of the entity").arg(random.bounded(100000)))
                                    : QJsonValue(random.bounded(1000.0)));
        QString json = QString::fromUtf8(QJsonDocument(attributes).toJson(QJsonDocument::Compact));
        if (json.size() < 560)
            attributes.insert("icon_description", QString(560 - json.size(), u'x'));
        json = QString::fromUtf8(QJsonDocument(attributes).toJson(QJsonDocument::Compact));
        EntityRecord record;
        record.EntityId = id;
        record.Domain = domain;
        record.FriendlyName = attributes.value("friendly_name").toString();
        record.State = i % 2 ? QStringLiteral("on") : QStringLiteral("21.5");
        record.AttributesJson = json;
        record.LastChanged = QStringLiteral("2026-03-01T08:15:30.123456+00:00");
        record.LastUpdated = QStringLiteral("2026-03-01T08:15:31.654321+00:00");
        record.SyncedAt = QStringLiteral("2026-03-01T08:16:00.0000000Z");
        records.append(record);
    }
    return records;
}

void Check(int result, sqlite3* db)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void BindField(sqlite3_stmt* statement, int index, const std::optional<QString>& text)
{
    if (!text) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The same work written directly against SQLite, as the yardstick.
qint64 BareLoop(const QString& path, const QList<EntityRecord>& records)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.toUtf8().constData(), &db), db);
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE IF NOT EXISTS entities (entity_id TEXT PRIMARY KEY, domain TEXT, friendly_name TEXT, "
                       "state TEXT, attributes_json TEXT, last_changed TEXT, last_updated TEXT, synced_at TEXT);"
                       "CREATE INDEX IF NOT EXISTS idx_entities_domain ON entities(domain); BEGIN",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT OR REPLACE INTO entities (entity_id, domain, friendly_name, state, attributes_json, "
                             "last_changed, last_updated, synced_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                             -1, &insert, nullptr),
          db);
    for (const EntityRecord& record : records) {
        BindField(insert, 1, record.EntityId);
        BindField(insert, 2, record.Domain);
        BindField(insert, 3, record.FriendlyName);
        BindField(insert, 4, record.State);
        BindField(insert, 5, record.AttributesJson);
        BindField(insert, 6, record.LastChanged);
        BindField(insert, 7, record.LastUpdated);
        BindField(insert, 8, record.SyncedAt);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return timer.nsecsElapsed();
}

qint64 Store(const QList<EntityRecord>& records)
{
    QElapsedTimer timer;
    timer.start();
    EntityStore().UpsertEntities(records);
    return timer.nsecsElapsed();
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    AppPaths::SetRoot(root.path());
    std::printf("%10s %12s %12s %8s\n", "records", "store ms", "bare ms", "ratio");
    for (const int count : {10'000, 100'000}) {
        const QList<EntityRecord> records = MakeRecords(count);
        // Best of three on fresh files, so neither side pays for the other's cache or file growth.
        qint64 store = std::numeric_limits<qint64>::max();
        qint64 bare = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            for (const QString& suffix : {QStringLiteral(""), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(EntityStore::DatabasePath() + suffix);
            store = std::min(store, Store(records));
            const QString barePath = root.filePath(QStringLiteral("bare%1.sqlite").arg(round));
            bare = std::min(bare, BareLoop(barePath, records));
        }
        std::printf("%10d %12.1f %12.1f %8.3f\n", count, store / 1e6, bare / 1e6, double(store) / double(bare));
    }
    return 0;
}
