/*
 * Picks the config and data folders from the platform's standard locations or from one root shared
 * by the whole process, and creates the chosen folder before returning its path. A folder that
 * cannot be created raises UserError.
 */
#include "AppPaths.h"

#include "UserError.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString& Root()
{
    static QString root;
    return root;
}

QString Existing(const QString& folder)
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw UserError(QStringLiteral("Could not create the folder %1.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

}

QString AppPaths::ConfigFolder()
{
    return Existing(Root().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                     : Root() + QStringLiteral("/config"));
}

QString AppPaths::DataFolder()
{
    return Existing(Root().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                     : Root() + QStringLiteral("/data"));
}

void AppPaths::SetRoot(const QString& root)
{
    Root() = root;
}
