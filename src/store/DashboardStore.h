#pragma once

#include "Dashboard.h"
#include "DashboardTile.h"
#include "SqliteConnection.h"
#include "SqliteTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The dashboards and their tiles, in two tables of the app's database file. Every open brings an
// older file up to the current columns; values out of range are repaired when read. Each
// operation opens its own connection; those that write several rows are all-or-nothing.
class DashboardStore
{
public:
    // The glyph a dashboard gets when it has none.
    static const QString DefaultGlyph;

    SqliteConnection Open() const;
    // Runs the statement and ignores any failure: used for the migrations only.
    static void TryExecute(SqliteConnection& connection, const QString& statement);
    static void ExecuteInTransaction(SqliteTransaction& transaction, const QString& statement);

    QList<Dashboard> LoadDashboards() const;
    Dashboard CreateDashboard(const std::optional<QString>& glyph, const std::optional<QString>& name,
                              const QStringList& entityIds) const;
    void DeleteDashboard(qint64 id) const;
    // Replaces every dashboard and tile, at positions 0, 1, 2 ... in list order, with new ids.
    void ReplaceAll(const QList<Dashboard>& dashboards) const;
    void SetColumns(qint64 id, qint32 columns) const;
    void SetName(qint64 id, const std::optional<QString>& name) const;
    // Replaces the dashboard's tiles with these, positions in list order, sizes as given.
    void SaveTiles(qint64 id, const QList<DashboardTile>& tiles) const;
};
