/*
 * Keeps dashboards and their tiles in SQLite, turning rows into Dashboard objects and back. Each
 * public operation starts with Open(), which prepares the schema before any query names a column.
 * Loading reads all dashboards first and then fills in their tiles with one reused query.
 * Multi-row writes hold a SqliteTransaction declared after the connection, so an exception rolls
 * back while the connection is still open. Statements are likewise declared after the connection,
 * since SQLite refuses to close one that still has unfinalized statements.
 */
#include "DashboardStore.h"

#include "EntityStore.h"

// Used when a row is written with a null glyph. LoadDashboards does not apply it, so a NULL
// already in the table is loaded as null.
const QString DashboardStore::DefaultGlyph = QString(QChar(0xE80F));

namespace {

// The id is read in the same command as the insert because last_insert_rowid() belongs to the
// connection and changes with its next insert, such as that of a tile.
const QString InsertDashboard = QStringLiteral(
    "INSERT INTO dashboards(icon_glyph, name, position, columns) VALUES(@g, @n, @p, @c); SELECT last_insert_rowid();");

// Moves a value to the nearest limit: 0 becomes 1 and 7 becomes 3. Reading differs, as
// LoadDashboards turns an out-of-range value into 2.
qint32 ClampColumns(qint32 columns)
{
    return qBound(1, columns, 3);
}

// Inserts one dashboard row and gives its new id.
qint64 InsertDashboardRow(SqliteConnection& connection, const std::optional<QString>& glyph,
                          const std::optional<QString>& name, qint32 position, qint32 columns)
{
    SqliteStatement insert = connection.Prepare(InsertDashboard);
    // Only null is replaced; an empty glyph is stored as empty text.
    insert.BindText("@g", glyph.value_or(DashboardStore::DefaultGlyph));
    // A null name is stored as '', so it comes back from LoadDashboards as empty text rather than
    // null.
    insert.BindText("@n", name.value_or(QStringLiteral("")));
    insert.BindInt32("@p", position);
    insert.BindInt32("@c", columns);
    // Next() runs the INSERT to its end and then steps the SELECT to its single row. Run() would
    // insert as well but discard the row with the id.
    insert.Next();
    return insert.Int64(0).value_or(0);
}

}

SqliteConnection DashboardStore::Open() const
{
    SqliteConnection connection(EntityStore::DatabasePath());
    // The journal mode cannot be switched to WAL inside a transaction, so this has to run before a
    // caller begins one.
    EntityStore::Execute(connection, QStringLiteral("PRAGMA journal_mode=WAL"));
    // AUTOINCREMENT keeps SQLite from reusing the id of a deleted dashboard, so an old id does not
    // come to mean a newer one. IF NOT EXISTS leaves an existing table's columns alone, which is
    // why the ALTER statements follow.
    EntityStore::Execute(connection, QStringLiteral("CREATE TABLE IF NOT EXISTS dashboards ("
                                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, icon_glyph TEXT, name TEXT, "
                                                    "position INTEGER, columns INTEGER)"));
    EntityStore::Execute(connection, QStringLiteral("CREATE TABLE IF NOT EXISTS dashboard_tiles ("
                                                    "dashboard_id INTEGER, position INTEGER, entity_id TEXT, "
                                                    "custom_name TEXT, custom_icon TEXT, size INTEGER, animate INTEGER, "
                                                    "icon_colors TEXT)"));
    // Files from earlier versions lack some columns; on a current file each of these fails.
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboards ADD COLUMN name TEXT"));
    // Rows that existed before a column was added hold NULL in it. LoadDashboards maps that to a
    // default: 2 columns, Medium size, no animation.
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboards ADD COLUMN columns INTEGER"));
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboard_tiles ADD COLUMN custom_name TEXT"));
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboard_tiles ADD COLUMN custom_icon TEXT"));
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboard_tiles ADD COLUMN size INTEGER"));
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboard_tiles ADD COLUMN animate INTEGER"));
    TryExecute(connection, QStringLiteral("ALTER TABLE dashboard_tiles ADD COLUMN icon_colors TEXT"));
    return connection;
}

// SQLite has no "ADD COLUMN IF NOT EXISTS", so the attempt itself is the test for the column.
void DashboardStore::TryExecute(SqliteConnection& connection, const QString& statement)
{
    try {
        connection.Execute(statement);
    } catch (const std::exception&) {
        // The column exists already: the file is up to date in this respect.
    }
}

// Takes the transaction instead of the connection so that a caller must have begun one. After
// Commit() the statement would run and commit on its own.
void DashboardStore::ExecuteInTransaction(SqliteTransaction& transaction, const QString& statement)
{
    EntityStore::Execute(transaction.Connection(), statement);
}

