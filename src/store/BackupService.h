#pragma once

#include "BackupData.h"
#include "DashboardStore.h"
#include "EntityStore.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Writes the server settings and every dashboard to a backup file's text, reads such a text back
// and applies it. A restore replaces all dashboards, forgets the saved login and empties the
// entity cache, so the user signs in again afterwards.
class BackupService
{
public:
    BackupService(const EntityStore& entities, const DashboardStore& dashboards);

    // Compact JSON of what is stored now.
    QString BuildExportJson() const;
    // Never fails: false with one of five error texts, or true with the data read. A member of
    // the wrong type counts as absent and gives its default.
    static bool TryParse(const QString& text, std::optional<BackupData>& data, std::optional<QString>& error);
    // Step by step, without a transaction around the steps; nothing when data is null.
    void ApplyImport(const std::optional<BackupData>& data) const;

    static std::optional<QString> GetString(const QJsonObject& object, const QString& name);
    static bool GetBool(const QJsonObject& object, const QString& name);
    static double GetNumber(const QJsonObject& object, const QString& name, double fallback);
    static QJsonValue ToJsonString(const std::optional<QString>& text);

private:
    const EntityStore& m_entities;
    const DashboardStore& m_dashboards;
};
