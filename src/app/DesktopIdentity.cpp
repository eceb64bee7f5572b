/*
 * Adds the icon's file from each compiled-in size folder to one QIcon, and has Apply hand Qt the
 * app id and that icon for its windows.
 */
#include "DesktopIdentity.h"

#include <QDirIterator>
#include <QGuiApplication>

namespace DesktopIdentity {

QString AppId()
{
    return QStringLiteral(BRINDLECAST_APP_ID);
}

QIcon AppIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QStringLiteral("/apps/") + AppId() + QStringLiteral(".png"));
    return icon;
}

void Apply()
{
    QGuiApplication::setDesktopFileName(AppId());
    QGuiApplication::setWindowIcon(AppIcon());
}

}
