#pragma once

#include "Dashboard.h"
#include "TileCollection.h"
#include "TileDragStarting.h"
#include "TileEditButtons.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class MainPage;
class QDragMoveEvent;
class QDropEvent;
class QGridLayout;
class QMimeData;
class QWidget;
class TileGridView;
class TileViewModel;

// Edit mode of the shown dashboard: moving, resizing, adding, deleting and editing its tiles in
// the page's tile collection until Apply stores them all (or Cancel rebuilds them from the saved
// ones), and renaming the dashboard or changing its column count, which are stored at once.
// It works on the page's own fields; the page keeps thin entry points of the same names.
class DashboardEditor
{
public:
    // The format of a tile drag's data; its payload names the page that started the drag.
    static const QString DragFormat;

    explicit DashboardEditor(MainPage& page);

    // The row of edit buttons under the dashboard's title, and the layout picture over the grids.
    QWidget* BuildChrome();
    void BuildLayoutOverlay(QGridLayout* tilesHost);
    // Wires a new grid's tile buttons and drag events to edit mode.
    void ConnectTilesView(TileGridView* view);

    // Runs a handler that may fail part-way into or out of edit mode: the failure is shown on the
    // view's status line, and the chrome, the add tile and the tiles' edit buttons follow
    // `_isEditing` again.
    void RunGuarded(const std::function<void()>& action);

    void DashEditButton_Click();
    void DashApplyButton_Click();
    void DashCancelButton_Click();
    void RevertTiles(const std::optional<Dashboard>& dashboard);
    void UpdateEditChrome();
    void ShowLayoutOverlay();
    void UpdateAddTilePlaceholder();
    static TileCollection::Item CreateAddTile();
    int CountRealTiles() const;
    QCoro::Task<void> AddTileButton_Click();
    void TileDeleteButton_Click(const TileCollection::Item& tile);
    void TileResizeButton_Click(const TileCollection::Item& tile);
    void ApplyTileSpans(const TileCollection::Item& tile);
    QCoro::Task<void> TileEditButton_Click(TileCollection::Item tile);
    void DashColumnsButton_Click();
    QCoro::Task<void> DashRenameButton_Click();

    void TilesView_DragItemsStarting(TileDragStarting& args);
    void TilesView_DragOver(QDragMoveEvent* event);
    void TilesView_Drop(TileGridView* view, QDropEvent* event);
    // The drag data of a tile as this page's drags carry it.
    void WriteDragData(QMimeData& data, const TileViewModel& tile) const;

    // Where a tile dropped at `position` (in the grid viewport's coordinates) goes, as an index
    // of the collection before the dragged tile is taken out.
    static int GetDropIndex(const TileCollection* tiles, const TileGridView* view, QPointF position,
                            const TileCollection::Item& dragged);
    static TileCollection::Item FindTileAt(const TileGridView* view, QPointF position);
    // -1 when the collection holds no tile but the add tile.
    static int LastRealTileIndex(const TileCollection* tiles);
    static void SetTilesViewDragEnabled(TileGridView* view, bool enabled);

private:
    // The current dashboard's entry in the page's list and its copy as the shown one, changed alike.
    void ChangeCurrentDashboard(const std::function<void(Dashboard&)>& change);
    bool IsOwnDrag(const QMimeData* data) const;
    void OnTileButton(const TileCollection::Item& tile, TileEditButtons::Button button);
    // Starts a button's work; a failure (the database's) is shown on the view's status line.
    void Launch(QCoro::Task<void> work);
    void MatchEditChrome();

    MainPage& m_page;
    QByteArray m_dragToken;
};
