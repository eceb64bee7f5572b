/*
 * Builds the Connect and Dashboard views, decides at the first showing which of them opens, and
 * runs the navigation bar and the refresh timer. The constructor creates widgets and helpers,
 * while the saved address, dashboards and token are read when the first show event calls
 * MainPage_Loaded. From there a saved token leads to a session and EnterDashboardMode, and a
 * missing one to the Connect view. The status lines, the bar's highlight and the timer all go by
 * _viewMode, so it has to change together with the views' visibility.
 */
#include "MainPage.h"

#include "AppSettings.h"
#include "BackupCommands.h"
#include "AppTheme.h"
#include "CredentialStore.h"
#include "IconFont.h"
#include "Launcher.h"
#include "PageWidgets.h"
#include "QtFileDialogs.h"
#include "SegoeGlyphs.h"
#include "SettingsView.h"
#include "ThemeBrush.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshIntervalMs = 10000;

// Goes through fromUcs4 because a code point above U+FFFF takes two QChars: U+1F600 gives a string
// of length 2, U+E700 one of length 1.
QString Glyph(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

}

MainPage::MainPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    NavBar = new QWidget;
    NavBar->setObjectName(QStringLiteral("NavBar"));
    NavBar->setFixedHeight(48);
    NavBarLayout = new QGridLayout(NavBar);
    NavBarLayout->setContentsMargins(0, 0, 0, 0);
    NavBarLayout->setSpacing(0);
    // Stays hidden until BuildNavBar finds a saved login.
    NavBar->setVisible(false);
    layout->addWidget(NavBar);

    // The editor has to exist before the views: BuildDashboardView lets it build the button row
    // and the layout overlay, and ends with UpdateEditChrome, which also goes through m_editor.
    m_editor = std::make_unique<DashboardEditor>(*this);
    BuildConnectView();
    BuildDashboardView();
    BuildSettingsView();
    layout->addWidget(ConnectView, 1);
    layout->addWidget(DashboardView, 1);
    layout->addWidget(SettingsView, 1);
    // Leaves just the Connect view showing, in step with the initial value of _viewMode.
    DashboardView->setVisible(false);
    SettingsView->setVisible(false);

    AppTheme::ApplyAccent();
    _backup = std::make_unique<BackupService>(_entityStore, _dashboardStore);
    // BackupCommands keeps a reference to the service, so _backup is created first and must not be
    // replaced while the commands live.
    m_backupCommands = std::make_unique<BackupCommands>(*_backup, std::make_unique<QtFileDialogs>());
}

// Defined here because the header only declares BackupCommands, and destroying a unique_ptr to it
// needs the complete type.
MainPage::~MainPage() = default;

void MainPage::BuildConnectView()
{
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setContentsMargins(16, 16, 16, 16);

    // Takes the pointer by reference, so each call fills in the member it is given. The label's
    // text doubles as the accessible name.
    auto addBox = [form](QLineEdit*& box, const QString& name, const QString& label, const QString& placeholder) {
        box = new QLineEdit;
        box->setObjectName(name);
        box->setAccessibleName(label);
        box->setPlaceholderText(placeholder);
        form->addRow(label, box);
    };
    addBox(ServerUrlBox, QStringLiteral("ServerUrlBox"), tr("Server URL"), QStringLiteral("http://homeassistant.local:8123"));
    addBox(UsernameBox, QStringLiteral("UsernameBox"), tr("Username"), QString());
    addBox(PasswordInput, QStringLiteral("PasswordInput"), tr("Password"), QString());
    PasswordInput->setEchoMode(QLineEdit::Password);

    IgnoreCertCheckBox = new QCheckBox(tr("Ignore certificate errors (self-signed)"));
    IgnoreCertCheckBox->setObjectName(QStringLiteral("IgnoreCertCheckBox"));
    form->addRow(IgnoreCertCheckBox);

    // The doubled ampersand is shown as one; a single one would mark the next character as the
    // button's shortcut key.
    ConnectButton = new QPushButton(tr("Connect && Sync"));
    ConnectButton->setObjectName(QStringLiteral("ConnectButton"));
    connect(ConnectButton, &QPushButton::clicked, this, &MainPage::ConnectButton_Click);
    form->addRow(ConnectButton);
    ConnectImportButton = new QPushButton(tr("Import backup"));
    ConnectImportButton->setObjectName(QStringLiteral("ConnectImportButton"));
    connect(ConnectImportButton, &QPushButton::clicked, this, &MainPage::ImportButton_Click);
    form->addRow(ConnectImportButton);

    ConnectProgress = PageWidgets::MakeProgressRing(QStringLiteral("ConnectProgress"));
    form->addRow(ConnectProgress);
    ConnectStatusText = PageWidgets::MakeStatusLine(QStringLiteral("ConnectStatusText"));
    form->addRow(ConnectStatusText);

    ConnectView = new QScrollArea;
    PageWidgets::ScrollOver(ConnectView, QStringLiteral("ConnectView"), content);
}