QList<Dashboard> DashboardStore::LoadDashboards() const
{
    SqliteConnection connection = Open();
    QList<Dashboard> dashboards;
    {
        // The id breaks ties between equal positions, which keeps the order stable from load to
        // load.
        SqliteStatement query = connection.Prepare(
            QStringLiteral("SELECT id, icon_glyph, name, position, columns FROM dashboards ORDER BY position, id"));
        while (query.Next()) {
            Dashboard dashboard;
            dashboard.Id = query.Int64(0).value_or(0);
            dashboard.IconGlyph = query.Text(1);
            dashboard.Name = query.Text(2);
            dashboard.Position = query.Int32(3).value_or(0);
            // NULL is read as 0, which falls outside 1 to 3 and so becomes 2, as does a stored 7.
            const qint32 columns = query.Int32(4).value_or(0);
            dashboard.Columns = columns >= 1 && columns <= 3 ? columns : 2;
            dashboards.append(dashboard);
        }
    }
    SqliteStatement tiles = connection.Prepare(QStringLiteral(
        "SELECT entity_id, custom_name, custom_icon, size, animate, icon_colors FROM dashboard_tiles "
        "WHERE dashboard_id = @id ORDER BY position"));
    for (Dashboard& dashboard : dashboards) {
        // Binding also rewinds the query, so the same prepared statement starts afresh for each
        // dashboard.
        tiles.BindInt64("@id", dashboard.Id);
        while (tiles.Next()) {
            DashboardTile tile;
            tile.EntityId = tiles.Text(0).value_or(QString());
            tile.CustomName = tiles.Text(1);
            tile.CustomIcon = tiles.Text(2);
            // NULL must not be read as 0, because 0 is Small. With -1 it fails the range check and
            // becomes Medium, as does a stored 5.
            const qint32 size = tiles.Int32(3).value_or(-1);
            tile.Size = size >= 0 && size <= 2 ? size : int(TileSize::Medium);
            tile.Animate = tiles.Int64(4).value_or(0) != 0;
            tile.IconColors = tiles.Text(5);
            dashboard.Tiles.append(tile);
        }
    }
    return dashboards;
}

Dashboard DashboardStore::CreateDashboard(const std::optional<QString>& glyph, const std::optional<QString>& name,
                                          const QStringList& entityIds) const
{
    SqliteConnection connection = Open();
    SqliteTransaction transaction(connection);
    Dashboard dashboard;
    {
        // MAX gives NULL on an empty table, so the first dashboard gets -1 + 1 = 0. With positions
        // 0, 1 and 4 the next is 5; gaps are not filled.
        SqliteStatement next = connection.Prepare(QStringLiteral("SELECT IFNULL(MAX(position), -1) + 1 FROM dashboards"));
        next.Next();
        dashboard.Position = next.Int32(0).value_or(0);
    }
    dashboard.Id = InsertDashboardRow(connection, glyph, name, dashboard.Position, 2);
    {
        // The columns left out are NULL and load as the defaults of DashboardTile, so the tiles
        // returned here match those read back later.
        SqliteStatement insert = connection.Prepare(
            QStringLiteral("INSERT INTO dashboard_tiles(dashboard_id, position, entity_id) VALUES(@d, @p, @e)"));
        // Bound once, since the value stays in place while position and entity change. Repeated
        // ids are stored as separate tiles.
        insert.BindInt64("@d", dashboard.Id);
        for (qsizetype i = 0; i < entityIds.size(); ++i) {
            insert.BindInt32("@p", qint32(i));
            insert.BindText("@e", entityIds[i]);
            insert.Run();
            DashboardTile tile;
            tile.EntityId = entityIds[i];
            dashboard.Tiles.append(tile);
        }
    }
    transaction.Commit();
    // The result carries glyph and name as passed, not the substitutes written to the row.
    dashboard.IconGlyph = glyph;
    dashboard.Name = name;
    return dashboard;
}

void DashboardStore::DeleteDashboard(qint64 id) const
{
    SqliteConnection connection = Open();
    SqliteTransaction transaction(connection);
    // The tables have no foreign key, so tiles are deleted explicitly. An unknown id deletes
    // nothing and raises no error; the positions of the remaining dashboards are not renumbered.
    for (const QString& text : {QStringLiteral("DELETE FROM dashboard_tiles WHERE dashboard_id = @id"),
                                QStringLiteral("DELETE FROM dashboards WHERE id = @id")}) {
        SqliteStatement deletion = connection.Prepare(text);
        deletion.BindInt64("@id", id);
        deletion.Run();
    }
    transaction.Commit();
}

