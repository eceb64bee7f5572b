/*
 * Starts the Qt application, answers a version query, and otherwise either hands its arguments to
 * a running instance or launches the app itself. The single-instance check comes before the App is
 * built, so a second start exits early with code 0. The suspend, resume and later-launch signals
 * are connected before the first OnLaunched, and then the event loop runs until exit.
 */
#include "App.h"
#include "DesktopIdentity.h"
#include "MainPage.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlecast"));
    QCoreApplication::setApplicationName(QStringLiteral("Brindlecast"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRINDLECAST_VERSION));
    DesktopIdentity::Apply();
    // Answered after Qt is up, so it also proves an installed copy finds its plugins and resources.
    if (QCoreApplication::arguments().contains(QStringLiteral("--version"))) {
        std::printf("Brindlecast %s\n", BRINDLECAST_VERSION);
        return 0;
    }

    // mid(1) drops the program path and the rest is joined with single spaces, so the arguments
    // "a" and "b" give "a b", and a plain start gives an empty string.
    const QString arguments = QCoreApplication::arguments().mid(1).join(u' ');
    SingleInstance instance;
    if (instance.HandOverToRunningInstance(arguments))
        return 0;

    try {
        App app([](const QString&) {
            auto* page = new MainPage;
            return page;
        });
        QObject::connect(&app, &App::Suspending, [&app] {
            // The cast gives null when there is no page or it is of another type, and the signal
            // is then ignored.
            if (auto* page = qobject_cast<MainPage*>(app.Page()))
                page->App_Suspending();
        });
        QObject::connect(&app, &App::Resuming, [&app] {
            if (auto* page = qobject_cast<MainPage*>(app.Page()))
                page->App_Resuming();
        });
        // A later start of the app only shows this window again.
        QObject::connect(&instance, &SingleInstance::LaunchRequested, &app,
                         [&app](const QString& launchArguments) { app.OnLaunched(LaunchArgs{false, launchArguments}); });
        app.OnLaunched(LaunchArgs{false, arguments});
        return QApplication::exec();
    } catch (const std::exception& failure) {
        // Unwinding has already destroyed the App here, so the message box has no parent window.
        QMessageBox::critical(nullptr, QStringLiteral("Brindlecast"), QString::fromUtf8(failure.what()));
        return 1;
    }
}