void MainPage::BuildDashboardView()
{
    DashboardView = new QWidget;
    DashboardView->setObjectName(QStringLiteral("DashboardView"));
    auto* layout = new QVBoxLayout(DashboardView);
    layout->setContentsMargins(0, 0, 0, 0);

    DashboardTitleText = new QLabel;
    DashboardTitleText->setObjectName(QStringLiteral("DashboardTitleText"));
    // A title that looks like markup is shown letter for letter; with the label's default format
    // Qt could render it as rich text.
    DashboardTitleText->setTextFormat(Qt::PlainText);
    DashboardTitleText->setContentsMargins(12, 8, 12, 0);
    QFont titleFont = DashboardTitleText->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    DashboardTitleText->setFont(titleFont);
    layout->addWidget(DashboardTitleText);
    layout->addWidget(m_editor->BuildChrome());
    DashboardStatusText = PageWidgets::MakeStatusLine(QStringLiteral("DashboardStatusText"));
    DashboardStatusText->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(DashboardStatusText);

    // The tile grids lie on top of each other here; only the current one is seen and touched.
    TilesHost = new QWidget;
    TilesHost->setObjectName(QStringLiteral("TilesHost"));
    auto* host = new QGridLayout(TilesHost);
    host->setContentsMargins(0, 0, 0, 0);
    m_editor->BuildLayoutOverlay(host);
    layout->addWidget(TilesHost, 1);
    // Comes last, once the button row and the overlay have been built.
    UpdateEditChrome();
}

// Qt sends this event at each showing, also when a hidden page comes back, but the stored state is
// to be loaded once.
void MainPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before loading, so a show event that arrives while MainPage_Loaded is running, or after
    // it threw, does not load a second time.
    m_loaded = true;
    MainPage_Loaded();
}

void MainPage::MainPage_Loaded()
{
    const std::optional<QString> url = AppSettings::BaseUrl();
    // Without a stored address the box stays empty and its placeholder remains visible.
    if (url && !url->isEmpty())
        ServerUrlBox->setText(*url);
    IgnoreCertCheckBox->setChecked(AppSettings::IgnoreCertificateErrors());
    _dashboards = _dashboardStore.LoadDashboards();
    ApplyDefaultTitles();

    const std::optional<QString> refreshToken = CredentialStore::ReadRefreshToken();
    if (refreshToken && !refreshToken->isEmpty()) {
        // The session gets the function that reads the token, not the token read above, so it can
        // ask the credential store itself.
        _session = std::make_shared<HaSession>(AppSettings::BaseUrl().value_or(QString()),
                                               AppSettings::IgnoreCertificateErrors(), &CredentialStore::ReadRefreshToken);
        // Comes before EnterDashboardMode, which falls back to the Connect view when the list of
        // dashboards is empty.
        EnsureDefaultDashboard();
        EnterDashboardMode();
        return;
    }
    _viewMode = ViewMode::Connect;
    ConnectView->setVisible(true);
    DashboardView->setVisible(false);
    SettingsView->setVisible(false);
    NavBar->setVisible(false);
}

// Only raises a flag. The timer keeps running and Timer_Tick returns early, so after resuming the
// next refresh comes with the next tick, at most about 10 seconds later, not at once.
void MainPage::App_Suspending()
{
    _isSuspended = true;
}

