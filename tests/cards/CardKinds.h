#pragma once

#include "CardHarness.h"
#include "DemoStates.h"
#include "EntityCardFactory.h"

#include <QApplication>
#include <QFrame>
#include <QScrollArea>
#include <QSet>

// One entity for every card kind: each demo state, and a bare entity of every domain with a card
// of its own that the demo devices lack.
inline QList<EntityRecord> EveryCardKind()
{
    QList<EntityRecord> records = DemoStates::Records();
    QSet<QString> shown;
    for (const EntityRecord& record : records)
        shown.insert(EntityCardFactory::GetCardDomain(record));
    for (const EntityCardFactory::Row& row : EntityCardFactory::Factories()) {
        if (!shown.contains(row.DomainKey))
            records.append(Entity(QStringLiteral(R"({"entity_id":"%1.extra","state":"on","attributes":{}})").arg(row.DomainKey)));
    }
    return records;
}

// The same entity with a state of 300 characters and no blank.
inline EntityRecord WithLongState(EntityRecord record)
{
    QString state;
    while (state.size() < 300)
        state += QStringLiteral("W0123456789");
    record.State = state.left(300);
    return record;
}

// A card hosted as the entity dialog hosts it: its panel inside a scroll area that never scrolls
// sideways, `width` wide.
class DialogBody
{
public:
    DialogBody(const EntityRecord& record, int width)
        : Body(new QWidget)
        , Panel(new QVBoxLayout(Body))
        , Card(EntityCardFactory::Create(record))
    {
        Scroller.setWidgetResizable(true);
        Scroller.setFrameShape(QFrame::NoFrame);
        Scroller.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Scroller.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Panel->setContentsMargins(0, 0, 0, 8);
        Panel->setAlignment(Qt::AlignTop);
        Scroller.setWidget(Body);
        Card->Initialize(Panel, FakePage::ContextFor(Page, record));
        Scroller.resize(width, 600);
        Scroller.show();
        Settle();
    }

    // Lets the layouts run until the panel keeps its size: a scroll bar that appears narrows the
    // panel, and wrapping texts then ask for the height their new width needs.
    void Settle()
    {
        for (int pass = 0; pass < 10; ++pass) {
            const QSize before = Body->size();
            QApplication::processEvents();
            if (pass > 0 && Body->size() == before)
                return;
        }
    }

    std::shared_ptr<FakePage> Page = std::make_shared<FakePage>();
    QScrollArea Scroller;
    QWidget* Body;
    QVBoxLayout* Panel;
    std::unique_ptr<EntityCardBase> Card;
};
