#include "App.h"

#include "UserError.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QStackedWidget>

App::App(PageFactory createPage)
    : createPage_(std::move(createPage))
    , window_(new QMainWindow)
{
    window_->setWindowTitle(QStringLiteral("Brindlecast"));
    // A phone in portrait by default; the layout follows any size on a desktop or wall tablet.
    window_->resize(420, 800);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &App::OnApplicationStateChanged);
    connect(this, &App::Suspending, this, &App::OnSuspending);
}

App::~App()
{
    delete window_;
}

QWidget* App::Page() const
{
    return frame_ ? frame_->currentWidget() : nullptr;
}

void App::OnLaunched(const LaunchArgs& args)
{
    if (!frame_) {
        frame_ = new QStackedWidget;
        frame_->setObjectName(QStringLiteral("RootFrame"));
        window_->setCentralWidget(frame_);
        ++framesCreated_;
    }
    if (args.PreLaunch)
        return;
    if (frame_->count() == 0) {
        QWidget* page = nullptr;
        try {
            page = createPage_(args.Arguments);
        } catch (const std::exception&) {
            OnNavigationFailed(QStringLiteral("Brindlecast.MainPage"));
        }
        frame_->addWidget(page);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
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
    const bool suspended = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (suspended && !suspended_) {
        suspended_ = true;
        emit Suspending();
    } else if (state == Qt::ApplicationActive && suspended_) {
        suspended_ = false;
        emit Resuming();
    }
}
