#pragma once

#include <QAccessibleWidget>

class TileView;

// What assistive technology sees of a tile: a button named by the tile's title, described by its
// state text, whose press opens the tile's card as a tap does.
class TileAccessible : public QAccessibleWidget
{
public:
    explicit TileAccessible(TileView* tile);

    // Registers the interface for every tile; later calls change nothing.
    static void Install();

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
