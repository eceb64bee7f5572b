#pragma once

#include "EntityRecord.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// What the entity dialog hands a card: the entity it was opened for and the page's two
// functions. Every action of a card goes through CallServiceAsync; a missing function does nothing.
class EntityCardContext
{
public:
    // Arguments by value: the page's coroutine may suspend before it reads them.
    using CallServiceFunction = std::function<QCoro::Task<void>(QString domain, QString service, QJsonObject data)>;
    using ReloadFunction = std::function<QCoro::Task<void>()>;

    EntityCardContext(std::optional<EntityRecord> entity, CallServiceFunction callService, ReloadFunction reload);

    CallServiceFunction CallService;
    ReloadFunction Reload;
    std::optional<EntityRecord> Entity;

    std::optional<QString> EntityId() const;

    // Adds "entity_id" (unless addEntityId is false, the data names one already, or there is no
    // id) and hands the call to CallService; its failure is this task's failure.
    QCoro::Task<void> CallServiceAsync(QString domain, QString service, QJsonObject data, bool addEntityId);
    QCoro::Task<void> ReloadAsync();
};