void MainPage::App_Resuming()
{
    _isSuspended = false;
}

// Shows one view and hides the other two. It does not rebuild the navigation bar, whose highlight
// was fixed when its buttons were made; a caller that needs the highlight to follow calls
// BuildNavBar after this.
void MainPage::SetViewMode(ViewMode mode)
{
    _viewMode = mode;
    ConnectView->setVisible(mode == ViewMode::Connect);
    DashboardView->setVisible(mode == ViewMode::Dashboard);
    SettingsView->setVisible(mode == ViewMode::Settings);
}

void MainPage::EnterDashboardMode()
{
    BuildNavBar();
    SyncTileViews();
    if (!_dashboards.isEmpty()) {
        SelectDashboard(_dashboards.first());
    } else {
        _viewMode = ViewMode::Connect;
        ConnectView->setVisible(true);
        DashboardView->setVisible(false);
        SettingsView->setVisible(false);
    }
    // Started even when the Connect view was chosen above; ticks do nothing until _viewMode is
    // Dashboard.
    StartRefreshTimer();
}

void MainPage::StartRefreshTimer()
{
    if (!_refreshTimer) {
        _refreshTimer = new QTimer(this);
        _refreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
        _refreshTimer->setInterval(kRefreshIntervalMs);
        connect(_refreshTimer, &QTimer::timeout, this, &MainPage::Timer_Tick);
    }
    // Starting an active timer would begin its interval again, so repeated calls would keep
    // pushing the next refresh back.
    if (!_refreshTimer->isActive())
        _refreshTimer->start();
}

void MainPage::StopRefreshTimer()
{
    if (_refreshTimer)
        _refreshTimer->stop();
}

// Starts no refresh while the app is suspended, another view is shown or tiles are being edited.
// It does not stop a refresh that is already under way.
void MainPage::Timer_Tick()
{
    if (_isSuspended || _viewMode != ViewMode::Dashboard || _isEditing)
        return;
    // Passes no report function, unlike the New dashboard button, whose failures go to
    // ReportActionFailure.
    Launcher::Start(RefreshCurrentDashboardAsync(), {});
}

// Rebuilds the whole bar: Settings, one button for each dashboard in list order, then New
// dashboard. Highlights, titles and icons are read at this moment, so a later change to them shows
// only after another call.
void MainPage::BuildNavBar()
{
    while (QLayoutItem* item = NavBarLayout->takeAt(0)) {
        // takeAt gives up the layout item but leaves its widget alive, so both have to be deleted
        // or the old buttons would stay on the bar.
        delete item->widget();
        delete item;
    }
    // A grid layout does not drop columns once used. Going from five dashboards to two leaves 4
    // buttons in 7 columns; if the last 3 kept their stretch of 1, they would hold 3/7 of the
    // width empty.
    for (int column = 0; column < NavBarLayout->columnCount(); ++column)
        NavBarLayout->setColumnStretch(column, 0);

    int column = 0;
    auto place = [this, &column](QPushButton* button) {
        NavBarLayout->addWidget(button, 0, column);
        NavBarLayout->setColumnStretch(column, 1);
        ++column;
    };

    QPushButton* settings =
        CreateNavButton(Glyph(SegoeGlyphs::Settings), _viewMode == ViewMode::Settings, tr("Settings"));
    connect(settings, &QPushButton::clicked, this, [this] { RunAction([this] { ShowSettings(); }); });
    place(settings);

    for (const Dashboard& dashboard : std::as_const(_dashboards)) {
        const bool selected = _viewMode == ViewMode::Dashboard && _currentDashboard && _currentDashboard->Id == dashboard.Id;
        const QString glyph = dashboard.IconGlyph && !dashboard.IconGlyph->isEmpty() ? *dashboard.IconGlyph
                                                                                     : Glyph(SegoeGlyphs::Home);
        QPushButton* button = CreateNavButton(glyph, selected, dashboard.Title);
        // The handler keeps the id, not the loop's reference, which would dangle once the list
        // changes. It looks the dashboard up at the click, and does nothing if none has that id
        // any more.
        const qint64 id = dashboard.Id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            // Leaving edit mode rebuilds the edited tiles from the store, which may fail.
            m_editor->RunGuarded([this, id] {
                for (const Dashboard& candidate : std::as_const(_dashboards)) {
                    if (candidate.Id == id)
                        return SelectDashboard(candidate);
                }
            });
        });
        place(button);
    }

    QPushButton* add = CreateNavButton(Glyph(SegoeGlyphs::Add), false, tr("New dashboard"));
    connect(add, &QPushButton::clicked, this, [this] {
        // Creating a dashboard can outlast the page. The QPointer turns null when the page is
        // destroyed, and a late failure message is then dropped.
        Launcher::Start(CreateDashboardAsync(), [page = QPointer<MainPage>(this)](const QString& message) {
            if (page)
                page->ReportActionFailure(message);
        });
    });
    place(add);

    NavBar->setVisible(HasSavedLogin());
}

