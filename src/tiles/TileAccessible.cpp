/*
 * Answers Qt's accessibility factory for tiles and turns the press action into the tile's own
 * Tapped signal, so slots connected to that signal serve a tap and assistive technology alike.
 */
#include "TileAccessible.h"

#include "TileView.h"

TileAccessible::TileAccessible(TileView* tile)
    : QAccessibleWidget(tile, QAccessible::Button)
{
}

void TileAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&TileAccessible::Create);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* TileAccessible::Create(const QString& className, QObject* object)
{
    // Qt offers the factory other objects too; null leaves those to the next factory.
    auto* tile = qobject_cast<TileView*>(object);
    return className == QLatin1String("TileView") && tile ? new TileAccessible(tile) : nullptr;
}

QStringList TileAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TileAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        emit static_cast<TileView*>(widget())->Tapped();
    else
        QAccessibleWidget::doAction(actionName);
}
