/*
 * Starts the whole app on a dashboard of fan tiles and checks how its dialogs appear inside the
 * main window. One test compares two pictures of the window, taken before and after the entity
 * dialog opens, to see that it is centred and that everything around it is dimmed. The other goes
 * through the kinds in Shown, opens each with Open, and reads its title as a screen reader would.
 * Both need an exposed window and a first tile before they act, and both close the dialog before
 * the local App goes out of scope.
 */
#include "App.h"
#include "BackupCommands.h"
#include "CoroRunner.h"
#include "DashboardStore.h"
#include "EntityStore.h"
#include "MainPage.h"
#include "PageFixture.h"
#include "Pickers.h"
#include "TileEditorDialog.h"
#include "TileGridView.h"
#include "TileView.h"
#include "TileViewModel.h"

#include <QAccessible>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

// The sum of the three colour channels, from 0 for black to 765 for white, with alpha ignored. It
// is meant for comparing one pixel with itself at two moments, not for judging perceived
// brightness.
int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// Every kind of dialog the app opens over its page.
enum class Shown { EntityDialog, EntityPicker, IconPicker, MdiIconPicker, TextPrompt, TileEditor, ImportConfirmation };

// Drops the result, so that dialogs returning different types fit the one task type of Open. The
// task is taken by value: it moves into this coroutine's frame and lives there until it has
// finished.
template <typename T>
QCoro::Task<void> Awaited(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Opens the dialog as the app does; the entity dialog from a tap on its tile, whose task is the page's.
std::optional<QCoro::Task<void>> Open(Shown shown, MainPage* page)
{
    // An empty optional tells the caller that there is no task to run after closing the dialog.
    switch (shown) {
    case Shown::EntityDialog: {
        TileView* tile = page->GetCurrentTilesView()->ContainerAt(0);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        return std::nullopt;
    }
    case Shown::EntityPicker:
        return Awaited(Pickers::ShowEntityPickerAsync(page, EntityStore()));
    case Shown::IconPicker:
        return Awaited(Pickers::ShowIconPickerAsync(page));
    case Shown::MdiIconPicker:
        return Awaited(Pickers::ShowMdiIconPickerAsync(page));
    case Shown::TextPrompt:
        return Awaited(Pickers::ShowTextInputAsync(page, QStringLiteral("Rename dashboard"), std::nullopt,
                                                   QStringLiteral("Save")));
    case Shown::TileEditor: {
        auto tile = std::make_shared<TileViewModel>();
        tile->SetEntityId(QStringLiteral("switch.fan"));
        return TileEditorDialog::ShowTileEditDialogAsync(page, EntityStore(), tile);
    }
    case Shown::ImportConfirmation:
        return Awaited(BackupCommands::ConfirmImportAsync(page, 2));
    }
    return std::nullopt;
}

}

// The entity dialog as the app shows it: inside the main window, over the dimmed dashboard.
class TestDialogInWindow : public QObject
{
    Q_OBJECT

    PageFixture fixture;

private slots:
    void init()
    {
        // The fixture comes first because the server used on the next line belongs to it. Server
        // and cache then hold the same record, so a read changes nothing on the tiles.
        fixture.SetUp();
        fixture.Server->SetState(FakeHomeAssistant::MakeState("switch.fan", "on", {{"friendly_name", "Fan"}}));
        EntityStore().UpsertEntity(PageFixture::CachedRecord("switch.fan", "on", "Fan"));
        DashboardStore().CreateDashboard(QString(), QStringLiteral("Home"), {"switch.fan", "switch.fan", "switch.fan"});
    }

    void cleanup() { fixture.TearDown(); }

