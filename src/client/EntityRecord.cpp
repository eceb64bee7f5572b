/*
 * Finds the domain an entity belongs to, as "light" for the id "light.kitchen" when no domain is
 * stored.
 */
#include "EntityRecord.h"

QString EntityRecord::EffectiveDomain() const
{
    if (Domain && !Domain->isEmpty())
        return *Domain;
    return DomainOfId(EntityId);
}

QString EntityRecord::DomainOfId(const std::optional<QString>& entityId)
{
    if (!entityId)
        return QString();
    const qsizetype dot = entityId->indexOf(u'.');
    return dot > 0 ? entityId->left(dot) : QString();
}
