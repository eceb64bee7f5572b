// The backup commands on the main page: export, and import with the page reset that follows it.
// Choosing, reading, writing and confirming are BackupCommands' work.
#include "MainPage.h"

#include "AppSettings.h"
#include "BackupCommands.h"
#include "Launcher.h"
#include "SettingsView.h"
#include "TileGridView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <qcoro/qcorofuture.h>

void MainPage::SetFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    m_backupCommands->SetFileDialogs(std::move(dialogs));
}

void MainPage::ExportButton_Click()
{
    Launcher::Start(m_backupCommands->ExportAsync(this, SettingsView),
                    [view = QPointer<::SettingsView>(SettingsView)](const QString& message) {
                        if (view)
                            view->SetStatus(QStringLiteral("Export failed: ") + message);
                    });
}

void MainPage::ImportButton_Click()
{
    Launcher::Start(ImportAsync(), [page = QPointer<MainPage>(this)](const QString& message) {
        if (page)
            page->SetStatus(QStringLiteral("Import failed: ") + message);
    });
}

QCoro::Task<void> MainPage::ImportAsync()
{
    QPointer<MainPage> alive(this);
    const std::optional<BackupData> data =
        co_await m_backupCommands->ChooseImportAsync(this, [this](const QString& text) { SetStatus(text); });
    if (!alive || !data)
        co_return;

    SetImportBusy(true);
    SetStatus(QStringLiteral("Importing..."));
    // A sign-in or sync still waiting on the server must not undo what the import promises. Rows
    // its save is writing right now cannot be called back: the import empties the cache after them.
    OvertakeSessionWork();
    if (m_entitySave.isRunning()) {
        QFuture<std::exception_ptr> saving = m_entitySave;
        co_await saving;
        if (!alive)
            co_return;
    }
    try {
        // And again as it resets the page: work begun while it waited (a refresh, a tap from the
        // navigation bar) belongs to the sign-in it ends.
        OvertakeSessionWork();
        _backup->ApplyImport(data);
        ResetAfterImport();
    } catch (const std::exception& failure) {
        SetImportBusy(false);
        SetStatus(QStringLiteral("Import failed: ") + MessageOf(failure));
    }
}

void MainPage::SetImportBusy(bool busy)
{
    SettingsView->ImportButton->setEnabled(!busy);
    ConnectImportButton->setEnabled(!busy);
    SetBusy(busy);
}

void MainPage::ResetAfterImport()
{
    // The page as after a sign-out, with the imported dashboards loaded and no grids built.
    StopRefreshTimer();
    _session.reset();
    _currentDashboard.reset();
    for (const QPointer<TileGridView>& view : std::as_const(_tilesViews))
        delete view.data();
    _tilesViews.clear();
    _tileCollections.clear();
    _dashboards = _dashboardStore.LoadDashboards();
    ApplyDefaultTitles();

    const std::optional<QString> url = AppSettings::BaseUrl();
    if (url && !url->isEmpty())
        ServerUrlBox->setText(*url);
    IgnoreCertCheckBox->setChecked(AppSettings::IgnoreCertificateErrors());
    ClearSignInBoxes();
    SetImportBusy(false);
    ConnectStatusText->setText(QStringLiteral("Backup imported. Please sign in to finish."));
    SetViewMode(ViewMode::Connect);
    NavBar->setVisible(false);
}
