/*
 * Runs DashboardStore on a real SQLite file and checks what it stores, repairs and rolls back.
 * init() points AppPaths at a new temporary folder, so each test and each data row starts without
 * a database. Tests write through the store or with raw SQL, then read back through
 * LoadDashboards(), which repairs values, or through Scalar() and Texts(), which show the columns
 * as stored. The failure tests plant triggers that abort with the text "refused" and expect the
 * old dashboards to be intact afterwards.
 */
#include "AppPaths.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "UserError.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Fields not set here keep the defaults of DashboardTile, so comparing such a tile with a loaded
// one also checks what the store fills in for unset columns.
DashboardTile Tile(const QString& entityId, int size = 1)
{
    DashboardTile tile;
    tile.EntityId = entityId;
    tile.Size = size;
    return tile;
}

// The position given here is an input that ReplaceAll() is expected to override: boards passed
// with positions 5 and 2 are loaded with 0 and 1, in list order.
Dashboard Board(std::optional<QString> name, QList<DashboardTile> tiles = {}, int columns = 2, int position = 0)
{
    Dashboard dashboard;
    dashboard.IconGlyph = QString(QChar(0xE10F));
    dashboard.Name = std::move(name);
    dashboard.Columns = columns;
    dashboard.Position = position;
    dashboard.Tiles = std::move(tiles);
    return dashboard;
}

QStringList EntityIdsOf(const Dashboard& dashboard)
{
    QStringList ids;
    for (const DashboardTile& tile : dashboard.Tiles)
        ids.append(tile.EntityId);
    return ids;
}

}

class TestDashboardStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    // One store object serves all tests while the root folder changes under it. That works as long
    // as it looks up the database path on each open and keeps no connection of its own.
    DashboardStore m_store;

    // Opening through the store also creates the tables, so raw statements work even on a new
    // file. The connection closes on return, before the test goes on.
    void Sql(const QString& statements)
    {
        SqliteConnection connection = m_store.Open();
        connection.Execute(statements);
    }

    // Meant for queries that give one row, such as a COUNT(*). An SQL NULL comes back as nullopt,
    // not as 0.
    std::optional<qint64> Scalar(const QString& query)
    {
        SqliteConnection connection = m_store.Open();
        SqliteStatement statement = connection.Prepare(query);
        statement.Next();
        return statement.Int64(0);
    }

    // Integer columns are read as text too, so a stored size of -1 appears as "-1". NULL gets a
    // marker of its own to keep it apart from an empty text.
    QStringList Texts(const QString& query)
    {
        SqliteConnection connection = m_store.Open();
        SqliteStatement statement = connection.Prepare(query);
        QStringList texts;
        while (statement.Next())
            texts.append(statement.Text(0).value_or("<null>"));
        return texts;
    }

    // RAISE(ABORT) undoes just the failing statement and leaves an open transaction open. Rows
    // written earlier in the same operation therefore disappear only if the store itself rolls
    // back. The id is pasted into the SQL, so it must not contain a quote.
    void RefuseTileInsertsOf(const QString& entityId)
    {
        Sql(QString("CREATE TRIGGER refuse BEFORE INSERT ON dashboard_tiles WHEN NEW.entity_id = '%1' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(entityId));
    }

    template <typename Action>
    void ExpectRefused(Action action)
    {
        try {
            action();
            QFAIL("no failure");
        } catch (const UserError& failure) {
            // Comparing the exact trigger text makes the test fail when the action breaks for some
            // other reason, such as a syntax error.
            QCOMPARE(MessageOf(failure), QString("refused"));
        }
    }

private slots:
    void init()
    {
        // Assigning the new folder deletes the previous one together with its database file.
        m_root = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(m_root->path());
    }
    void cleanup() { AppPaths::SetRoot({}); }

    void newFileOpensQuietlyAndLoadsNothing()
    {
        QVERIFY(m_store.LoadDashboards().isEmpty());  // the seven migrations fail unreported
        m_store.Open();
        // The old schema had 3 tile columns and 3 dashboard columns. Five added to the first and
        // two to the second make 8 and 5, which accounts for the seven migrations. The extra
        // Open() before this shows that running them again on an existing file does no harm.
        QCOMPARE(Scalar("SELECT COUNT(*) FROM pragma_table_info('dashboard_tiles')"), 8);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM pragma_table_info('dashboards')"), 5);
    }

    // Both stores create their tables in the same file, so opening one must leave the rows of the
    // other alone.
    void sharesTheFileWithTheEntityCache()
    {
        EntityStore entities;
        EntityRecord record;
        record.EntityId = QString("light.a");
        entities.UpsertEntity(record);
        m_store.CreateDashboard(QString("g"), QString("n"), {"light.a"});
        QCOMPARE(entities.CountAll(), 1);
        QCOMPARE(m_store.LoadDashboards().size(), 1);
    }

    void oldSchemaFileIsMigratedAndLoadsWithDefaults()
    {
        {
            // A bare SqliteConnection does not create folders, so the data folder has to exist
            // first. The inner block closes this connection before the store opens the file.
            QDir().mkpath(m_root->path() + "/data");
            SqliteConnection old(EntityStore::DatabasePath());
            // Rows are inserted against their positions: A gets id 1 but position 1, and its
            // second tile comes before its first. Loading in insertion order would fail the checks
            // below.
            old.Execute("CREATE TABLE dashboards (id INTEGER PRIMARY KEY AUTOINCREMENT, icon_glyph TEXT, position INTEGER);"
                        "CREATE TABLE dashboard_tiles (dashboard_id INTEGER, position INTEGER, entity_id TEXT);"
                        "INSERT INTO dashboards(icon_glyph, position) VALUES('A', 1), ('B', 0);"
                        "INSERT INTO dashboard_tiles VALUES(1, 1, 'light.second'), (1, 0, 'light.first');");
        }
        const QList<Dashboard> dashboards = m_store.LoadDashboards();
        QCOMPARE(dashboards.size(), 2);
        QCOMPARE(dashboards[0].IconGlyph, QString("B"));
        QCOMPARE(dashboards[1].IconGlyph, QString("A"));
        // A migrated row holds NULL in the added columns. The name stays null, while columns and
        // size are read as their defaults 2 and 1.
        QCOMPARE(dashboards[1].Name, std::nullopt);
        QCOMPARE(dashboards[1].Columns, 2);
        QCOMPARE(EntityIdsOf(dashboards[1]), (QStringList{"light.first", "light.second"}));
        const DashboardTile& tile = dashboards[1].Tiles[0];
        QCOMPARE(tile.Size, 1);
        QCOMPARE(tile.Animate, false);
        QCOMPARE(tile.CustomName, std::nullopt);
        QCOMPARE(tile.CustomIcon, std::nullopt);
        QCOMPARE(tile.IconColors, std::nullopt);
        m_store.SetName(dashboards[1].Id, QString("Renamed"));  // the added columns are writable
        QCOMPARE(m_store.LoadDashboards()[1].Name, QString("Renamed"));
    }

    // On read, columns outside 1 to 3 become 2 and sizes outside 0 to 2 become 1, NULL included.
    // These are defaults, not the nearest limit. Any animate value other than 0 and NULL counts as
    // true.
    void storedValuesOutOfRangeAreRepairedOnRead_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("animate");
        QTest::addColumn<int>("loadedColumns");
        QTest::addColumn<int>("loadedSize");
        QTest::addColumn<bool>("loadedAnimate");
        QTest::newRow("nulls") << "NULL" << "NULL" << "NULL" << 2 << 1 << false;
        QTest::newRow("low") << "0" << "-1" << "0" << 2 << 1 << false;
        QTest::newRow("high") << "4" << "3" << "2" << 2 << 1 << true;
        // These values catch a cut to 32 bits before the range check: 4294967297 would turn into 1
        // and 4294967296 into 0, both in range. The expected 2 and 1 show that the full value was
        // judged.
        QTest::newRow("huge") << "4294967297" << "4294967296" << "1" << 2 << 1 << true;
        QTest::newRow("in range") << "3" << "2" << "1" << 3 << 2 << true;
        QTest::newRow("lowest") << "1" << "0" << "1" << 1 << 0 << true;
    }
    void storedValuesOutOfRangeAreRepairedOnRead()
    {
        QFETCH(QString, columns);
        QFETCH(QString, size);
        QFETCH(QString, animate);
        m_store.Open();
        // The tile can name dashboard 1 directly because the first AUTOINCREMENT id in a new file
        // is 1. The NULL position must load as 0.
        Sql(QString("INSERT INTO dashboards(icon_glyph, name, position, columns) VALUES('g', 'n', NULL, %1);"
                    "INSERT INTO dashboard_tiles(dashboard_id, position, entity_id, size, animate) VALUES(1, 0, 'light.a', %2, %3);")
                .arg(columns, size, animate));
        const Dashboard dashboard = m_store.LoadDashboards().value(0);
        QTEST(dashboard.Columns, "loadedColumns");
        QCOMPARE(dashboard.Position, 0);
        QTEST(dashboard.Tiles.value(0).Size, "loadedSize");
        QTEST(dashboard.Tiles.value(0).Animate, "loadedAnimate");
    }

    void CreateDashboard_takesTheNextPosition()
    {
        const Dashboard first = m_store.CreateDashboard(QString("g"), QString("First"), {});
        QCOMPARE(first.Position, 0);
        const Dashboard second = m_store.CreateDashboard(QString("g"), QString("Second"), {});
        QCOMPARE(second.Position, 1);
        // Leaves a gap, so that the highest position plus one (6) differs from the number of
        // dashboards (2).
        Sql(QString("UPDATE dashboards SET position = 5 WHERE id = %1").arg(second.Id));
        const Dashboard third = m_store.CreateDashboard(QString("g"), QString("Third"), {});
        QCOMPARE(third.Position, 6);
        QVERIFY(third.Id > first.Id);
    }

    // The returned object repeats the nulls it was given, while the rows hold a default glyph and
    // an empty name. A caller that needs the stored values has to load them again.
    void CreateDashboard_storesTheDefaultsForNullsAndReturnsWhatWasPassed()
    {
        const Dashboard created = m_store.CreateDashboard(std::nullopt, std::nullopt, {"light.a", "sensor.b"});
        QCOMPARE(created.IconGlyph, std::nullopt);
        QCOMPARE(created.Name, std::nullopt);
        QCOMPARE(created.Columns, 2);
        QCOMPARE(created.Tiles, (QList<DashboardTile>{Tile("light.a"), Tile("sensor.b")}));
        const Dashboard loaded = m_store.LoadDashboards().value(0);
        QCOMPARE(loaded.Id, created.Id);
        QCOMPARE(loaded.IconGlyph, QString(QChar(0xE80F)));
        QCOMPARE(loaded.Name, QString(""));
        QCOMPARE(loaded.Tiles, created.Tiles);
        // Size and animate are left NULL in the table for new tiles; the 1 and false seen above
        // are filled in on read.
        QCOMPARE(Scalar("SELECT COUNT(*) FROM dashboard_tiles WHERE size IS NULL AND animate IS NULL"), 2);
    }

    void idsAreNeverReused()
    {
        const Dashboard first = m_store.CreateDashboard(QString("g"), QString("n"), {});
        m_store.DeleteDashboard(first.Id);
        // The deleted dashboard had the highest id. A plain INTEGER PRIMARY KEY would hand out the
        // same number again, and AUTOINCREMENT is what prevents it.
        QVERIFY(m_store.CreateDashboard(QString("g"), QString("n"), {}).Id > first.Id);
    }

    void DeleteDashboard_removesItAndItsTilesOnly()
    {
        const Dashboard keep = m_store.CreateDashboard(QString("g"), QString("keep"), {"light.a"});
        const Dashboard gone = m_store.CreateDashboard(QString("g"), QString("gone"), {"light.b", "light.c"});
        m_store.DeleteDashboard(gone.Id);
        // Deleting an unknown id is not an error and must touch nothing.
        m_store.DeleteDashboard(9999);
        const QList<Dashboard> left = m_store.LoadDashboards();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].Name, QString("keep"));
        // Counts over the whole table, so tiles left behind by the deleted dashboard would show up
        // here although LoadDashboards() would not list them.
        QCOMPARE(Scalar("SELECT COUNT(*) FROM dashboard_tiles"), 1);
    }

    // Positions follow the list order and not the Position fields. Columns are clamped to the
    // nearest limit here, 0 to 1 and 4 to 3, unlike the read path, which would turn both into 2.
    void ReplaceAll_renumbersClampsAndSkipsTilesWithoutEntity()
    {
        m_store.CreateDashboard(QString("g"), QString("old"), {"light.old"});
        m_store.ReplaceAll({Board(QString("five"), {Tile("light.a", -1), Tile(""), Tile("light.b", 3), Tile("light.c", 2)}, 0, 5),
                           Board(std::nullopt, {}, 4, 2)});
        const QList<Dashboard> loaded = m_store.LoadDashboards();
        QCOMPARE(loaded.size(), 2);
        QCOMPARE(loaded[0].Name, QString("five"));
        QCOMPARE(loaded[0].Position, 0);
        QCOMPARE(loaded[0].Columns, 1);
        QCOMPARE(loaded[1].Name, QString(""));
        QCOMPARE(loaded[1].Position, 1);
        QCOMPARE(loaded[1].Columns, 3);
        QCOMPARE(EntityIdsOf(loaded[0]), (QStringList{"light.a", "light.b", "light.c"}));
    }

    void ReplaceAll_storesPositionsAndSizesAsRepaired()
    {
        m_store.ReplaceAll({Board(QString("b"), {Tile("light.a", -1), Tile(""), Tile("light.b", 3), Tile("light.c", 0)})});
        // Read raw, because LoadDashboards() would repair the sizes and hide what was written.
        // Positions run 0, 1, 2 with no gap for the skipped tile; sizes -1 and 3 are stored as 1,
        // and 0 is valid and stays.
        QCOMPARE(Texts("SELECT position || ':' || size FROM dashboard_tiles ORDER BY position"),
                 (QStringList{"0:1", "1:1", "2:0"}));
    }

    void tileTextsKeepNullAndEmptyApart()
    {
        DashboardTile tile = Tile("climate.hall", 2);
        tile.CustomName = QString("");
        tile.CustomIcon = std::nullopt;
        tile.IconColors = QString("heat=#FFFF0000;cool=#FF0000FF");
        tile.Animate = true;
        DashboardTile other = Tile("light.a", 0);
        other.CustomName = std::nullopt;
        other.CustomIcon = QString("");
        other.IconColors = QString();  // a null QString held is the empty text
        const Dashboard created = m_store.CreateDashboard(QString("g"), QString("n"), {});
        m_store.SaveTiles(created.Id, {tile, other});
        QCOMPARE(m_store.LoadDashboards()[0].Tiles, (QList<DashboardTile>{tile, other}));
        QCOMPARE(m_store.LoadDashboards()[0].Tiles[1].IconColors.has_value(), true);
        // Writing back what was just loaded must lose nothing. The argument is read completely
        // before ReplaceAll() starts to delete.
        m_store.ReplaceAll(m_store.LoadDashboards());
        QCOMPARE(m_store.LoadDashboards()[0].Tiles, (QList<DashboardTile>{tile, other}));
    }

    // SaveTiles() is more literal than ReplaceAll(): sizes -1 and 3 reach the table unchanged, and
    // a tile without an entity id is kept. The id is stored as an empty text, since a comparison
    // with '' would not match NULL.
    void SaveTiles_keepsSizesAsGivenAndStoresANullIdAsEmpty()
    {
        const Dashboard created = m_store.CreateDashboard(QString("g"), QString("n"), {"light.old"});
        const Dashboard other = m_store.CreateDashboard(QString("g"), QString("other"), {"light.other"});
        m_store.SaveTiles(created.Id, {Tile("light.a", -1), Tile(QString()), Tile("light.b", 3)});
        QCOMPARE(Scalar(QString("SELECT COUNT(*) FROM dashboard_tiles WHERE dashboard_id = %1 AND entity_id = ''")
                            .arg(created.Id)),
                 1);
        QCOMPARE(Texts(QString("SELECT size FROM dashboard_tiles WHERE dashboard_id = %1 ORDER BY position").arg(created.Id)),
                 (QStringList{"-1", "1", "3"}));
        const QList<Dashboard> loaded = m_store.LoadDashboards();
        QCOMPARE(EntityIdsOf(loaded[0]), (QStringList{"light.a", "", "light.b"}));
        QCOMPARE(loaded[0].Tiles[0].Size, 1);  // repaired on read only
        // The tiles of the other dashboard must survive, so the old rows have to be deleted by
        // dashboard id.
        QCOMPARE(EntityIdsOf(loaded[1]), QStringList{"light.other"});
    }

    void SetColumnsClampsAndSetNameStoresNullAsEmpty_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 3;
    }
    void SetColumnsClampsAndSetNameStoresNullAsEmpty()
    {
        QFETCH(int, columns);
        QFETCH(int, stored);
        const Dashboard created = m_store.CreateDashboard(QString("g"), QString("n"), {});
        m_store.SetColumns(created.Id, columns);
        m_store.SetName(created.Id, std::nullopt);
        // Reads the column itself. If 0 or 4 had been stored unclamped, LoadDashboards() would
        // show 2 and conceal it.
        QCOMPARE(Scalar("SELECT columns FROM dashboards"), stored);
        QCOMPARE(m_store.LoadDashboards()[0].Name, QString(""));
    }

    void tilesWithEqualPositionsLoadInDatabaseOrder()
    {
        m_store.Open();
        Sql("INSERT INTO dashboards(icon_glyph, name, position, columns) VALUES('g', 'n', 0, 2);"
            "INSERT INTO dashboard_tiles(dashboard_id, position, entity_id) VALUES(1, 0, 'light.x'), (1, 0, 'light.y');");
        // SQL promises no order among equal positions, so the test checks the number of tiles and
        // not their sequence.
        QCOMPARE(m_store.LoadDashboards()[0].Tiles.size(), 2);
    }

    // The numbers select the cases of the switch in the test below, so both have to change
    // together.
    void writesThatFailHalfWayChangeNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("CreateDashboard") << 0;
        QTest::newRow("ReplaceAll") << 1;
        QTest::newRow("SaveTiles") << 2;
        QTest::newRow("DeleteDashboard") << 3;
    }
    void writesThatFailHalfWayChangeNothing()
    {
        QFETCH(int, operation);
        const Dashboard existing = m_store.CreateDashboard(QString("g"), QString("Living"), {"light.a", "light.b"});
        // Three columns differ from the default 2, so a dashboard rebuilt from defaults would not
        // equal the saved state.
        m_store.SetColumns(existing.Id, 3);
        const QList<Dashboard> before = m_store.LoadDashboards();
        RefuseTileInsertsOf("light.bad");
        // Blocks the removal of dashboard rows, which makes ReplaceAll() and DeleteDashboard()
        // fail, while tile rows can still be deleted. Any tiles removed before the refusal have to
        // come back.
        Sql("CREATE TRIGGER refuse_delete BEFORE DELETE ON dashboards BEGIN SELECT RAISE(ABORT, 'refused'); END");
        switch (operation) {
        case 0:
            // The refused tile is last, so the new dashboard and light.c are already written when
            // the failure comes.
            ExpectRefused([&] { m_store.CreateDashboard(QString("g"), QString("New"), {"light.c", "light.bad"}); });
            break;
        case 1:
            // The tiles are deleted first, then the dashboards refuse.
            ExpectRefused([&] { m_store.ReplaceAll({Board(QString("Other"), {Tile("light.c")})}); });
            break;
        case 2:
            ExpectRefused([&] { m_store.SaveTiles(existing.Id, {Tile("light.c"), Tile("light.bad")}); });
            break;
        case 3:
            ExpectRefused([&] { m_store.DeleteDashboard(existing.Id); });
            break;
        }
        QCOMPARE(m_store.LoadDashboards(), before);
    }

    // Here deleting the old rows succeeds and the failure comes with the second new board. The
    // rollback must bring back the old dashboard and discard board A, which was already inserted.
    void ReplaceAll_failingOnATileKeepsTheOldDashboards()
    {
        const Dashboard existing = m_store.CreateDashboard(QString("g"), QString("Living"), {"light.a"});
        RefuseTileInsertsOf("light.bad");
        ExpectRefused([&] { m_store.ReplaceAll({Board(QString("A"), {Tile("light.c")}), Board(QString("B"), {Tile("light.bad")})}); });
        const QList<Dashboard> loaded = m_store.LoadDashboards();
        QCOMPARE(loaded.size(), 1);
        // The same id shows that the old row was restored; a row inserted again would carry a new
        // one.
        QCOMPARE(loaded[0].Id, existing.Id);
        QCOMPARE(EntityIdsOf(loaded[0]), QStringList{"light.a"});
    }
};

QTEST_GUILESS_MAIN(TestDashboardStore)
#include "TestDashboardStore.moc"
