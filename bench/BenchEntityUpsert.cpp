// Writes 10,000 and 100,000 realistic entity records with EntityStore::UpsertEntities and the same
// rows through a bare sqlite3 loop (one prepared statement, one transaction, the same pragmas),
// and prints both times and their ratio. The store should stay within 1.1 times the bare loop.
#include "AppPaths.h"
#include "BareEntityTable.h"
#include "BenchData.h"
#include "EntityStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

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

// The same work written directly against SQLite, as the yardstick.
qint64 BareLoop(const QString& path, const QList<EntityRecord>& records)
{
    QElapsedTimer timer;
    timer.start();
    BareEntityTable table(path);
    for (const EntityRecord& record : records) {
        table.Insert({record.EntityId, record.Domain, record.FriendlyName, record.State, record.AttributesJson,
                      record.LastChanged, record.LastUpdated, record.SyncedAt});
    }
    table.Commit();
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
            BenchData::RemoveDatabase(EntityStore::DatabasePath());
            store = std::min(store, Store(records));
            const QString barePath = root.filePath(QStringLiteral("bare%1.sqlite").arg(round));
            bare = std::min(bare, BareLoop(barePath, records));
        }
        std::printf("%10d %12.1f %12.1f %8.3f\n", count, store / 1e6, bare / 1e6, double(store) / double(bare));
    }
    return 0;
}
