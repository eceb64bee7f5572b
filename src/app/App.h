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

    QMainWindow* Window() const { return m_window; }
    // The frame's page, null until the first real launch.
    QWidget* Page() const;
    int FramesCreated() const { return m_framesCreated; }

signals:
    void Suspending();
    void Resuming();

private:
    void OnApplicationStateChanged(Qt::ApplicationState state);

    PageFactory m_createPage;
    QMainWindow* m_window;
    QPointer<QStackedWidget> m_frame;
    int m_framesCreated = 0;
    bool m_suspended = false;
};
