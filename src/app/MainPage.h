/*
 * Declares the page that joins sign-in, dashboards, settings, backup and the entity dialog, and
 * holds the state they share. Control enters through the first show event, the button handlers,
 * the refresh timer and the suspend and resume calls. Work that has to wait is written as
 * coroutines, and m_session numbers the sign-ins so that such work can be tied to the one it began
 * under. Edit mode lives in DashboardEditor, a friend that works directly on the private fields,
 * so changing what a field means here affects the editor as well.
 */
#pragma once

#include "BackupService.h"
#include "DashboardEditor.h"
#include "Dashboard.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "HaApiClient.h"
#include "HaSession.h"
#include "SessionWatch.h"

#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// A declaration is enough for types used here through pointers and references; a source file that
// calls into one includes its header. DashboardEditor is included whole because the forwarding
// methods below call it inline.
class QCheckBox;
class QDialog;
class QDragMoveEvent;
class QDropEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class BackupCommands;
class EntityCardBase;
class FileDialogs;
class SettingsView;
class TileCollection;
struct EntityDialogState;
class TileGridView;
class TileViewModel;

// The app's only page: the Connect, Settings and Dashboard views under a navigation bar. It owns
// the session, the stores, the dashboards with one tile grid each, and the 10-second refresh.
class MainPage : public QWidget
{
    Q_OBJECT

public:
    enum class ViewMode { Connect = 0, Settings = 1, Dashboard = 2 };

    // Leaves the page on the Connect view with no dashboards loaded and no session; right after
    // construction Dashboards() is empty and Session() is null.
    explicit MainPage(QWidget* parent = nullptr);
    ~MainPage() override;

    // Called once the page is shown: fills the Connect view and opens the dashboards with a saved login.
    void MainPage_Loaded();
    void App_Suspending();
    void App_Resuming();

    void SetViewMode(ViewMode mode);
    // Expects _dashboards to be loaded already: it opens the first one, and turns to the Connect
    // view when there is none.
    void EnterDashboardMode();
    void StartRefreshTimer();
    void StopRefreshTimer();
    void Timer_Tick();
    void BuildNavBar();
    QPushButton* CreateNavButton(const QString& glyph, bool selected, const QString& accessibleName);
    bool HasSavedLogin() const;
    void SetStatus(const QString& text);
    void SetBusy(bool busy);
    void ShowConnectError(const QString& message);

    // Sign-in and sync.
    void ConnectButton_Click();
    QCoro::Task<void> ConnectAsync();
    // Takes its strings by value, as the other coroutines here do with their parameters: a
    // coroutine copies its parameters into its own frame, while a reference could dangle after the
    // first wait.
    QCoro::Task<void> SyncEntitiesAsync(QString url, bool ignoreCertificateErrors, QString accessToken);
    void SetConnectBusy(bool busy);

    // Dashboards and tiles.
    TileGridView* GetOrCreateTilesView(const Dashboard& dashboard);
    TileGridView* CreateTilesView();
    void ShowTilesView(TileGridView* view, bool current);
    TileGridView* GetCurrentTilesView() const;
    TileCollection* GetCurrentTiles() const;
    QList<std::shared_ptr<TileViewModel>> BuildTileViewModels(const QList<DashboardTile>& tiles) const;
    std::shared_ptr<TileViewModel> CreateTileViewModel(const QString& entityId, const std::optional<EntityRecord>& record,
                                                       const std::optional<QString>& customName,
                                                       const std::optional<QString>& customIcon, int size,
                                                       bool animate, const std::optional<QString>& iconColors) const;
    // Passing a plain Dashboard makes a temporary optional with its own copy, so an entry of
    // _dashboards can be handed in even if the list changes during the call.
    void SelectDashboard(const std::optional<Dashboard>& dashboard);
    void ApplyDefaultTitles();
    static QString GetDashboardTitle(const std::optional<Dashboard>& dashboard);
    void SizeTiles(TileGridView* view);
    int GetColumnsForView(TileGridView* view) const;
    void TilesView_SizeChanged(TileGridView* view);
    void SyncTileViews();
    static void SyncTileCollection(TileCollection& collection, const QList<std::shared_ptr<TileViewModel>>& items);
    void EnsureDefaultDashboard();
    QStringList PickSeedEntityIds(int count) const;
    QCoro::Task<void> CreateDashboardAsync();
    void DeleteDashboardButton_Click(qint64 dashboardId);
    void Tile_Tapped(const std::shared_ptr<TileViewModel>& tile);
    QCoro::Task<void> RefreshCurrentDashboardAsync();
    void ApplyEntityToTiles(const std::optional<EntityRecord>& record);

    // The Settings view.
    void ShowSettings();
    void SyncNowButton_Click();
    QCoro::Task<void> SyncNowAsync();
    void ForgetButton_Click();
    void ReauthButton_Click();
    void ChangeUrlButton_Click();
    void SaveUrlButton_Click();
    void AccentTilesToggle_Toggled();
    void SystemAccentToggle_Toggled();

