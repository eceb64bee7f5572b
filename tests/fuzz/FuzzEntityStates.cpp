/*
 * Passes one reply body to both state readers, the list reader on the text and the single reader
 * on the parsed object, and holds the records they return to the same rules in ExpectUsable.
 */
#include "FuzzSupport.h"
#include "HaApiClient.h"
#include "UserError.h"

#include <QJsonDocument>

namespace {

void ExpectUsable(const EntityRecord& record)
{
    Expect(record.EntityId && !record.EntityId->isEmpty(), "a record has an entity id");
    Expect(record.Domain == EntityRecord::DomainOfId(record.EntityId), "the domain is that of the id");
    // On bools, <= means "implies": only a name without attributes (true <= false) fails.
    Expect(record.FriendlyName.has_value() <= record.AttributesJson.has_value(), "a name comes from attributes");
}

}

// The all-states reader and the one-state reader over any reply body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString body = QString::fromUtf8(InputBytes(data, size));
    // UserError is an accepted refusal of a body.
    try {
        for (const EntityRecord& record : HaApiClient::ParseStates(body))
            ExpectUsable(record);
    } catch (const UserError&) {
    }
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (document.isObject()) {
        if (const std::optional<EntityRecord> record = HaApiClient::ParseEntity(document.object(), QStringLiteral("t")))
            ExpectUsable(*record);
    }
    return 0;
}
