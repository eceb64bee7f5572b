// The dashboards of the main page: one tile grid per dashboard, titles, seeding, creation,
// deletion and the periodic refresh of the shown dashboard's tiles.
#include "MainPage.h"

#include "HaApiClient.h"
#include "Launcher.h"
#include "Pickers.h"
#include "SettingsView.h"
#include "TileCollection.h"
#include "TileGridLayout.h"
#include "TileGridView.h"
#include "TileViewModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QSet>

namespace {
const QString kHomeGlyph = QString(QChar(0xE80F));
}

// Wires a new grid to the page and the editor. The caller still has to give it tiles, record it in
// _tilesViews and place it in TilesHost's layout, which then makes it a child widget.
TileGridView* MainPage::CreateTilesView()
{
    auto* view = new TileGridView;
    // Holding the bare pointer in the lambda works because the connection ends with the view,
    // which is its sender.
    connect(view, &TileGridView::SizeChanged, this, [this, view] { TilesView_SizeChanged(view); });
    connect(view, &TileGridView::ItemTapped, this, &MainPage::Tile_Tapped);
    m_editor->ConnectTilesView(view);
    return view;
}

// An existing grid is returned as it is, even if the dashboard's tiles have changed since;
// bringing those up to date is left to SyncTileViews. A QPointer whose view was deleted reads as
// null, so a new grid is built.
TileGridView* MainPage::GetOrCreateTilesView(const Dashboard& dashboard)
{
    if (TileGridView* existing = _tilesViews.value(dashboard.Id))
        return existing;
    auto collection = std::make_shared<TileCollection>(BuildTileViewModels(dashboard.Tiles));
    TileGridView* view = CreateTilesView();
    // The view gets a bare pointer. The shared pointer in _tileCollections keeps the collection
    // alive, so wherever both go, the view is deleted before its collection is dropped.
    view->SetItemsSource(collection.get());
    ShowTilesView(view, false);
    _tileCollections.insert(dashboard.Id, collection);
    // Recorded before the grid joins the layout, so that a size change caused there finds the
    // dashboard's own columns in GetColumnsForView and not the default of 2.
    _tilesViews.insert(dashboard.Id, view);
    // Every grid shares cell (0, 0), so they lie on top of each other and ShowTilesView decides by
    // stacking order which one is seen.
    static_cast<QGridLayout*>(TilesHost->layout())->addWidget(view, 0, 0);
    return view;
}

void MainPage::ShowTilesView(TileGridView* view, bool current)
{
    if (!view)
        return;
    // Grids stay laid out; only the current one is seen and touched.
    view->setVisible(true);
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !current);
    if (current) {
        view->raise();
        view->setEnabled(true);
    } else {
        view->lower();
    }
}

// Null without a current dashboard and also while its grid is not built; SizeTiles accepts that
// null.
TileGridView* MainPage::GetCurrentTilesView() const
{
    return _currentDashboard ? _tilesViews.value(_currentDashboard->Id).data() : nullptr;
}

TileCollection* MainPage::GetCurrentTiles() const
{
    return _currentDashboard ? _tileCollections.value(_currentDashboard->Id).get() : nullptr;
}

// Reads the cache once for all ids, then builds one model per tile in the dashboard's order. Two
// tiles of one entity get a model each, and an entity the cache lacks still gets its tile, so
// indexes match those of the tiles passed in.
QList<std::shared_ptr<TileViewModel>> MainPage::BuildTileViewModels(const QList<DashboardTile>& tiles) const
{
    QStringList ids;
    for (const DashboardTile& tile : tiles)
        ids.append(tile.EntityId);
    const auto cached = _entityStore.GetEntities(ids);
    QList<std::shared_ptr<TileViewModel>> models;
    models.reserve(tiles.size());
    for (const DashboardTile& tile : tiles) {
        models.append(CreateTileViewModel(tile.EntityId, cached.value(tile.EntityId), tile.CustomName,
                                          tile.CustomIcon, tile.Size, tile.Animate, tile.IconColors));
    }
    return models;
}

