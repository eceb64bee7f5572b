#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMainWindow;
class QStackedWidget;
class QWidget;

// How the app was launched: a pre-launch only prepares the window's frame.
struct LaunchArgs
{
    bool PreLaunch = false;
    QString Arguments;
};

// The application object: owns the one window and its root frame, shows the page on launch and
// turns the platform's application states into suspending and resuming notifications.
class App : public QObject
{
    Q_OBJECT

public:
    using PageFactory = std::function<QWidget*(const QString& arguments)>;

    explicit App(PageFactory createPage);
    ~App() override;

    void OnLaunched(const LaunchArgs& args);
    void OnSuspending();
    [[noreturn]] void OnNavigationFailed(const QString& pageTypeName);

    QMainWindow* Window() const { return window_; }
    // The frame's page, null until the first real launch.
    QWidget* Page() const;
    int FramesCreated() const { return framesCreated_; }

signals:
    void Suspending();
    void Resuming();

private:
    void OnApplicationStateChanged(Qt::ApplicationState state);

    PageFactory createPage_;
    QMainWindow* window_;
    QPointer<QStackedWidget> frame_;
    int framesCreated_ = 0;
    bool suspended_ = false;
};
