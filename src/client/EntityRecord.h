#pragma once

#include <QString>
#include <optional>

// One Home Assistant entity as cached and passed around. Every field is the exact text the
// server sent or the database returned; null and empty are different values.
struct EntityRecord
{
    std::optional<QString> EntityId;
    std::optional<QString> Domain;
    std::optional<QString> FriendlyName;
    std::optional<QString> State;
    std::optional<QString> AttributesJson;
    std::optional<QString> LastChanged;
    std::optional<QString> LastUpdated;
    std::optional<QString> SyncedAt;

    // The domain every subsystem uses: the stored domain when not empty, else derived from the id.
    QString EffectiveDomain() const;

    // The id's text before its first "." when that "." is not the first character, else "".
    static QString DomainOfId(const std::optional<QString>& entityId);

    bool operator==(const EntityRecord&) const = default;
};