std::shared_ptr<TileViewModel> MainPage::CreateTileViewModel(const QString& entityId,
                                                             const std::optional<EntityRecord>& record,
                                                             const std::optional<QString>& customName,
                                                             const std::optional<QString>& customIcon, int size,
                                                             bool animate, const std::optional<QString>& iconColors) const
{
    auto model = std::make_shared<TileViewModel>();
    model->SetEntityId(entityId);
    model->SetCustomName(customName);
    model->SetCustomIcon(customIcon);
    model->SetSize(TileSize(size));
    model->SetAnimateOnActive(animate);
    model->SetIconColors(iconColors);
    model->ApplyEntity(record);
    return model;
}

// Switches the page to a dashboard, building its grid on first use; without a dashboard nothing
// changes. Edits must be reverted while _currentDashboard still names the dashboard they belong
// to, so that comes before the assignment.
void MainPage::SelectDashboard(const std::optional<Dashboard>& dashboard)
{
    if (!dashboard)
        return;
    // Leaving edit mode without Apply drops the unsaved edits, also when the dashboard being
    // edited is selected again: its tiles must not keep their edit buttons.
    if (_isEditing && _currentDashboard)
        RevertTiles(_currentDashboard);
    // Must be cleared before the refresh at the end, which returns at once while the page is
    // editing.
    _isEditing = false;
    UpdateEditChrome();
    _currentDashboard = dashboard;
    DashboardTitleText->setText(GetDashboardTitle(dashboard));
    DashboardStatusText->clear();
    GetOrCreateTilesView(*dashboard);
    for (auto entry = _tilesViews.cbegin(); entry != _tilesViews.cend(); ++entry)
        ShowTilesView(entry.value(), entry.key() == dashboard->Id);
    SetTilesViewDragEnabled(GetCurrentTilesView(), false);
    SetViewMode(ViewMode::Dashboard);
    BuildNavBar();
    // A grid without a width yet is skipped here and gets its cell size from TilesView_SizeChanged
    // once it is laid out.
    SizeTiles(GetCurrentTilesView());
    Launcher::Start(RefreshCurrentDashboardAsync(), {});
}

// Has to follow each LoadDashboards, as the callers do, because Title is worked out here from the
// name or position.
void MainPage::ApplyDefaultTitles()
{
    for (Dashboard& dashboard : _dashboards)
        dashboard.Title = GetDashboardTitle(dashboard);
}

QString MainPage::GetDashboardTitle(const std::optional<Dashboard>& dashboard)
{
    if (!dashboard)
        return QString();
    if (dashboard->Name && !dashboard->Name->isEmpty())
        return *dashboard->Name;
    // Positions count from 0, so position 0 reads "Dash 1". Widening before the addition keeps a
    // position at the 32-bit limit from overflowing.
    return QStringLiteral("Dash %1").arg(qint64(dashboard->Position) + 1);
}

// A column is two cells wide, and the cell is the smaller of what width and height allow. With 2
// columns, no padding and a 400 by 900 view, width gives 400 / 4 = 100 and height 900 / 6 = 150,
// so the cell is 100. If 10 rows are used, 1000 exceeds 900, and a 12 pixel scroll bar brings the
// cell down to 388 / 4 = 97.
void MainPage::SizeTiles(TileGridView* view)
{
    if (!view || view->width() <= 0 || !view->Panel())
        return;
    const int cellsAcross = 2 * GetColumnsForView(view);
    const QMargins padding = view->Padding();
    const auto cellFor = [view, cellsAcross, padding](int width) {
        double cell = double(width - padding.left() - padding.right()) / cellsAcross;
        if (view->height() > 0) {
            // At least three Medium rows always fit in the visible height.
            const double byHeight = (view->height() - padding.top() - padding.bottom()) / 6.0;
            // A height that the padding uses up gives zero or less and is ignored, leaving the
            // width to decide.
            if (byHeight > 0 && byHeight < cell)
                cell = byHeight;
        }
        return cell;
    };
    double cell = cellFor(view->width());
    if (cell <= 0)
        return;
    view->Panel()->SetMaximumColumns(cellsAcross);
    // Tiles taller than the view bring the vertical scroll bar, whose width the row then loses. The
    // choice rests on the full width alone, so the bar cannot make it flip back and forth.
    const int contentHeight = int(cell) * view->Panel()->RowsUsed() + padding.top() + padding.bottom();
    if (contentHeight > view->height()) {
        // Asks the style for the bar's width, so the answer does not depend on whether the bar is
        // showing at the moment.
        const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
        cell = cellFor(view->width() - scrollBar);
        if (cell <= 0)
            return;
    }
    view->Panel()->SetCellSize(cell);
}

