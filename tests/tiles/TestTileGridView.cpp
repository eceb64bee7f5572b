/*
 * Adds tiles to a grid before its window is shown, while it is on screen and while its parent is
 * hidden, and checks that their widgets are visible. Qt does not show a child by itself when it
 * joins a parent already on screen, so each of these moments needs its own check.
 */
#include "TileCollection.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"

#include <QTest>
#include <QVBoxLayout>

// Tiles are on screen whenever their grid is, however the grid came to hold them.
class TestTileGridView : public QObject
{
    Q_OBJECT

    static TileCollection::Item Tile(const QString& id)
    {
        auto tile = std::make_shared<TileViewModel>();
        tile->SetEntityId(id);
        return tile;
    }

private slots:
    void TilesShowWithTheirGridWhenAndWhereverTheyAreAdded()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new QWidget;
        new QVBoxLayout(view);
        layout->addWidget(view);
        TileCollection tiles({Tile("light.before_show")});
        auto* grid = new TileGridView;
        // The source is set while the grid has no parent, so the first tile's widget exists before
        // the grid joins the window.
        grid->SetItemsSource(&tiles);
        view->layout()->addWidget(grid);
        window.resize(400, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(grid->ContainerAt(0)->isVisible());

        tiles.Append(Tile("light.while_shown"));
        QVERIFY(grid->ContainerAt(1)->isVisible());

        // Hiding the parent, not the grid, leaves the grid with no hide call of its own.
        view->hide();
        tiles.Append(Tile("light.while_hidden"));
        tiles.Replace(0, Tile("light.replaced_while_hidden"));
        view->show();
        // Index 0 was replaced while hidden, 1 was added while shown and 2 while hidden; the
        // message names the one that fails.
        for (int index = 0; index < 3; ++index)
            QVERIFY2(grid->ContainerAt(index)->isVisible(), qPrintable(QString::number(index)));
    }
};

QTEST_MAIN(TestTileGridView)
#include "TestTileGridView.moc"