    // Backup export and import.
    void ExportButton_Click();
    void ImportButton_Click();
    QCoro::Task<void> ImportAsync();
    void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs);

    // The entity dialog.
    QCoro::Task<void> ShowEntityCardAsync(QString entityId);
    // Static, like the other follow-ups of the dialog below: they hold the shared state and not
    // the page, which may be destroyed while they wait. The page is reached through the state's
    // QPointer, which has to be checked for null after each wait.
    static QCoro::Task<void> RefreshEntityCardAsync(HaApiClient client, std::shared_ptr<EntityDialogState> state);
    static QCoro::Task<void> OnCardReloadAsync(std::shared_ptr<EntityDialogState> state);
    static QCoro::Task<void> OnCardCallServiceAsync(std::shared_ptr<EntityDialogState> state, QString domain,
                                                    QString service, QJsonObject data);
    static QCoro::Task<void> RefreshAfterServiceCallAsync(HaApiClient client, std::shared_ptr<EntityDialogState> state);
    static std::optional<QString> GetCardEntityState(const EntityCardBase& card);

    // First letter of each space-separated word upper-cased; runs of spaces survive.
    static QString CapitalizeWords(const QString& text);
    // The shared domain rule applied to an id alone.
    static QString GetDomain(const QString& entityId);

    // Edit mode of the shown dashboard and the tile editor; the work is the editor's.
    void DashEditButton_Click() { m_editor->DashEditButton_Click(); }
    void DashApplyButton_Click() { m_editor->DashApplyButton_Click(); }
    void DashCancelButton_Click() { m_editor->DashCancelButton_Click(); }
    void RevertTiles(const std::optional<Dashboard>& dashboard) { m_editor->RevertTiles(dashboard); }
    void UpdateEditChrome() { m_editor->UpdateEditChrome(); }
    void ShowLayoutOverlay() { m_editor->ShowLayoutOverlay(); }
    void UpdateAddTilePlaceholder() { m_editor->UpdateAddTilePlaceholder(); }
    static std::shared_ptr<TileViewModel> CreateAddTile() { return DashboardEditor::CreateAddTile(); }
    int CountRealTiles() const { return m_editor->CountRealTiles(); }
    // Passes the editor's task on without awaiting it, so a failure reaches whoever awaits the
    // returned task.
    QCoro::Task<void> AddTileButton_Click() { return m_editor->AddTileButton_Click(); }
    void TileDeleteButton_Click(const std::shared_ptr<TileViewModel>& tile) { m_editor->TileDeleteButton_Click(tile); }
    void TileResizeButton_Click(const std::shared_ptr<TileViewModel>& tile) { m_editor->TileResizeButton_Click(tile); }
    void ApplyTileSpans(const std::shared_ptr<TileViewModel>& tile) { m_editor->ApplyTileSpans(tile); }
    QCoro::Task<void> TileEditButton_Click(std::shared_ptr<TileViewModel> tile) { return m_editor->TileEditButton_Click(tile); }
    void TilesView_DragItemsStarting(TileDragStarting& args) { m_editor->TilesView_DragItemsStarting(args); }
    void TilesView_DragOver(QDragMoveEvent* event) { m_editor->TilesView_DragOver(event); }
    void TilesView_Drop(TileGridView* view, QDropEvent* event) { m_editor->TilesView_Drop(view, event); }
    // The index refers to the current dashboard's collection, so the view passed in has to be the
    // grid showing that same collection.
    int GetDropIndex(const TileGridView* view, QPointF position, const std::shared_ptr<TileViewModel>& dragged) const
    {
        return DashboardEditor::GetDropIndex(GetCurrentTiles(), view, position, dragged);
    }
    static std::shared_ptr<TileViewModel> FindTileAt(const TileGridView* view, QPointF position)
    {
        return DashboardEditor::FindTileAt(view, position);
    }
    static int LastRealTileIndex(const TileCollection* tiles) { return DashboardEditor::LastRealTileIndex(tiles); }
    void DashColumnsButton_Click() { m_editor->DashColumnsButton_Click(); }
    QCoro::Task<void> DashRenameButton_Click() { return m_editor->DashRenameButton_Click(); }
    static void SetTilesViewDragEnabled(TileGridView* view, bool enabled)
    {
        DashboardEditor::SetTilesViewDragEnabled(view, enabled);
    }
    QCoro::Task<void> ShowTileEditDialogAsync(std::shared_ptr<TileViewModel> tile);

    // Read by tests and by the window.
    ViewMode CurrentViewMode() const { return _viewMode; }
    // Refers to the live list, so a reference or iterator into it must not be kept across a call
    // that changes the dashboards.
    const QList<Dashboard>& Dashboards() const { return _dashboards; }
    // Returns a copy, empty when no dashboard is selected; changing it does not change the page.
    std::optional<Dashboard> CurrentDashboard() const { return _currentDashboard; }
    // Null when the page holds no collection for that id. The page keeps the ownership, so the
    // pointer is good only while the entry stays in the hash.
    TileCollection* TilesOf(qint64 dashboardId) const { return _tileCollections.value(dashboardId).get(); }
    // Null without a session, and borrowed: code that waits should hold a shared_ptr, as
    // EntityDialogState does, because the page may replace its own.
    HaSession* Session() const { return _session.get(); }
    // Null until StartRefreshTimer has run once; after StopRefreshTimer it still points to the
    // timer, which is then merely inactive.
    QTimer* RefreshTimer() const { return _refreshTimer; }
    bool IsSuspended() const { return _isSuspended; }
    bool IsEditing() const { return _isEditing; }
    std::shared_ptr<TileViewModel> DraggedTile() const { return _draggedTile; }
    DashboardEditor& Editor() const { return *m_editor; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildConnectView();
    void BuildDashboardView();
    void BuildSettingsView();
    void ReportActionFailure(const QString& message);
    // Runs a handler that would otherwise end the program with its failure; reports it instead.
    // False when it failed.
    bool RunAction(const std::function<void()>& action);
    void SignOut(const QString& message);
    void ClearSignInBoxes();
    void SetImportBusy(bool busy);
    void ResetAfterImport();

    // To be taken before an operation's first wait. Taken later, it could carry the number of a
    // newer sign-in, and the old work would pass for current.
    SessionWatch WatchSession() const { return {this, m_session}; }
    // Begins another sign-in: the work of the one before writes, shows and sends nothing more, and
    // what it holds is let go at once.
    void OvertakeSessionWork();

    // Members are destroyed in reverse order, so the backup commands go first, then the service
    // they refer to, and the two stores it was built from last. Keep the four in this order.
    EntityStore _entityStore;
    DashboardStore _dashboardStore;
    std::unique_ptr<BackupService> _backup;
    std::unique_ptr<BackupCommands> m_backupCommands;
    // Does not own the grids. An entry turns null when its widget is deleted, so finding the key
    // does not prove that the grid still exists.
    QHash<qint64, QPointer<TileGridView>> _tilesViews;
    // Keyed by dashboard id. A lookup of an unknown id gives a null pointer, which TilesOf passes
    // on.
    QHash<qint64, std::shared_ptr<TileCollection>> _tileCollections;
    // Shared with every open EntityDialogState, so replacing it here does not free a session that
    // a dialog's work still uses.
    std::shared_ptr<HaSession> _session;
    QList<Dashboard> _dashboards;
    // A separate copy, not a pointer into _dashboards: a change to the current dashboard has to be
    // made in both places or the two drift apart.
    std::optional<Dashboard> _currentDashboard;
    // Created by the first StartRefreshTimer as a child of the page, which deletes it.
    QTimer* _refreshTimer = nullptr;
    ViewMode _viewMode = ViewMode::Connect;
    bool _isSuspended = false;
    bool _isEditing = false;
    bool m_loaded = false;
    // Set while an entity dialog is prepared or shown; taps on tiles are then ignored.
    bool m_entityDialogBusy = false;
    // Turns null by itself when the dialog is deleted, so the check in OvertakeSessionWork cannot
    // meet a dangling pointer.
    QPointer<QDialog> m_entityDialog;
    quint64 m_session = 0;
    // The sync's save on its worker thread, while it runs.
    QFuture<std::exception_ptr> m_entitySave;

    // The widgets below belong to their Qt parents and are not deleted through these pointers;
    // adding a view to the page's layout makes it the page's child. One member has the same name
    // as its class, SettingsView, which is why its type is written with leading colons.
    QWidget* NavBar = nullptr;
    QGridLayout* NavBarLayout = nullptr;
    QScrollArea* ConnectView = nullptr;
    QWidget* DashboardView = nullptr;
    ::SettingsView* SettingsView = nullptr;
    QWidget* TilesHost = nullptr;
    QLabel* DashboardTitleText = nullptr;
    QLabel* DashboardStatusText = nullptr;
    QLineEdit* ServerUrlBox = nullptr;
    QLineEdit* UsernameBox = nullptr;
    QLineEdit* PasswordInput = nullptr;
    QCheckBox* IgnoreCertCheckBox = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* ConnectImportButton = nullptr;
    QProgressBar* ConnectProgress = nullptr;
    QLabel* ConnectStatusText = nullptr;

    // m_session has no public accessor, so the watch needs this access to compare its own number
    // with the current one.
    friend struct SessionWatch;

    // Edit mode.
    friend class DashboardEditor;
    // The editor keeps a reference to this page, so it must not outlive it; sole ownership here
    // sees to that.
    std::unique_ptr<DashboardEditor> m_editor;
    // Holds a share of the tile, which therefore stays alive even while it is out of its
    // collection.
    std::shared_ptr<TileViewModel> _draggedTile;
    QPushButton* DashEditButton = nullptr;
    QPushButton* DashColumnsButton = nullptr;
    QPushButton* DashApplyButton = nullptr;
    QPushButton* DashCancelButton = nullptr;
    QLabel* LayoutOverlay = nullptr;
    QPushButton* DashRenameButton = nullptr;
};
