#pragma once

#include "Dashboard.h"

#include <QList>
#include <QString>
#include <optional>

// The content of a backup file as read: the server settings and the dashboards in file order.
struct BackupData
{
    std::optional<QString> BaseUrl;  // null when the file has none
    bool IgnoreCertificateErrors = false;
    QList<Dashboard> Dashboards;
};
