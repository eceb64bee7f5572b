/*
 * Drives a dashboard's edit mode on behalf of the page, whose widgets, tile collections and
 * editing flag it reads and changes directly. Adding, deleting, resizing and dragging tiles alter
 * only the working TileCollection; Apply writes that to the store and then to the page's
 * dashboards, while Cancel rebuilds it from the page's saved tiles. Column count and name are
 * stored at once, so Cancel does not undo them. BuildChrome and BuildLayoutOverlay have to run
 * before anything that calls UpdateEditChrome, which uses their widgets unchecked. Steps that wait
 * for a dialog are coroutines and check the page again afterwards.
 */
#include "DashboardEditor.h"

#include "Launcher.h"
#include "MainPage.h"
#include "Pickers.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QUuid>
#include <algorithm>

namespace {

// Real tiles a dashboard offers room for, per column.
constexpr int kTilesPerColumn = 10;
constexpr char16_t kAddGlyph = 0xE710;

QPushButton* MakeChromeButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAccessibleName(text);
    return button;
}

// Compares shared pointers, so it finds this very tile and not another one showing the same
// entity. Gives -1 when the tile is no longer in the collection.
int IndexOf(const TileCollection& tiles, const TileCollection::Item& tile)
{
    return int(tiles.Items().indexOf(tile));
}

}

const QString DashboardEditor::DragFormat = QStringLiteral("application/x-brindlecast-tile");

// The token is new for each editor, so a drag begun on another page, or in another run of the
// program, does not match it.
DashboardEditor::DashboardEditor(MainPage& page)
    : m_page(page)
    , m_dragToken(QUuid::createUuid().toByteArray())
{
}

QWidget* DashboardEditor::BuildChrome()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("DashboardChrome"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 12, 0);
    m_page.DashEditButton = MakeChromeButton(QStringLiteral("DashEditButton"), QObject::tr("Edit"));
    m_page.DashRenameButton = MakeChromeButton(QStringLiteral("DashRenameButton"), QObject::tr("Rename"));
    m_page.DashColumnsButton = MakeChromeButton(QStringLiteral("DashColumnsButton"), QObject::tr("Columns"));
    m_page.DashApplyButton = MakeChromeButton(QStringLiteral("DashApplyButton"), QObject::tr("Apply"));
    m_page.DashCancelButton = MakeChromeButton(QStringLiteral("DashCancelButton"), QObject::tr("Cancel"));
    for (QPushButton* button : {m_page.DashEditButton, m_page.DashRenameButton, m_page.DashColumnsButton,
                                m_page.DashApplyButton, m_page.DashCancelButton})
        layout->addWidget(button);
    layout->addStretch(1);

    // The page is the context object, so these connections end with it. The handlers capture
    // `this`, so the editor has to live as long as the page can still emit clicks.
    QObject::connect(m_page.DashEditButton, &QPushButton::clicked, &m_page, [this] { DashEditButton_Click(); });
    QObject::connect(m_page.DashApplyButton, &QPushButton::clicked, &m_page,
                     [this] { RunGuarded([this] { DashApplyButton_Click(); }); });
    QObject::connect(m_page.DashCancelButton, &QPushButton::clicked, &m_page,
                     [this] { RunGuarded([this] { DashCancelButton_Click(); }); });
    QObject::connect(m_page.DashColumnsButton, &QPushButton::clicked, &m_page,
                     [this] { RunGuarded([this] { DashColumnsButton_Click(); }); });
    QObject::connect(m_page.DashRenameButton, &QPushButton::clicked, &m_page, [this] { Launch(DashRenameButton_Click()); });
    return row;
}

void DashboardEditor::BuildLayoutOverlay(QGridLayout* tilesHost)
{
    m_page.LayoutOverlay = new QLabel;
    m_page.LayoutOverlay->setObjectName(QStringLiteral("LayoutOverlay"));
    m_page.LayoutOverlay->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Any width will do: the picture is scaled to the grids' room, never laid out by it.
    m_page.LayoutOverlay->setMinimumSize(1, 1);
    m_page.LayoutOverlay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Drawn over the tiles, it lets every press, move and drop through to them.
    m_page.LayoutOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_page.LayoutOverlay->setVisible(false);
    tilesHost->addWidget(m_page.LayoutOverlay, 0, 0);
}

