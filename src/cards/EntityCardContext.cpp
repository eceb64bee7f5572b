/*
 * Puts the entity's id into a card's service calls and hands them to the page's functions; an
 * empty function makes the call or reload do nothing.
 */
#include "EntityCardContext.h"

#include <QJsonValue>

EntityCardContext::EntityCardContext(std::optional<EntityRecord> entity, CallServiceFunction callService,
                                     ReloadFunction reload)
    : CallService(std::move(callService))
    , Reload(std::move(reload))
    , Entity(std::move(entity))
{
}

std::optional<QString> EntityCardContext::EntityId() const
{
    if (!Entity)
        return std::nullopt;
    return Entity->EntityId;
}

QCoro::Task<void> EntityCardContext::CallServiceAsync(QString domain, QString service, QJsonObject data,
                                                      bool addEntityId)
{
    const std::optional<QString> entityId = EntityId();
    // An "entity_id" already in the data keeps its value and an empty id is not added, so in both
    // cases CallService gets the data unchanged.
    if (addEntityId && !data.contains(QStringLiteral("entity_id")) && entityId && !entityId->isEmpty())
        data.insert(QStringLiteral("entity_id"), *entityId);
    if (CallService)
        co_await CallService(std::move(domain), std::move(service), std::move(data));
}

QCoro::Task<void> EntityCardContext::ReloadAsync()
{
    if (Reload)
        co_await Reload();
}
