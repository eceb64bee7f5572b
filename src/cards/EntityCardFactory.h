#pragma once

#include "EntityCardBase.h"

#include <QList>
#include <functional>
#include <memory>

// Chooses the card for an entity by its domain; every domain without a card of its own gets the
// generic card.
class EntityCardFactory
{
public:
    struct Row
    {
        QString DomainKey;
        std::function<std::unique_ptr<EntityCardBase>()> Create;
    };

    // Never null; a new, uninitialised card.
    static std::unique_ptr<EntityCardBase> Create(const std::optional<EntityRecord>& record);
    // The table key for the record's domain, with the "input_" domains mapped; null when none.
    static QString GetCardDomain(const std::optional<EntityRecord>& record);

    // The 35 domains with a card, in order; keys are matched ignoring case.
    static const QList<Row>& Factories();
};