void DashboardStore::ReplaceAll(const QList<Dashboard>& dashboards) const
{
    SqliteConnection connection = Open();
    SqliteTransaction transaction(connection);
    // Both deletes share the transaction with the inserts below, so a failed insert brings the old
    // dashboards back.
    ExecuteInTransaction(transaction, QStringLiteral("DELETE FROM dashboard_tiles"));
    ExecuteInTransaction(transaction, QStringLiteral("DELETE FROM dashboards"));
    {
        SqliteStatement insert = connection.Prepare(QStringLiteral(
            "INSERT INTO dashboard_tiles(dashboard_id, position, entity_id, custom_name, custom_icon, size, animate, "
            "icon_colors) VALUES(@d, @p, @e, @cn, @ci, @s, @a, @icc)"));
        for (qsizetype i = 0; i < dashboards.size(); ++i) {
            const Dashboard& dashboard = dashboards[i];
            // Id and Position of the passed dashboard are ignored: the list index gives the
            // position and SQLite the id. Callers must reload to learn the new ids.
            const qint64 id = InsertDashboardRow(connection, dashboard.IconGlyph, dashboard.Name, qint32(i),
                                                 ClampColumns(dashboard.Columns));
            insert.BindInt64("@d", id);
            // Counts only the tiles that are stored: ids "a", "" and "b" give "a" position 0 and
            // "b" position 1, without a gap.
            qint32 position = 0;
            for (const DashboardTile& tile : dashboard.Tiles) {
                if (tile.EntityId.isEmpty())
                    continue;
                insert.BindInt32("@p", position++);
                insert.BindText("@e", tile.EntityId);
                insert.BindText("@cn", tile.CustomName);
                insert.BindText("@ci", tile.CustomIcon);
                // An unknown size is replaced before it is stored, whereas SaveTiles leaves that
                // to LoadDashboards.
                insert.BindInt32("@s", tile.Size >= 0 && tile.Size <= 2 ? tile.Size : int(TileSize::Medium));
                insert.BindInt32("@a", tile.Animate ? 1 : 0);
                insert.BindText("@icc", tile.IconColors);
                insert.Run();
            }
        }
    }
    transaction.Commit();
}

// A single UPDATE is atomic by itself, so no transaction is needed. An id without a row changes
// nothing and raises no error.
void DashboardStore::SetColumns(qint64 id, qint32 columns) const
{
    SqliteConnection connection = Open();
    SqliteStatement update = connection.Prepare(QStringLiteral("UPDATE dashboards SET columns = @c WHERE id = @id"));
    update.BindInt32("@c", ClampColumns(columns));
    update.BindInt64("@id", id);
    update.Run();
}

void DashboardStore::SetName(qint64 id, const std::optional<QString>& name) const
{
    SqliteConnection connection = Open();
    SqliteStatement update = connection.Prepare(QStringLiteral("UPDATE dashboards SET name = @n WHERE id = @id"));
    // Clearing a name stores '', the same form InsertDashboardRow uses.
    update.BindText("@n", name.value_or(QStringLiteral("")));
    update.BindInt64("@id", id);
    update.Run();
}

// An empty list simply removes the dashboard's tiles. Deletion and inserts commit together, so a
// failure keeps the previous layout.
void DashboardStore::SaveTiles(qint64 id, const QList<DashboardTile>& tiles) const
{
    SqliteConnection connection = Open();
    SqliteTransaction transaction(connection);
    {
        SqliteStatement deletion = connection.Prepare(QStringLiteral("DELETE FROM dashboard_tiles WHERE dashboard_id = @id"));
        deletion.BindInt64("@id", id);
        deletion.Run();
        SqliteStatement insert = connection.Prepare(QStringLiteral(
            "INSERT INTO dashboard_tiles(dashboard_id, position, entity_id, custom_name, custom_icon, size, animate, "
            "icon_colors) VALUES(@d, @p, @e, @n, @i, @s, @a, @ic)"));
        insert.BindInt64("@d", id);
        // Tiles with an empty id are kept here, so every position equals the list index.
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            const DashboardTile& tile = tiles[i];
            insert.BindInt32("@p", qint32(i));
            insert.BindText("@e", tile.EntityId);  // bound as text, so a null id is stored as ''
            insert.BindText("@n", tile.CustomName);
            insert.BindText("@i", tile.CustomIcon);
            insert.BindInt32("@s", tile.Size);
            insert.BindInt32("@a", tile.Animate ? 1 : 0);
            insert.BindText("@ic", tile.IconColors);
            insert.Run();
        }
    }
    transaction.Commit();
}