QPushButton* MainPage::CreateNavButton(const QString& glyph, bool selected, const QString& accessibleName)
{
    auto* button = new QPushButton;
    IconFont::ShowOn(button, glyph, 20);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setProperty("selected", selected);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Reads the accent colour each time it runs, so calling it again repaints with the current
    // one. HexArgb keeps the colour's alpha, which the style sheet understands.
    auto paint = [button, selected] {
        const QString background = selected ? AppTheme::AccentBrush()->Color().name(QColor::HexArgb)
                                            : QStringLiteral("transparent");
        button->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 0; background: %1; }").arg(background));
    };
    paint();
    // The button is the connection's context, so deleting it in BuildNavBar also ends the
    // connection, and the brush never calls a lambda whose button is gone.
    if (selected)
        connect(AppTheme::AccentBrush(), &ThemeBrush::Changed, button, paint);
    return button;
}

// A missing and an empty token both count as no login. The store is asked at each call, so nothing
// here can go stale.
bool MainPage::HasSavedLogin() const
{
    const std::optional<QString> token = CredentialStore::ReadRefreshToken();
    return token && !token->isEmpty();
}

// Connect mode writes to the Connect view's line and both other modes to the Settings view's.
// ReportActionFailure chooses among all three lines.
void MainPage::SetStatus(const QString& text)
{
    (_viewMode == ViewMode::Connect ? ConnectStatusText : SettingsView->SettingsStatusText)->setText(text);
}

// Picks the indicator by the mode at the time of the call. If the mode changes between
// SetBusy(true) and SetBusy(false), the second call may reach the other indicator and leave the
// first one visible.
void MainPage::SetBusy(bool busy)
{
    (_viewMode == ViewMode::Connect ? ConnectProgress : SettingsView->SettingsProgress)->setVisible(busy);
}

void MainPage::ShowConnectError(const QString& message)
{
    ConnectStatusText->setText(QStringLiteral("Error: ") + message);
}

// Splitting keeps empty parts, so two spaces between words give an empty word that is skipped here
// and restored by the join: "living  room" becomes "Living  Room". Letters after the first are
// left alone.
QString MainPage::CapitalizeWords(const QString& text)
{
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return text.isEmpty() ? text : words.join(u' ');
}

QString MainPage::GetDomain(const QString& entityId)
{
    return EntityRecord::DomainOfId(entityId);
}

void MainPage::ReportActionFailure(const QString& message)
{
    // A failed dashboard or settings action is shown on the status line of the view shown.
    QLabel* line = _viewMode == ViewMode::Connect    ? ConnectStatusText
                   : _viewMode == ViewMode::Settings ? SettingsView->SettingsStatusText
                                                     : DashboardStatusText;
    line->setText(QStringLiteral("Error: ") + message);
}

// Watches made earlier carry the old number: one made at 0 no longer matches once m_session is 1.
// The number goes up before the dialog is rejected, so whatever the closing sets off already finds
// the new sign-in in place.
void MainPage::OvertakeSessionWork()
{
    ++m_session;
    // The next tap belongs to the new sign-in and answers at once; a dialog of the old one closes.
    m_entityDialogBusy = false;
    if (m_entityDialog)
        m_entityDialog->reject();
}
