/*
 * Creates the single window up front and its root frame on the first launch. OnLaunched fills the
 * frame with a page once and shows the window, unless the launch is a pre-launch. Platform state
 * changes pass through m_suspended, so Suspending and Resuming alternate.
 */
#include "App.h"

#include "DarkTheme.h"
#include "UserError.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QStackedWidget>

App::App(PageFactory createPage)
    : m_createPage(std::move(createPage))
    , m_window(new QMainWindow)
{
    DarkTheme::ApplyToApplication();
    m_window->setWindowTitle(QStringLiteral("Brindlecast"));
    // A phone in portrait by default; the layout follows any size on a desktop or wall tablet.
    m_window->resize(420, 800);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &App::OnApplicationStateChanged);
    connect(this, &App::Suspending, this, &App::OnSuspending);
}

App::~App()
{
    delete m_window;
}

QWidget* App::Page() const
{
    return m_frame ? m_frame->currentWidget() : nullptr;
}

void App::OnLaunched(const LaunchArgs& args)
{
    if (!m_frame) {
        m_frame = new QStackedWidget;
        m_frame->setObjectName(QStringLiteral("RootFrame"));
        m_window->setCentralWidget(m_frame);
        ++m_framesCreated;
    }
    if (args.PreLaunch)
        return;
    // The factory runs only while the frame is empty, so a later launch shows the existing page
    // and its arguments are not used. If the factory throws, the frame stays empty and the next
    // launch tries again.
    if (m_frame->count() == 0) {
        QWidget* page = nullptr;
        try {
            page = m_createPage(args.Arguments);
        } catch (const std::exception&) {
            OnNavigationFailed(QStringLiteral("Brindlecast.MainPage"));
        }
        m_frame->addWidget(page);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void App::OnSuspending()
{
    // Nothing is saved on suspension: every write already went to disk when it was made.
}

void App::OnNavigationFailed(const QString& pageTypeName)
{
    throw UserError(QStringLiteral("Failed to load Page ") + pageTypeName);
}

void App::OnApplicationStateChanged(Qt::ApplicationState state)
{
    // Hidden, then Suspended, then Active gives one Suspending and one Resuming; Inactive changes
    // nothing.
    const bool suspended = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (suspended && !m_suspended) {
        m_suspended = true;
        emit Suspending();
    } else if (state == Qt::ApplicationActive && m_suspended) {
        m_suspended = false;
        emit Resuming();
    }
}
