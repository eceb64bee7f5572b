#pragma once

#include <QString>

// The one place that decides where the app keeps its files: the settings in the user's config
// folder, the database in the local data folder. Tests point both under a temporary folder.
class AppPaths
{
public:
    // Each returns an existing folder, creating it when it is missing.
    static QString ConfigFolder();
    static QString DataFolder();

    // Puts both folders under root ("root/config", "root/data"); an empty root restores the
    // user's own folders.
    static void SetRoot(const QString& root);
};
