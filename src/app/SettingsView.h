#pragma once

#include "Dashboard.h"

#include <QList>
#include <QScrollArea>
#include <optional>

class EntityStore;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ToggleSwitch;

// The Settings view and its elements: the version, the cache counts and last sync, the server
// URL with its editor, the accent options, the dashboard list and the sync, sign-out and backup
// buttons. It does the work that concerns only itself; the page wires the buttons to its
// handlers, which call in here.
class SettingsView : public QScrollArea
{
    Q_OBJECT

public:
    explicit SettingsView(QWidget* parent = nullptr);

    // Every text afresh, the toggles from the settings (writing nothing back), the URL editor
    // closed, the dashboard list rebuilt and the status line cleared.
    void Fill(const EntityStore& store, const QList<Dashboard>& dashboards);
    // The counts of the cache and the last-sync time.
    void FillCounts(const EntityStore& store);
    void SetDashboards(const QList<Dashboard>& dashboards);

    // The editor opens on the saved URL with the keyboard focus in its box.
    void OpenUrlEditor();
    // Saves the box's URL, normalised, and closes the editor; nothing but a message for a blank box.
    std::optional<QString> SaveUrl();

    // The accent options, saved and applied at once unless the view is filling its toggles.
    void SaveAccentTiles();
    void SaveSystemAccent();

    void SetSyncBusy(bool busy);
    void SetExportBusy(bool busy);
    void SetStatus(const QString& text);

    // "1.2.3" as "1.2.3.0": the version always shows four numbers.
    static QString FourPartVersion(const QString& version);

    QLabel* VersionText = nullptr;
    ToggleSwitch* SystemAccentToggle = nullptr;
    ToggleSwitch* AccentTilesToggle = nullptr;
    QLabel* EntityCountText = nullptr;
    QLabel* LightCountText = nullptr;
    QLabel* SensorCountText = nullptr;
    QLabel* LastSyncText = nullptr;
    QLabel* ServerUrlText = nullptr;
    QPushButton* ChangeUrlButton = nullptr;
    QWidget* UrlEditPanel = nullptr;
    QLineEdit* UrlEditBox = nullptr;
    QPushButton* SaveUrlButton = nullptr;
    QPushButton* SyncNowButton = nullptr;
    QPushButton* ReauthButton = nullptr;
    QPushButton* ForgetButton = nullptr;
    QWidget* DashboardList = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QProgressBar* SettingsProgress = nullptr;
    QLabel* SettingsStatusText = nullptr;

signals:
    // The delete button of a dashboard in the list was clicked.
    void DeleteDashboardRequested(qint64 dashboardId);

private:
    void BuildUrlEditor(QVBoxLayout* layout);
    void ShowUrlEditor(bool shown);

    bool _suppressToggleEvents = false;
};