// Call this once per grid: a second call would connect the handlers again, and each click or drop
// would then be handled twice. Only the drop handler needs to know its grid, for finding the tile
// under the pointer.
void DashboardEditor::ConnectTilesView(TileGridView* view)
{
    QObject::connect(view, &TileGridView::ItemButtonClicked, &m_page,
                     [this](const TileCollection::Item& tile, TileEditButtons::Button button) { OnTileButton(tile, button); });
    QObject::connect(view, &TileGridView::DragItemsStarting, &m_page,
                     [this](TileDragStarting& args) { TilesView_DragItemsStarting(args); });
    QObject::connect(view, &TileGridView::DragOver, &m_page, [this](QDragMoveEvent* event) { TilesView_DragOver(event); });
    QObject::connect(view, &TileGridView::Drop, &m_page, [this, view](QDropEvent* event) { TilesView_Drop(view, event); });
}

// Add and Edit wait for a dialog, so they go through Launch; Resize and Delete finish before this
// returns. Add does not use the tile that was clicked.
void DashboardEditor::OnTileButton(const TileCollection::Item& tile, TileEditButtons::Button button)
{
    switch (button) {
    case TileEditButtons::Button::Add:
        return Launch(AddTileButton_Click());
    case TileEditButtons::Button::Resize:
        return TileResizeButton_Click(tile);
    case TileEditButtons::Button::Edit:
        return Launch(TileEditButton_Click(tile));
    case TileEditButtons::Button::Delete:
        return TileDeleteButton_Click(tile);
    }
}

void DashboardEditor::Launch(QCoro::Task<void> work)
{
    // The work may fail after the page has been destroyed, so the handler holds a QPointer and
    // drops the message in that case.
    Launcher::Start(std::move(work), [page = QPointer<MainPage>(&m_page)](const QString& message) {
        if (page)
            page->ReportActionFailure(message);
    });
}

// When RunAction returns false the action may have stopped halfway, so the widgets are brought
// back in line with the page's editing flag.
void DashboardEditor::RunGuarded(const std::function<void()>& action)
{
    if (!m_page.RunAction(action))
        MatchEditChrome();
}

// Derives everything from _isEditing and can be repeated without harm. The add tile is never
// marked as editing, and the placeholder is added or removed to suit the flag.
void DashboardEditor::MatchEditChrome()
{
    const bool editing = m_page._isEditing;
    if (TileCollection* tiles = m_page.GetCurrentTiles()) {
        for (const TileCollection::Item& tile : tiles->Items())
            tile->SetIsEditing(editing && !tile->IsAddTile());
        UpdateAddTilePlaceholder();
    }
    SetTilesViewDragEnabled(m_page.GetCurrentTilesView(), editing);
    UpdateEditChrome();
}

// The page keeps the current dashboard as a separate copy beside its list, so the change is
// applied to both or they would drift apart. `change` can therefore run twice and should assign
// values, not add to them. Callers make sure that there is a current dashboard.
void DashboardEditor::ChangeCurrentDashboard(const std::function<void(Dashboard&)>& change)
{
    change(*m_page._currentDashboard);
    for (Dashboard& dashboard : m_page._dashboards) {
        if (dashboard.Id == m_page._currentDashboard->Id)
            change(dashboard);
    }
}

void DashboardEditor::DashEditButton_Click()
{
    TileCollection* tiles = m_page.GetCurrentTiles();
    if (!m_page._currentDashboard || !tiles)
        return;
    // The flag comes first because UpdateAddTilePlaceholder reads it and would otherwise add
    // nothing. The tiles are marked before the add tile joins them, which keeps it unmarked.
    m_page._isEditing = true;
    for (const TileCollection::Item& tile : tiles->Items())
        tile->SetIsEditing(true);
    UpdateAddTilePlaceholder();
    SetTilesViewDragEnabled(m_page.GetCurrentTilesView(), true);
    UpdateEditChrome();
}