// Finds the dashboard through the view's key in _tilesViews. An unrecorded view, a dashboard no
// longer in the list or a column count outside 1 to 3 gives 2.
int MainPage::GetColumnsForView(TileGridView* view) const
{
    for (auto entry = _tilesViews.cbegin(); entry != _tilesViews.cend(); ++entry) {
        if (entry.value() != view)
            continue;
        for (const Dashboard& dashboard : _dashboards) {
            if (dashboard.Id == entry.key())
                return dashboard.Columns >= 1 && dashboard.Columns <= 3 ? dashboard.Columns : 2;
        }
        break;
    }
    return 2;
}

// Runs for hidden-behind grids too, so they already have the right cell size when selected. In
// edit mode the overlay is shown anew because the cells under it may have changed size.
void MainPage::TilesView_SizeChanged(TileGridView* view)
{
    SizeTiles(view);
    if (_isEditing)
        ShowLayoutOverlay();
}

// Brings grids in line with _dashboards and the cache: grids of vanished dashboards go, existing
// ones get freshly built tiles, missing ones are created.
void MainPage::SyncTileViews()
{
    QSet<qint64> ids;
    for (const Dashboard& dashboard : std::as_const(_dashboards))
        ids.insert(dashboard.Id);
    // keys() returns a copy, so taking entries out of the map does not disturb the loop.
    for (const qint64 id : _tilesViews.keys()) {
        if (ids.contains(id))
            continue;
        delete _tilesViews.take(id).data();
        _tileCollections.remove(id);
    }
    for (const Dashboard& dashboard : std::as_const(_dashboards)) {
        if (const auto collection = _tileCollections.value(dashboard.Id))
            SyncTileCollection(*collection, BuildTileViewModels(dashboard.Tiles));
        else
            GetOrCreateTilesView(dashboard);
    }
}

// Updates the list in place, so the grid keeps its source. Items are compared as pointers, so
// newly built models replace the old ones even when they show the same. From 5 tiles to 3, indexes
// 0 to 2 are replaced, then 4 and 3 are removed.
void MainPage::SyncTileCollection(TileCollection& collection, const QList<std::shared_ptr<TileViewModel>>& items)
{
    for (int index = 0; index < items.size(); ++index) {
        if (index < collection.Size()) {
            if (collection.At(index) != items[index])
                collection.Replace(index, items[index]);
        } else {
            collection.Append(items[index]);
        }
    }
    while (collection.Size() > items.size())
        collection.RemoveAt(collection.Size() - 1);
}

void MainPage::EnsureDefaultDashboard()
{
    if (!_dashboards.isEmpty())
        return;
    _dashboardStore.CreateDashboard(kHomeGlyph, QStringLiteral("Home"), PickSeedEntityIds(3));
    // Loaded again so that the list holds the dashboard as stored, with the id that the grid maps
    // use as key.
    _dashboards = _dashboardStore.LoadDashboards();
    ApplyDefaultTitles();
}

QStringList MainPage::PickSeedEntityIds(int count) const
{
    QStringList ids = _entityStore.GetRandomEntityIds({QStringLiteral("light"), QStringLiteral("sensor")}, count);
    // Fixed before the loop, since ids grows in it. With count 3 and two ids a and b found, the
    // result is a, b, a; with none found it stays empty and the loop never divides by zero.
    const qsizetype found = ids.size();
    for (qsizetype next = 0; found > 0 && ids.size() < count; ++next)
        ids.append(ids[next % found]);
    return ids;
}

// Nothing is stored until both dialogs are answered, so cancelling either leaves no trace. The
// page may be deleted during each wait, hence the check after both.
QCoro::Task<void> MainPage::CreateDashboardAsync()
{
    QPointer<MainPage> alive(this);
    const std::optional<QString> glyph = co_await Pickers::ShowIconPickerAsync(this);
    if (!alive || !glyph || glyph->isEmpty())
        co_return;
    const std::optional<QString> name = co_await Pickers::ShowTextInputAsync(
        this, QStringLiteral("New dashboard"), QStringLiteral("Dash %1").arg(_dashboards.size() + 1),
        QStringLiteral("Create"));
    if (!alive || !name)
        co_return;
    const Dashboard created = _dashboardStore.CreateDashboard(glyph, name, PickSeedEntityIds(3));
    _dashboards = _dashboardStore.LoadDashboards();
    ApplyDefaultTitles();
    // Selects the reloaded entry because it has its Title filled in; the created one serves only
    // if the reload does not list it.
    for (const Dashboard& dashboard : std::as_const(_dashboards)) {
        if (dashboard.Id == created.Id)
            co_return SelectDashboard(dashboard);
    }
    SelectDashboard(created);
}

