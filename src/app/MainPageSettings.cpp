// The Settings view's handlers on the main page: showing the view, Sync now, signing out,
// the server URL and the accent options. The view's own work is in SettingsView.
#include "MainPage.h"

#include "AppSettings.h"
#include "CredentialStore.h"
#include "Launcher.h"
#include "SettingsView.h"
#include "ToggleSwitch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

void MainPage::BuildSettingsView()
{
    // The member has the same name as its class and hides it here, so the class needs the leading
    // ::.
    SettingsView = new ::SettingsView;
    // Wraps a handler in RunAction, because an exception must not leave a Qt slot. Sync, export
    // and import are connected directly: they run through Launcher, each with its own failure
    // message.
    auto guarded = [this](void (MainPage::*handler)()) {
        return [this, handler] { RunAction([this, handler] { (this->*handler)(); }); };
    };
    connect(SettingsView->SyncNowButton, &QPushButton::clicked, this, &MainPage::SyncNowButton_Click);
    connect(SettingsView->ForgetButton, &QPushButton::clicked, this, guarded(&MainPage::ForgetButton_Click));
    connect(SettingsView->ReauthButton, &QPushButton::clicked, this, guarded(&MainPage::ReauthButton_Click));
    connect(SettingsView->ChangeUrlButton, &QPushButton::clicked, this, guarded(&MainPage::ChangeUrlButton_Click));
    connect(SettingsView->SaveUrlButton, &QPushButton::clicked, this, guarded(&MainPage::SaveUrlButton_Click));
    connect(SettingsView->UrlEditBox, &QLineEdit::returnPressed, this, guarded(&MainPage::SaveUrlButton_Click));
    connect(SettingsView->AccentTilesToggle, &ToggleSwitch::toggled, this,
            guarded(&MainPage::AccentTilesToggle_Toggled));
    connect(SettingsView->SystemAccentToggle, &ToggleSwitch::toggled, this,
            guarded(&MainPage::SystemAccentToggle_Toggled));
    // Carries the dashboard's id, which guarded cannot pass on, so it calls RunAction itself.
    connect(SettingsView, &SettingsView::DeleteDashboardRequested, this,
            [this](qint64 id) { RunAction([this, id] { DeleteDashboardButton_Click(id); }); });
    connect(SettingsView->ExportButton, &QPushButton::clicked, this, &MainPage::ExportButton_Click);
    connect(SettingsView->ImportButton, &QPushButton::clicked, this, &MainPage::ImportButton_Click);
}

void MainPage::ShowSettings()
{
    // Filled on each showing, so counts and dashboards changed since the last visit are current.
    SettingsView->Fill(_entityStore, _dashboards);
    SetViewMode(ViewMode::Settings);
    BuildNavBar();
}

void MainPage::SyncNowButton_Click()
{
    // Receives only what escapes SyncNowAsync, which reports failures of the sync itself. The view
    // may be gone by then.
    Launcher::Start(SyncNowAsync(), [view = QPointer<::SettingsView>(SettingsView)](const QString& message) {
        if (view)
            view->SetStatus(QStringLiteral("Sync failed: ") + message);
    });
}

// Syncs the entities into the cache, then rebuilds the tiles from it. The watch is taken before
// the first wait, so a sign-out or URL change during any wait is noticed at the next check.
QCoro::Task<void> MainPage::SyncNowAsync()
{
    if (!_session) {
        SettingsView->SetStatus(QStringLiteral("Not connected. Sign in first."));
        co_return;
    }
    const SessionWatch watch = WatchSession();
    SettingsView->SetSyncBusy(true);
    SettingsView->SetStatus(QStringLiteral("Syncing entities..."));
    try {
        // Keeps the session alive through the waits, even if _session is replaced meanwhile.
        const std::shared_ptr<HaSession> session = _session;
        const QString token = co_await session->GetAccessTokenAsync();
        // Throws into the catch below, which stays silent when the watch is no longer current, so
        // an overtaken sync writes no status over newer text.
        watch.ThrowUnlessCurrent();
        co_await SyncEntitiesAsync(session->BaseUrl, session->IgnoreCertificateErrors, token);
        watch.ThrowUnlessCurrent();
        SyncTileViews();
        SettingsView->FillCounts(_entityStore);
        SettingsView->SetStatus(QStringLiteral("Synced %1 entities.").arg(_entityStore.CountAll()));
    } catch (const std::exception& failure) {
        if (watch.IsCurrent())
            SettingsView->SetStatus(QStringLiteral("Sync failed: ") + MessageOf(failure));
    }
    // Asks only whether the page still exists, not whether the sync is current: an overtaken sync
    // must also release the busy state it set.
    if (watch.Page)
        SettingsView->SetSyncBusy(false);
}

void MainPage::ForgetButton_Click()
{
    SignOut(QStringLiteral("Saved login removed."));
}

void MainPage::ReauthButton_Click()
{
    SignOut(QStringLiteral("Sign in again to re-authenticate."));
}

// Shared by Forget and Re-authenticate, which differ only in the message. Running work is
// overtaken first, so that it ends at its next check.
void MainPage::SignOut(const QString& message)
{
    // The session, the Connect view's server box, the settings, the cache and the dashboards
    // stay: the next sign-in replaces what it needs to.
    OvertakeSessionWork();
    CredentialStore::Clear();
    ClearSignInBoxes();
    StopRefreshTimer();
    ConnectStatusText->setText(message);
    SetViewMode(ViewMode::Connect);
    NavBar->setVisible(false);
}

void MainPage::ClearSignInBoxes()
{
    UsernameBox->clear();
    PasswordInput->clear();
    // Qt reads a single & in button text as a shortcut mark, so && shows one &.
    ConnectButton->setText(tr("Connect && Sync"));
}

void MainPage::ChangeUrlButton_Click()
{
    SettingsView->OpenUrlEditor();
}

void MainPage::SaveUrlButton_Click()
{
    // No value means there is no URL to use; running work and the session are then left alone.
    const std::optional<QString> url = SettingsView->SaveUrl();
    if (!url)
        return;
    // Comes before the session is replaced, so work begun against the old URL does not carry on
    // beside the new one.
    OvertakeSessionWork();
    // Whether or not one existed: the next token request refreshes against the new URL.
    _session = std::make_shared<HaSession>(*url, AppSettings::IgnoreCertificateErrors(),
                                           &CredentialStore::ReadRefreshToken);
}

void MainPage::AccentTilesToggle_Toggled()
{
    SettingsView->SaveAccentTiles();
}

void MainPage::SystemAccentToggle_Toggled()
{
    SettingsView->SaveSystemAccent();
}

// Returns true if the action finished and false if it threw a std::exception, which is reported on
// the page; anything else thrown passes through.
bool MainPage::RunAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        ReportActionFailure(MessageOf(failure));
        return false;
    }
}