void DashboardEditor::DashApplyButton_Click()
{
    TileCollection* tiles = m_page.GetCurrentTiles();
    if (!m_page._currentDashboard || !tiles)
        return;
    // Built in collection order, so this is also how a drag's new order is saved. The add tile is
    // left out, and so is any tile without an entity.
    QList<DashboardTile> saved;
    for (const TileCollection::Item& tile : tiles->Items()) {
        if (tile->IsAddTile() || tile->EntityId().isEmpty())
            continue;
        saved.append(DashboardTile{tile->EntityId(), tile->CustomName(), tile->CustomIcon(), int(tile->Size()),
                                   tile->AnimateOnActive(), tile->IconColors()});
    }
    // A failed save leaves edit mode on with the working copy as it was.
    m_page._dashboardStore.SaveTiles(m_page._currentDashboard->Id, saved);
    // The page's copies change only after the store has accepted the tiles, so Cancel can rely on
    // them to hold what was last saved.
    ChangeCurrentDashboard([&saved](Dashboard& dashboard) { dashboard.Tiles = saved; });
    m_page._isEditing = false;
    SetTilesViewDragEnabled(m_page.GetCurrentTilesView(), false);
    MainPage::SyncTileCollection(*tiles, m_page.BuildTileViewModels(saved));
    UpdateEditChrome();
    m_page.SizeTiles(m_page.GetCurrentTilesView());
    Launcher::Start(m_page.RefreshCurrentDashboardAsync(), {});
}

void DashboardEditor::DashCancelButton_Click()
{
    TileCollection* tiles = m_page.GetCurrentTiles();
    if (!m_page._currentDashboard || !tiles)
        return;
    // Read before edit mode ends: a failed read leaves the edits in place, still editable.
    const QList<TileCollection::Item> saved = m_page.BuildTileViewModels(m_page._currentDashboard->Tiles);
    m_page._isEditing = false;
    SetTilesViewDragEnabled(m_page.GetCurrentTilesView(), false);
    MainPage::SyncTileCollection(*tiles, saved);
    UpdateEditChrome();
    m_page.SizeTiles(m_page.GetCurrentTilesView());
    Launcher::Start(m_page.RefreshCurrentDashboardAsync(), {});
}

// Works on the given dashboard, which need not be the current one, through the maps keyed by its
// id. It leaves _isEditing alone, so ending edit mode is up to the caller. A dashboard without a
// collection or grid is passed over.
void DashboardEditor::RevertTiles(const std::optional<Dashboard>& dashboard)
{
    if (!dashboard)
        return;
    if (const auto tiles = m_page._tileCollections.value(dashboard->Id))
        MainPage::SyncTileCollection(*tiles, m_page.BuildTileViewModels(dashboard->Tiles));
    SetTilesViewDragEnabled(m_page._tilesViews.value(dashboard->Id), false);
}

// Edit is shown outside edit mode and the other four buttons inside it. It changes no tiles and no
// flag, so callers set _isEditing first.
void DashboardEditor::UpdateEditChrome()
{
    const bool editing = m_page._isEditing;
    m_page.DashEditButton->setVisible(!editing);
    for (QPushButton* button :
         {m_page.DashRenameButton, m_page.DashColumnsButton, m_page.DashApplyButton, m_page.DashCancelButton})
        button->setVisible(editing);
    // The picture belongs to edit mode; over the grids, and only while editing.
    m_page.LayoutOverlay->setVisible(editing);
    if (editing) {
        ShowLayoutOverlay();
        // Grids share the overlay's parent and may have been added after it, so it is lifted above
        // them each time.
        m_page.LayoutOverlay->raise();
    }
}

