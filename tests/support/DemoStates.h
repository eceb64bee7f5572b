/*
 * Turns the JSON array in the file named by BRINDLECAST_DEMO_STATES into entity records, all
 * stamped with one fixed time, and ends the process when there are none.
 */
#pragma once

#include "EntityRecord.h"
#include "HaApiClient.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

// The states a real server's demo devices report, as the tests' data file holds them.
namespace DemoStates {

inline QList<EntityRecord> Records()
{
    QFile file(QStringLiteral(BRINDLECAST_DEMO_STATES));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo states %s", qUtf8Printable(file.fileName()));
    QList<EntityRecord> records;
    for (const QJsonValue& state : QJsonDocument::fromJson(file.readAll()).array()) {
        // An entry that ParseEntity gives no record for is skipped.
        if (std::optional<EntityRecord> record =
                HaApiClient::ParseEntity(state.toObject(), QStringLiteral("2026-12-27T17:40:00.0000000Z")))
            records.append(*record);
    }
    // Malformed JSON ends here too, since it parses to an empty array.
    if (records.isEmpty())
        qFatal("no demo states in %s", qUtf8Printable(file.fileName()));
    return records;
}

}