void MainPage::DeleteDashboardButton_Click(qint64 dashboardId)
{
    // The store goes first: if it throws, the page still shows the dashboard and RunAction reports
    // the failure.
    _dashboardStore.DeleteDashboard(dashboardId);
    if (_tilesViews.contains(dashboardId))
        delete _tilesViews.take(dashboardId).data();
    _tileCollections.remove(dashboardId);
    _dashboards = _dashboardStore.LoadDashboards();
    ApplyDefaultTitles();
    // Without a current dashboard, GetCurrentTilesView and GetCurrentTiles return null and a
    // refresh ends at once.
    if (_currentDashboard && _currentDashboard->Id == dashboardId)
        _currentDashboard.reset();
    SettingsView->SetDashboards(_dashboards);
    BuildNavBar();
}

void MainPage::Tile_Tapped(const std::shared_ptr<TileViewModel>& tile)
{
    if (_isEditing || !tile || tile->IsAddTile() || tile->EntityId().isEmpty())
        return;
    Launcher::Start(ShowEntityCardAsync(tile->EntityId()), [page = QPointer<MainPage>(this)](const QString& message) {
        if (page)
            page->ReportActionFailure(message);
    });
}

// Fetches the tiles one after another with a single token. After the first wait it uses only local
// copies and no member, since the page may be gone. Selecting another dashboard does not stop the
// pass.
QCoro::Task<void> MainPage::RefreshCurrentDashboardAsync()
{
    if (!_session || !_currentDashboard || _isEditing || !GetCurrentTiles())
        co_return;

    // The session and the tiles may outlive this page's interest in them: hold them for the pass.
    const std::shared_ptr<HaSession> session = _session;
    const std::shared_ptr<TileCollection> tiles = _tileCollections.value(_currentDashboard->Id);
    const EntityStore store = _entityStore;
    // An import, Forget, Re-authenticate or URL change while the pass waits ends it: an import has
    // emptied the cache, and no record of the old session may come back into it.
    const SessionWatch watch = WatchSession();
    QString token;
    try {
        token = co_await session->GetAccessTokenAsync();
    } catch (const std::exception&) {
        co_return;
    }
    if (watch.IsOvertaken())
        co_return;
    const HaApiClient client = session->ApiClient();
    // Taken after the token wait, so tiles replaced meanwhile (a sync, an import) are the ones refreshed.
    const QList<TileCollection::Item> snapshot = tiles->Items();
    // Held for the pass so that no tile's write closes the database's last connection: that close
    // checkpoints the log and syncs the file, milliseconds for every tile.
    std::optional<SqliteConnection> keepOpen;
    try {
        keepOpen.emplace(store.Open());
    } catch (const std::exception&) {
        // Then every write fails on its own, and its tile is still shown.
    }
    for (const TileCollection::Item& tile : snapshot) {
        if (tile->IsAddTile() || tile->EntityId().isEmpty())
            continue;
        try {
            const std::optional<EntityRecord> record = co_await client.GetEntityAsync(token, tile->EntityId());
            // Checked after each wait and before the tile or the cache is touched.
            if (watch.IsOvertaken())
                co_return;
            if (!record)
                continue;
            // The tile comes before the cache, so a failed write still leaves the fresh state on
            // show.
            tile->ApplyEntity(record);
            store.UpsertEntity(*record);
        } catch (const std::exception&) {
            // A tile that fails to refresh keeps what it showed; the others go on.
        }
    }
}

// Covers the grids of all dashboards, not just the current one, and every tile that shows the
// entity.
void MainPage::ApplyEntityToTiles(const std::optional<EntityRecord>& record)
{
    if (!record || !record->EntityId || record->EntityId->isEmpty())
        return;
    for (const auto& collection : std::as_const(_tileCollections)) {
        for (const TileCollection::Item& tile : collection->Items()) {
            if (!tile->IsAddTile() && tile->EntityId() == *record->EntityId)
                tile->ApplyEntity(record);
        }
    }
}