void DashboardEditor::ShowLayoutOverlay()
{
    // One and three columns have their own pictures; any other count, or no current dashboard,
    // gets the two-column one. The scaling uses the host's size at the moment of the call.
    const int columns = m_page._currentDashboard ? m_page._currentDashboard->Columns : 2;
    const QString name = columns == 1   ? QStringLiteral("display_fullsize")
                         : columns == 3 ? QStringLiteral("display_niners")
                                        : QStringLiteral("display_quarters");
    const QPixmap picture(QStringLiteral(":/Assets/") + name + QStringLiteral(".png"));
    m_page.LayoutOverlay->setPixmap(
        picture.scaled(m_page.TilesHost->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_page.LayoutOverlay->setProperty("picture", name);
}

// Keeps at most one add tile, always last, and only while editing with room left. With 2 columns
// the limit is 20: at 19 real tiles the add tile stays, at 20 it goes. Call it after every change
// to the tiles, the columns or the editing flag; calling it again changes nothing.
void DashboardEditor::UpdateAddTilePlaceholder()
{
    TileCollection* tiles = m_page.GetCurrentTiles();
    if (!tiles)
        return;
    const int columns = m_page._currentDashboard ? m_page._currentDashboard->Columns : 2;
    const bool wanted = m_page._isEditing && CountRealTiles() < kTilesPerColumn * columns;
    int addIndex = -1;
    for (int index = tiles->Size() - 1; index >= 0 && addIndex < 0; --index) {
        if (tiles->At(index)->IsAddTile())
            addIndex = index;
    }
    if (!wanted) {
        if (addIndex >= 0)
            tiles->RemoveAt(addIndex);
    } else if (addIndex < 0) {
        tiles->Append(CreateAddTile());
    } else if (addIndex != tiles->Size() - 1) {
        // This copy of the shared pointer keeps the tile alive between its removal and its return
        // at the end.
        const TileCollection::Item addTile = tiles->At(addIndex);
        tiles->RemoveAt(addIndex);
        tiles->Append(addTile);
    }
}

TileCollection::Item DashboardEditor::CreateAddTile()
{
    auto tile = std::make_shared<TileViewModel>();
    tile->SetIsAddTile(true);
    tile->SetSize(TileSize::Medium);
    tile->SetGlyph(QString(QChar(kAddGlyph)));
    tile->SetIconBrush(QColor(Qt::white));
    return tile;
}

// The add tile is left out, so it does not take up one of the places that the limit allows.
int DashboardEditor::CountRealTiles() const
{
    const TileCollection* tiles = m_page.GetCurrentTiles();
    if (!tiles)
        return 0;
    return int(std::count_if(tiles->Items().cbegin(), tiles->Items().cend(),
                             [](const TileCollection::Item& tile) { return !tile->IsAddTile(); }));
}

QCoro::Task<void> DashboardEditor::AddTileButton_Click()
{
    QPointer<MainPage> alive(&m_page);
    const std::optional<QString> id = co_await Pickers::ShowEntityPickerAsync(&m_page, m_page._entityStore);
    if (!alive || !id || id->isEmpty())
        co_return;
    TileCollection* tiles = m_page.GetCurrentTiles();
    // Edit mode may have ended while the picker was open; a tile added now would never be saved.
    if (!tiles || !m_page._isEditing)
        co_return;
    const TileCollection::Item tile = m_page.CreateTileViewModel(*id, m_page._entityStore.GetEntity(*id), std::nullopt,
                                                                 std::nullopt, int(TileSize::Medium), false, std::nullopt);
    tile->SetIsEditing(true);
    // The new tile takes the add tile's place and pushes it back by one; without an add tile it
    // goes to the end. With 2 columns and 19 real tiles, it lands at index 19 and the add tile
    // moves to 20. The update below then counts 20 real tiles and removes the add tile.
    int index = tiles->Size();
    for (int candidate = 0; candidate < tiles->Size(); ++candidate) {
        if (tiles->At(candidate)->IsAddTile()) {
            index = candidate;
            break;
        }
    }
    tiles->Insert(index, tile);
    UpdateAddTilePlaceholder();
    m_page.SizeTiles(m_page.GetCurrentTilesView());
}

// Only the working collection loses the tile, so Cancel brings it back. Deleting from a full
// dashboard makes room again: going from 20 to 19 tiles in 2 columns returns the add tile.
void DashboardEditor::TileDeleteButton_Click(const TileCollection::Item& tile)
{
    TileCollection* tiles = m_page.GetCurrentTiles();
    if (!tile || tile->IsAddTile() || !tiles)
        return;
    const int index = IndexOf(*tiles, tile);
    if (index < 0)
        return;
    tiles->RemoveAt(index);
    UpdateAddTilePlaceholder();
    m_page.SizeTiles(m_page.GetCurrentTilesView());
}

void DashboardEditor::TileResizeButton_Click(const TileCollection::Item& tile)
{
    if (!tile || tile->IsAddTile())
        return;
    // Sizes go Small, Medium, Wide and back to Small. With one column Wide is skipped, so Medium
    // goes straight to Small, as does a tile that is already Wide.
    const bool wideAllowed = m_page._currentDashboard && m_page._currentDashboard->Columns > 1;
    TileSize next = TileSize::Small;
    if (tile->Size() == TileSize::Small)
        next = TileSize::Medium;
    else if (tile->Size() == TileSize::Medium && wideAllowed)
        next = TileSize::Wide;
    tile->SetSize(next);
    ApplyTileSpans(tile);
}

// Prepares the resized tile's own container again instead of going through SizeTiles for the grid.
void DashboardEditor::ApplyTileSpans(const TileCollection::Item& tile)
{
    TileGridView* view = m_page.GetCurrentTilesView();
    if (view)
        view->PrepareContainerForItemOverride(view->ContainerFromItem(tile), tile);
}

// The tile is taken by value so that the coroutine shares ownership of it while the dialog is
// open, even if the collection drops it meanwhile.
QCoro::Task<void> DashboardEditor::TileEditButton_Click(TileCollection::Item tile)
{
    if (!tile || tile->IsAddTile())
        co_return;
    co_await m_page.ShowTileEditDialogAsync(tile);
}

void DashboardEditor::DashColumnsButton_Click()
{
    if (!m_page._currentDashboard)
        return;
    const int current = m_page._currentDashboard->Columns;
    // Goes 1, 2, 3 and back to 1; any value above 3 also gives 1.
    const int columns = current < 3 ? current + 1 : 1;
    // The store comes first: if it throws, the page's dashboards and the picture keep the old
    // count.
    m_page._dashboardStore.SetColumns(m_page._currentDashboard->Id, columns);
    ChangeCurrentDashboard([columns](Dashboard& dashboard) { dashboard.Columns = columns; });
    ShowLayoutOverlay();
    m_page.SizeTiles(m_page.GetCurrentTilesView());
    // The limit depends on the columns. Going from 3 to 1 with 25 tiles lowers it from 30 to 10,
    // which removes the add tile but none of the real ones.
    UpdateAddTilePlaceholder();
}

QCoro::Task<void> DashboardEditor::DashRenameButton_Click()
{
    if (!m_page._currentDashboard)
        co_return;
    QPointer<MainPage> alive(&m_page);
    const std::optional<QString> name = co_await Pickers::ShowTextInputAsync(
        &m_page, QStringLiteral("Rename dashboard"), MainPage::GetDashboardTitle(m_page._currentDashboard),
        QStringLiteral("Rename"));
    // The page or its current dashboard may be gone once the prompt closes, so both are checked
    // again. A missing name means no change, but an empty one is still passed on.
    if (!alive || !name || !m_page._currentDashboard)
        co_return;
    m_page._dashboardStore.SetName(m_page._currentDashboard->Id, name);
    ChangeCurrentDashboard([&name](Dashboard& dashboard) { dashboard.Name = name; });
    m_page.ApplyDefaultTitles();
    // The title is worked out from the name, so it has to be set after the name has changed and
    // before the label and the navigation bar show it.
    m_page._currentDashboard->Title = MainPage::GetDashboardTitle(m_page._currentDashboard);
    m_page.DashboardTitleText->setText(m_page._currentDashboard->Title);
    // The dashboard's button is named by its title.
    m_page.BuildNavBar();
}

// The plain text is for other drop targets; this page recognises its own drags by the token alone.
void DashboardEditor::WriteDragData(QMimeData& data, const TileViewModel& tile) const
{
    data.setText(tile.EntityId().isEmpty() ? QStringLiteral("tile") : tile.EntityId());
    data.setData(DragFormat, m_dragToken);
}

// Data without this format yields an empty array, which cannot equal the token, so foreign drags
// and null data both give false.
bool DashboardEditor::IsOwnDrag(const QMimeData* data) const
{
    return data && data->data(DragFormat) == m_dragToken;
}

void DashboardEditor::TilesView_DragItemsStarting(TileDragStarting& args)
{
    // Only the first dragged item counts. The add tile cannot be dragged, as it has to stay last.
    const TileCollection::Item tile = args.Items.isEmpty() ? nullptr : args.Items.first();
    if (!m_page._isEditing || !tile || tile->IsAddTile()) {
        args.Cancel = true;
        return;
    }
    // Kept on the page because the mime data carries no reference to the tile; the drop takes it
    // from here.
    m_page._draggedTile = tile;
    WriteDragData(*args.Data, *tile);
    args.RequestedOperation = Qt::MoveAction;
}

void DashboardEditor::TilesView_DragOver(QDragMoveEvent* event)
{
    // Only a tile dragged from this page is taken; anything dragged in from outside is refused.
    if (m_page._isEditing && m_page._draggedTile && IsOwnDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void DashboardEditor::TilesView_Drop(TileGridView* view, QDropEvent* event)
{
    // Cleared before any check, so a refused drop does not leave an old tile behind for the next
    // drag. The event starts out ignored, and only a completed move accepts it, so each early
    // return refuses the drop.
    const TileCollection::Item dragged = std::exchange(m_page._draggedTile, nullptr);
    TileCollection* tiles = m_page.GetCurrentTiles();
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    if (!m_page._isEditing || !dragged || !view || !tiles || !IsOwnDrag(event->mimeData()))
        return;
    const int oldIndex = IndexOf(*tiles, dragged);
    if (oldIndex < 0)
        return;
    // The index is worked out while the dragged tile is still in the list, so removing it shifts
    // later places down by one. In A B C D, dropping A on the right half of C gives 3; without A
    // that becomes 2, and the result is B C A D.
    int newIndex = GetDropIndex(tiles, view, event->position(), dragged);
    tiles->RemoveAt(oldIndex);
    if (newIndex > oldIndex)
        --newIndex;
    tiles->Insert(std::clamp(newIndex, 0, tiles->Size()), dragged);
    UpdateAddTilePlaceholder();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

int DashboardEditor::GetDropIndex(const TileCollection* tiles, const TileGridView* view, QPointF position,
                                  const TileCollection::Item& dragged)
{
    if (!tiles)
        return 0;
    // A drop on a gap, on the add tile or on the dragged tile itself goes after the last real
    // tile, and so before the add tile. With no real tiles this is 0.
    const int afterLast = LastRealTileIndex(tiles) + 1;
    const TileCollection::Item target = FindTileAt(view, position);
    if (!target || target->IsAddTile() || target == dragged)
        return afterLast;
    const int index = IndexOf(*tiles, target);
    if (index < 0)
        return afterLast;
    const TileView* container = view->ContainerFromItem(target);
    if (!container)
        return index;
    // Only the horizontal position counts: the right half of a tile drops after it.
    const double left = container->mapTo(view->viewport(), QPoint(0, 0)).x();
    // For a tile at x 100 with width 80 the middle is 140: a drop at 150 goes after it, and one at
    // exactly 140 goes before it.
    return position.x() > left + container->width() * 0.5 ? index + 1 : index;
}

TileCollection::Item DashboardEditor::FindTileAt(const TileGridView* view, QPointF position)
{
    const TileView* container = view ? view->ContainerAtPoint(position.toPoint()) : nullptr;
    return container ? container->Item() : nullptr;
}

// Gives -1 for a null collection or one without real tiles, so adding one always yields a valid
// insertion index.
int DashboardEditor::LastRealTileIndex(const TileCollection* tiles)
{
    for (int index = tiles ? tiles->Size() - 1 : -1; index >= 0; --index) {
        if (!tiles->At(index)->IsAddTile())
            return index;
    }
    return -1;
}

// Dragging and dropping are switched together, since a move starts and ends in the same grid. A
// null grid is allowed because a dashboard may not have one yet.
void DashboardEditor::SetTilesViewDragEnabled(TileGridView* view, bool enabled)
{
    if (!view)
        return;
    view->SetCanDragItems(enabled);
    view->SetAllowDrop(enabled);
}