    void EntityDialogSitsCentredOverTheDimmedDashboard()
    {
        // The factory makes a MainPage, which is what makes the static_cast of app.Page() below
        // valid.
        App app([](const QString&) { return new MainPage; });
        app.OnLaunched({false, QString()});
        QMainWindow* window = app.Window();
        // The expected geometry follows from this size: 432 by 720 is nine tenths of 480 by 800,
        // which leaves margins of (480 - 432) / 2 = 24 and (800 - 720) / 2 = 40.
        window->resize(480, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* page = static_cast<MainPage*>(app.Page());
        QTRY_VERIFY(page->GetCurrentTilesView() && page->GetCurrentTilesView()->ContainerAt(0));
        // Lets pending layout and painting finish, since a late repaint of the page would spoil
        // the comparison with this first picture.
        QTest::qWait(100);
        const QImage before = window->grab().toImage();

        TileView* tile = page->GetCurrentTilesView()->ContainerAt(0);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QWidget* dialog = PageFixture::WaitForDialog(QStringLiteral("EntityDialog"));
        QVERIFY(dialog);
        // The dialog must be a child inside the main window. As a window of its own it would be
        // missing from the window's grab.
        QCOMPARE(dialog->window(), window);
        QCOMPARE(dialog->size(), QSize(432, 720));
        const QRect area(dialog->mapTo(window, QPoint(0, 0)), dialog->size());
        QCOMPARE(area.topLeft(), QPoint(24, 40));

        // Every pixel around the dialog (clear of its outline) is darker than before or stays black,
        // and the tiles' colours are visibly dimmed.
        const QImage shown = window->grab().toImage();
        // Two pixels wider on each side, from (22, 38) at 436 by 724, so the outline is left out
        // of the comparison.
        const QRect ring = area.adjusted(-2, -2, 2, 2);
        qint64 litBefore = 0;
        qint64 litShown = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (ring.contains(x, y))
                    continue;
                const int was = Brightness(before.pixel(x, y));
                const int is = Brightness(shown.pixel(x, y));
                QVERIFY2(is < was || is == 0, qPrintable(QStringLiteral("%1, %2: %3 then %4").arg(x).arg(y).arg(was).arg(is)));
                litBefore += was;
                litShown += is;
            }
        }
        // An entirely black picture would pass the pixel check above, so some light must have been
        // there to dim.
        QVERIFY(litBefore > 0);
        // A faint dimming passes pixel by pixel but fails here: light falling from 1000 to 600 is
        // not below 500.
        QVERIFY2(litShown < litBefore / 2, qPrintable(QStringLiteral("%1 of %2").arg(litShown).arg(litBefore)));

        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QTRY_VERIFY(!PageFixture::ShownDialog());
    }

    // A screen reader announces each dialog by its title, as it would a dialog window.
    void EveryDialogIsNamedByItsTitle_data()
    {
        // Both icon pickers have the same title, so the object name is what shows that the right
        // one opened.
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("title");
        QTest::newRow("entity dialog") << Shown::EntityDialog << "EntityDialog" << "Fan";
        QTest::newRow("entity picker") << Shown::EntityPicker << "EntityPicker" << "Choose an entity";
        QTest::newRow("icon picker") << Shown::IconPicker << "IconPicker" << "Choose an icon";
        QTest::newRow("tile icon picker") << Shown::MdiIconPicker << "MdiIconPicker" << "Choose an icon";
        QTest::newRow("text prompt") << Shown::TextPrompt << "TextInputDialog" << "Rename dashboard";
        QTest::newRow("tile editor") << Shown::TileEditor << "TileEditorDialog" << "Edit tile";
        QTest::newRow("import confirmation") << Shown::ImportConfirmation << "ImportConfirmDialog" << "Import backup?";
    }
    void EveryDialogIsNamedByItsTitle()
    {
        QFETCH(Shown, shown);
        QFETCH(QString, objectName);
        QFETCH(QString, title);
        App app([](const QString&) { return new MainPage; });
        app.OnLaunched({false, QString()});
        QMainWindow* window = app.Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* page = static_cast<MainPage*>(app.Page());
        QTRY_VERIFY(page->GetCurrentTilesView() && page->GetCurrentTilesView()->ContainerAt(0));

        std::optional<QCoro::Task<void>> task = Open(shown, page);
        // The cast gives null for a widget that is no QDialog, so the next check covers both a
        // missing dialog and one of the wrong type.
        auto* dialog = qobject_cast<QDialog*>(PageFixture::WaitForDialog(objectName));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), title);

        // Rejecting comes before running the task, which waits for the dialog's outcome and would
        // otherwise have nobody to end it.
        dialog->reject();
        if (task)
            RunTask(std::move(*task));
        QTRY_VERIFY(!PageFixture::ShownDialog());
    }
};

QTEST_MAIN(TestDialogInWindow)
#include "TestDialogInWindow.moc"
