// A full sync's store write in a process of its own, for a test to kill part-way:
// SyncWriter <root folder> <batch name> <entities>. Writes one batch of that many sensors, each
// with the batch name as its state and synced-at text, and says "writing" just before the write
// and "written" after it.
#include "AppPaths.h"
#include "EntityStore.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    AppPaths::SetRoot(arguments[1]);
    const QString batch = arguments[2];
    QList<EntityRecord> records;
    for (int i = 0, count = arguments[3].toInt(); i < count; ++i) {
        EntityRecord record;
        record.EntityId = QStringLiteral("sensor.s%1").arg(i);
        record.Domain = QStringLiteral("sensor");
        record.State = batch;
        record.AttributesJson = QStringLiteral(R"({"friendly_name":"Sensor %1","unit_of_measurement":"W","%2":"%3"})")
                                    .arg(i)
                                    .arg(batch, QString(300, u'x'));
        record.SyncedAt = batch;
        records.append(record);
    }
    std::puts("writing");
    std::fflush(stdout);
    EntityStore().UpsertEntities(records);
    std::puts("written");
    return 0;
}
