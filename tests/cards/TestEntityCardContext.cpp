/*
 * Checks how a card's context passes service calls and reloads on to the functions it was built
 * with. Most tests bind a context to a fake page, run the returned task to its end with RunTask or
 * FailureOf, and then read what the page recorded. No widgets are involved.
 */
#include "CardHarness.h"
#include "CoroRunner.h"

class TestEntityCardContext : public QObject
{
    Q_OBJECT

    static std::optional<EntityRecord> WithId(const std::optional<QString>& id)
    {
        EntityRecord record;
        record.EntityId = id;
        return record;
    }

private slots:
    // The rows differ in the entity, the caller's data and the wish for an id; the last column is
    // the data that must arrive.
    void CallServiceAsync_addsTheEntityId_data()
    {
        QTest::addColumn<std::optional<EntityRecord>>("entity");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("addEntityId");
        QTest::addColumn<QJsonObject>("sent");
        const auto lamp = WithId(QString("light.lamp"));
        QTest::newRow("no data") << lamp << QJsonObject() << true << QJsonObject{{"entity_id", "light.lamp"}};
        QTest::newRow("no data, no id wanted") << lamp << QJsonObject() << false << QJsonObject();
        QTest::newRow("data kept") << lamp << QJsonObject{{"brightness", 128}} << true
                                   << QJsonObject{{"brightness", 128}, {"entity_id", "light.lamp"}};
        // An id given by the caller is not overwritten, so a card can address another entity.
        QTest::newRow("caller's id kept") << lamp << QJsonObject{{"entity_id", "light.other"}} << true
                                          << QJsonObject{{"entity_id", "light.other"}};
        // JSON keys are case-sensitive, so "Entity_ID" doesn't count as the id and both keys are
        // sent.
        QTest::newRow("id name is exact") << lamp << QJsonObject{{"Entity_ID", "x"}} << true
                                          << QJsonObject{{"Entity_ID", "x"}, {"entity_id", "light.lamp"}};
        QTest::newRow("no entity") << std::optional<EntityRecord>() << QJsonObject{{"a", 1}} << true
                                   << QJsonObject{{"a", 1}};
        // An empty or null id adds no key at all, so no blank id is sent.
        QTest::newRow("empty id") << WithId(QString("")) << QJsonObject() << true << QJsonObject();
        QTest::newRow("null id") << WithId(std::nullopt) << QJsonObject() << true << QJsonObject();
    }
    void CallServiceAsync_addsTheEntityId()
    {
        QFETCH(std::optional<EntityRecord>, entity);
        QFETCH(QJsonObject, data);
        QFETCH(bool, addEntityId);
        QFETCH(QJsonObject, sent);
        auto page = std::make_shared<FakePage>();
        EntityCardContext context = FakePage::ContextFor(page, entity);
        RunTask(context.CallServiceAsync("input_boolean", "turn_on", data, addEntityId));
        // Comparing the whole list also proves that exactly one call was made.
        QCOMPARE(page->Calls, (QList<ServiceCall>{{"input_boolean", "turn_on", sent}}));
    }

    // The failure must reach whoever awaits the call, with its text unchanged, because that text
    // is what a card can report.
    void CallServiceAsync_failsWithTheCallsFailure()
    {
        auto page = std::make_shared<FakePage>();
        page->FailWith = "Service call failed (HTTP 500).";
        EntityCardContext context = FakePage::ContextFor(page, WithId(QString("switch.a")));
        QCOMPARE(FailureOf(context.CallServiceAsync("switch", "turn_on", {}, true)),
                 QStringLiteral("Service call failed (HTTP 500)."));
    }

    void MissingFunctions_completeAtOnce()
    {
        EntityCardContext context(WithId(QString("switch.a")), {}, {});
        // An empty failure text means success: without a function the task finishes and does
        // nothing.
        QCOMPARE(FailureOf(context.CallServiceAsync("switch", "turn_on", {}, true)), QString());
        QCOMPARE(FailureOf(context.ReloadAsync()), QString());
    }

    void ReloadAsync_callsTheReload()
    {
        auto page = std::make_shared<FakePage>();
        // Reloading doesn't depend on an entity.
        EntityCardContext context = FakePage::ContextFor(page, std::nullopt);
        RunTask(context.ReloadAsync());
        QCOMPARE(page->Reloads, 1);
        QVERIFY(page->Calls.isEmpty());
    }

    void EntityId_isTheEntitysId()
    {
        // Without an entity the id is absent, not an empty text.
        QCOMPARE(EntityCardContext(std::nullopt, {}, {}).EntityId(), std::nullopt);
        QCOMPARE(EntityCardContext(WithId(QString("fan.x")), {}, {}).EntityId(), QStringLiteral("fan.x"));
    }
};

// The guiless main creates no GUI application, so tests added here can't use widgets.
QTEST_GUILESS_MAIN(TestEntityCardContext)
#include "TestEntityCardContext.moc"
