/*
 * Tests EntityStore on a real SQLite file in a temporary folder that init() renews for each test
 * and data row. Record() builds a row with its fields filled, so a test changes just the field it
 * is about. Most checks write with UpsertEntity() or UpsertEntities() and read back through the
 * store's queries. Some go around it with a raw connection from Open(), to inspect the file, plant
 * a failing trigger or hold a write transaction.
 */
#include "AppPaths.h"
#include "EntityStore.h"
#include "SqliteTransaction.h"
#include "UserError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The domain is derived from the id, and the domain queries depend on it. The times are fixed
// texts, so two records built from the same arguments compare equal.
EntityRecord Record(const QString& id, std::optional<QString> name = std::nullopt)
{
    EntityRecord record;
    record.EntityId = id;
    record.Domain = EntityRecord::DomainOfId(id);
    record.FriendlyName = std::move(name);
    record.State = QStringLiteral("on");
    record.AttributesJson = QStringLiteral(R"({"friendly_name":"x"})");
    record.LastChanged = QStringLiteral("2026-03-01T08:00:00+00:00");
    record.LastUpdated = QStringLiteral("2026-03-01T08:00:01+00:00");
    record.SyncedAt = QStringLiteral("2026-03-01T08:15:30.1230000Z");
    return record;
}

QStringList IdsOf(const QList<EntityRecord>& records)
{
    QStringList ids;
    for (const EntityRecord& record : records)
        ids.append(record.EntityId.value_or("<null>"));
    return ids;
}

}

class TestEntityStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    EntityStore m_store;

    // Makes every insert of this id fail, to break a batch in the middle.
    void RefuseInsertsOf(const QString& id)
    {
        // A BEFORE INSERT trigger fires for an upsert as well. ABORT cancels that one statement,
        // so undoing the earlier records of the batch is left to the store's own transaction.
        SqliteConnection connection = m_store.Open();
        connection.Execute(QString("CREATE TRIGGER refuse BEFORE INSERT ON entities WHEN NEW.entity_id = '%1' "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(id));
    }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(m_root->path());
    }
    void cleanup() { AppPaths::SetRoot({}); }

    void openCreatesTheFileInTheDataFolderInWalMode()
    {
        // This count is the first access, and it is what creates the folder, the file and the
        // tables. The checks that follow depend on it.
        QCOMPARE(m_store.CountAll(), 0);
        QCOMPARE(EntityStore::DatabasePath(), m_root->path() + "/data/brindlecast.sqlite");
        QVERIFY(QFile::exists(EntityStore::DatabasePath()));
        SqliteConnection connection = m_store.Open();
        SqliteStatement mode = connection.Prepare("PRAGMA journal_mode");
        QVERIFY(mode.Next());
        // WAL mode is recorded in the database file, and it lets reads go on beside an open write.
        QCOMPARE(mode.Text(0), QString("wal"));
        SqliteStatement index = connection.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_entities_domain'");
        QVERIFY(index.Next());
        QCOMPARE(index.Int64(0), 1);
    }

    void everyFieldRoundTripsKeepingNullAndEmptyApart_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<std::optional<QString>>("value");
        // Starts at 1 because index 0 is EntityId, the key the test reads the row back by. Seven
        // fields with three values each give 21 rows, plus the unicode one.
        for (int field = 1; field < 8; ++field) {
            QTest::addRow("field %d null", field) << field << std::optional<QString>();
            QTest::addRow("field %d empty", field) << field << std::optional<QString>("");
            QTest::addRow("field %d null QString", field) << field << std::optional<QString>(QString());
        }
        QTest::addRow("unicode name") << 2 << std::optional<QString>("Wohnzimmer \U0001F4A1 ✓");
    }
    void everyFieldRoundTripsKeepingNullAndEmptyApart()
    {
        QFETCH(int, field);
        QFETCH(std::optional<QString>, value);
        EntityRecord record = Record("light.kitchen", "Kitchen");
        // The test data refers to fields by index, so this order must match readFields below;
        // index 2 is the friendly name.
        std::optional<QString>* fields[] = {&record.EntityId,       &record.Domain,      &record.FriendlyName,
                                            &record.State,          &record.AttributesJson, &record.LastChanged,
                                            &record.LastUpdated,    &record.SyncedAt};
        *fields[field] = value;
        m_store.UpsertEntity(record);
        const std::optional<EntityRecord> read = m_store.GetEntity("light.kitchen");
        QVERIFY(read);
        QCOMPARE(*read, record);
        const std::optional<QString>* readFields[] = {&read->EntityId, &read->Domain, &read->FriendlyName,
                                                      &read->State, &read->AttributesJson, &read->LastChanged,
                                                      &read->LastUpdated, &read->SyncedAt};
        // QString treats null and empty as equal, so presence is also checked directly and not
        // left to the comparison of whole records.
        QCOMPARE(readFields[field]->has_value(), value.has_value());
    }

    void upsertReplacesTheWholeRowNullIncluded()
    {
        m_store.UpsertEntity(Record("sensor.t", "T"));
        // The second record has no name and no attributes. An upsert that merged fields would keep
        // "T", but the row must end up with NULL there.
        EntityRecord fresh = Record("sensor.t");
        fresh.AttributesJson = std::nullopt;
        fresh.State = QString("21.5");
        m_store.UpsertEntity(fresh);
        QCOMPARE(m_store.GetEntity("sensor.t"), fresh);
        QCOMPARE(m_store.CountAll(), 1);
    }

    void GetEntity_givesNullForAnUnknownId()
    {
        m_store.UpsertEntity(Record("light.a"));
        QCOMPARE(m_store.GetEntity("light.b"), std::nullopt);
        // Ids are compared with case, so a different spelling counts as unknown.
        QCOMPARE(m_store.GetEntity("LIGHT.A"), std::nullopt);
    }

    void GetEntities_readsEachIdOnceOverOneConnection()
    {
        m_store.UpsertEntities({Record("light.a", "A"), Record("sensor.b", "B")});
        const auto records = m_store.GetEntities({"light.a", "switch.missing", "light.a", "sensor.b"});
        // Four ids are asked for, one of them twice, which leaves three entries. The missing id
        // gets an entry too, holding nullopt.
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.value("light.a")->FriendlyName, QStringLiteral("A"));
        QCOMPARE(records.value("sensor.b")->FriendlyName, QStringLiteral("B"));
        // Needed besides the next check, because value() also gives nullopt for a key that is not
        // in the map.
        QVERIFY(records.contains("switch.missing"));
        QCOMPARE(records.value("switch.missing"), std::nullopt);
    }

    void batchWritesEveryRecordInOrder()
    {
        QList<EntityRecord> records;
        for (int i = 0; i < 500; ++i)
            records.append(Record(QString("sensor.s%1").arg(i)));
        // Id s7 occurs twice in the batch of 501 records. The later one overwrites the earlier, so
        // 500 rows remain. An empty batch afterwards is accepted and changes nothing.
        records.append(Record("sensor.s7", "last one wins"));
        m_store.UpsertEntities(records);
        QCOMPARE(m_store.CountAll(), 500);
        QCOMPARE(m_store.GetEntity("sensor.s7")->FriendlyName, QString("last one wins"));
        m_store.UpsertEntities({});
        QCOMPARE(m_store.CountAll(), 500);
    }

    // When light.bad is refused, light.a has already been overwritten and light.b added. Both
    // changes must be undone, so the list shows light.a alone, with its old name.
    void batchThatFailsPartWayLeavesTheTableAsBefore()
    {
        m_store.UpsertEntity(Record("light.a", "Old A"));
        RefuseInsertsOf("light.bad");
        try {
            m_store.UpsertEntities({Record("light.a", "New A"), Record("light.b"), Record("light.bad"), Record("light.c")});
            QFAIL("no failure");
        } catch (const UserError& failure) {
            QCOMPARE(MessageOf(failure), QString("refused"));
        }
        QCOMPARE(IdsOf(m_store.ListEntities()), QStringList{"light.a"});
        QCOMPARE(m_store.GetEntity("light.a")->FriendlyName, QString("Old A"));
    }

    void GetRandomEntityIds_withoutDomainsOrLimitOpensNothing_data()
    {
        QTest::addColumn<QStringList>("domains");
        QTest::addColumn<int>("limit");
        QTest::newRow("no domains") << QStringList{} << 5;
        QTest::newRow("limit 0") << QStringList{"light"} << 0;
        QTest::newRow("limit -1") << QStringList{"light"} << -1;
    }
    void GetRandomEntityIds_withoutDomainsOrLimitOpensNothing()
    {
        QFETCH(QStringList, domains);
        QFETCH(int, limit);
        QCOMPARE(m_store.GetRandomEntityIds(domains, limit), QStringList{});
        // No file in the fresh folder proves that the method returned before opening the database.
        QVERIFY(!QFile::exists(EntityStore::DatabasePath()));
    }

    void GetRandomEntityIds_givesWhatThereIsWhenFewer()
    {
        m_store.UpsertEntities({Record("light.a"), Record("sensor.b"), Record("switch.c")});
        QStringList ids = m_store.GetRandomEntityIds({"light", "sensor"}, 3);
        // The ids come in random order, so they are sorted before the comparison. The limit is 3
        // but two rows match, because switch.c lies outside the requested domains.
        ids.sort();
        QCOMPARE(ids, (QStringList{"light.a", "sensor.b"}));
    }

    void GetRandomEntityIds_givesAtMostLimitDistinctIds()
    {
        QList<EntityRecord> records;
        // Odd numbers become lights, which gives 10 lights and 10 switches. A limit of 4 therefore
        // has to cut the result, and the set below shows that no id was drawn twice.
        for (int i = 0; i < 20; ++i)
            records.append(Record(QString(i % 2 ? "light.l%1" : "switch.s%1").arg(i)));
        m_store.UpsertEntities(records);
        const QStringList ids = m_store.GetRandomEntityIds({"light"}, 4);
        QCOMPARE(ids.size(), 4);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
        for (const QString& id : ids)
            QVERIFY(id.startsWith("light."));
    }

    void CountByDomain_comparesExactly()
    {
        m_store.UpsertEntities({Record("light.a"), Record("light.b"), Record("sensor.c")});
        QCOMPARE(m_store.CountByDomain("light"), 2);
        QCOMPARE(m_store.CountByDomain("Light"), 0);
        QCOMPARE(m_store.CountByDomain("sensor"), 1);
        QCOMPARE(m_store.CountAll(), 3);
    }

    // The sort key is the friendly name, or the id when the name is null. An empty name counts as
    // a name and sorts first. Ignoring case puts "alpha" before "Beta", which a byte comparison
    // would reverse.
    void ListEntities_sortsByDisplayNameIgnoringCase()
    {
        m_store.UpsertEntities({Record("light.z", "Beta"), Record("light.y", "alpha"), Record("sensor.abc"),
                               Record("light.x", "sensor.abc"), Record("switch.q", "")});
        const QList<EntityRecord> list = m_store.ListEntities();
        // light.x is named "sensor.abc" and so ties with the unnamed entity of that id. light.x
        // must come first although it was inserted later, so insertion order does not decide.
        QCOMPARE(IdsOf(list), (QStringList{"switch.q", "light.y", "light.z", "light.x", "sensor.abc"}));
        QCOMPARE(list[0].FriendlyName, QString(""));
        QCOMPARE(list[4].FriendlyName, std::nullopt);
        QCOMPARE(list[1].State, QString("on"));
        QCOMPARE(list[1].Domain, QString("light"));
        // Record() set both of these fields, but the list leaves them null. Code that needs the
        // attributes or the sync time has to use GetEntity().
        QCOMPARE(list[1].AttributesJson, std::nullopt);
        QCOMPARE(list[1].SyncedAt, std::nullopt);
    }

    void DeleteAll_emptiesTheTableAndKeepsIt()
    {
        m_store.UpsertEntities({Record("light.a"), Record("light.b")});
        m_store.DeleteAll();
        QCOMPARE(m_store.CountAll(), 0);
        // The upsert shows that the rows were deleted but the table is still usable.
        m_store.UpsertEntity(Record("light.c"));
        QCOMPARE(m_store.CountAll(), 1);
    }

    void readersGoOnWhileAWriteIsOpen()
    {
        m_store.UpsertEntity(Record("light.a"));
        SqliteConnection writer = m_store.Open();
        // The transaction is never committed here. It is declared after the connection, so it ends
        // first, while the connection is still open.
        SqliteTransaction transaction(writer);
        writer.Execute("INSERT INTO entities(entity_id) VALUES('light.b')");
        // The count opens a second connection while the write is pending. It must neither wait nor
        // fail, and it sees the last committed state: one row, without light.b.
        QCOMPARE(m_store.CountAll(), 1);
        QCOMPARE(m_store.GetEntity("light.a")->EntityId, QString("light.a"));
    }
};

QTEST_GUILESS_MAIN(TestEntityStore)
#include "TestEntityStore.moc"
