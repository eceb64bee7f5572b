/*
 * Checks when App creates its frame and its page, when its window is shown, and how it follows the
 * application state. Each test hands App a page factory, which counts its calls, records its
 * arguments or throws, so that no real page is needed. The first value given to OnLaunched marks a
 * pre-launch, the second carries the launch arguments.
 */
#include "App.h"
#include "DesktopIdentity.h"
#include "UserError.h"

#include <QMainWindow>
#include <QStackedWidget>
#include <QTest>

class TestApp : public QObject
{
    Q_OBJECT

    int pagesCreated = 0;
    QString lastArguments;

private slots:
    // Qt Test runs all tests on one object, so the count would otherwise carry over.
    void init() { pagesCreated = 0; }

    void PreLaunchPreparesTheFrameOnly()
    {
        App app([this](const QString&) { ++pagesCreated; return new QWidget; });
        app.OnLaunched({true, QString()});
        QCOMPARE(app.FramesCreated(), 1);
        QCOMPARE(pagesCreated, 0);
        QVERIFY(!app.Window()->isVisible());

        // The real launch reuses the prepared frame and builds the page that the pre-launch held
        // back.
        app.OnLaunched({false, QStringLiteral("tile")});
        QCOMPARE(app.FramesCreated(), 1);
        QCOMPARE(pagesCreated, 1);
        QVERIFY(app.Window()->isVisible());
    }

    void ASecondLaunchOnlyActivates()
    {
        App app([this](const QString& arguments) {
            ++pagesCreated;
            lastArguments = arguments;
            return new QWidget;
        });
        app.OnLaunched({false, QStringLiteral("first")});
        QWidget* page = app.Page();
        // Hidden first, so that the visible window at the end must come from the second launch.
        app.Window()->hide();
        app.OnLaunched({false, QStringLiteral("second")});
        QCOMPARE(app.FramesCreated(), 1);
        QCOMPARE(pagesCreated, 1);
        // The factory did not run again, so the second launch's arguments never reached it.
        QCOMPARE(lastArguments, QStringLiteral("first"));
        QCOMPARE(app.Page(), page);
        QVERIFY(app.Window()->isVisible());
    }

    void APageThatCannotBeBuiltIsANavigationFailure()
    {
        // The return type is spelled out because a lambda that only throws would return void and
        // not fit the factory.
        App app([](const QString&) -> QWidget* { throw UserError(QStringLiteral("disk full")); });
        try {
            app.OnLaunched({false, QString()});
            QFAIL("no failure");
        } catch (const UserError& failure) {
            // The failure names the page that could not be loaded, not the cause "disk full".
            QCOMPARE(MessageOf(failure), QStringLiteral("Failed to load Page Brindlecast.MainPage"));
        }
    }

    void SuspendingAndResumingFollowTheApplicationState()
    {
        App app([](const QString&) { return new QWidget; });
        int suspending = 0;
        int resuming = 0;
        connect(&app, &App::Suspending, this, [&] { ++suspending; });
        connect(&app, &App::Resuming, this, [&] { ++resuming; });
        // Raised by hand, since a test cannot make the platform hide or suspend it. Hidden
        // followed by Suspended must count as one suspension, not two.
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationHidden));
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationSuspended));
        QCOMPARE(suspending, 1);
        QCOMPARE(resuming, 0);
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
        QCOMPARE(resuming, 1);
    }

    // A taskbar groups the window with the installed entry by this name, and shows its icon.
    void TheWindowCarriesTheDesktopIdAndIcon()
    {
        DesktopIdentity::Apply();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("app.brindlecast.Brindlecast"));
        App app([](const QString&) { return new QWidget; });
        app.OnLaunched({false, QString()});
        const QIcon icon = app.Window()->windowIcon();
        QVERIFY(!icon.isNull());
        // A size that is absent is named in the failure message.
        for (const int size : {16, 48, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
};

QTEST_MAIN(TestApp)
#include "TestApp.moc"
