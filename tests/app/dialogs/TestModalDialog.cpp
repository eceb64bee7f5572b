/*
 * Checks how modal dialogs behave when shown inside the main window: place, dimming, input
 * blocking, focus, result and accessibility. Qt Test calls init() and cleanup() around every test
 * row, so each row gets a fresh window with a grey page and one large button. Tests usually go
 * through Open(), which builds a dialog under the page, starts ShowAsync() and leaves the running
 * task with the caller. The test then inspects or drives the dialog, closes it, and only
 * afterwards hands the task to RunTask() to read the result.
 */
#include "CoroRunner.h"
#include "FullSizeDialog.h"
#include "ModalDialog.h"
#include "Pickers.h"
#include "WindowArea.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum class Kind { FullSize, Normal };

// A dialog of each kind the app shows: the full-size frame, and a plain dialog sized to its content.
QDialog* MakeDialog(Kind kind, QWidget* parent)
{
    // The line edit and button give the frame content that can take focus, which the keyboard test
    // counts on.
    if (kind == Kind::FullSize) {
        auto* dialog = new FullSizeDialog(parent, QStringLiteral("Choose an entity"));
        dialog->AddRow(new QLineEdit);
        dialog->AddRow(new QPushButton(QStringLiteral("Row")));
        return dialog;
    }
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Rename dashboard"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(ModalDialog::MakeTitle(dialog->windowTitle()));
    layout->addWidget(new QLineEdit);
    // Created OK first and Cancel second. The window shape test taps the last button it finds and
    // expects a rejected result, so adding a button after Cancel would change what it taps.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

// Sum of the three channels, 0 to 765, good enough to compare the same spot before and after
// dimming. The page grey 0xD0 gives 3 * 208 = 624.
int Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

}

// Dialogs show inside the app's own window, over its page, whatever the window manager.
class TestModalDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;
    // Owned by the page through its layout, so it is destroyed with the window; init() sets it
    // again for the next row.
    QPushButton* m_pageButton = nullptr;

    // Returns the dialog while its task is still pending, which is why the task goes out through
    // the optional. Callers look at the dialog straight away, so ShowAsync() has to have shown it
    // before returning its task. The optional must outlive the test's use of the dialog and is
    // moved into RunTask() once the dialog has been closed.
    QDialog* Open(Kind kind, std::optional<QCoro::Task<int>>& task)
    {
        // Parented inside the page, as the page's own dialogs are, and going with it.
        QDialog* dialog = MakeDialog(kind, m_window->centralWidget());
        task.emplace(ModalDialog::ShowAsync(dialog));
        return dialog;
    }

    // Takes an area in window coordinates. QRectF keeps half pixels that QRect::center() would
    // round off: a 551 wide area at x 24 in a 600 wide window has its centre at 299.5, an offset
    // of -0.5, which is within the one pixel allowed.
    bool IsCentred(const QRect& area) const
    {
        const QPointF offset = QRectF(area).center() - QRectF(m_window->rect()).center();
        if (qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1)
            return true;
        // QVERIFY would only report false, so the actual offset is logged here.
        qWarning("off centre by %g, %g", offset.x(), offset.y());
        return false;
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QMainWindow>();
        auto* page = new QWidget;
        QPalette light = page->palette();
        // A fixed grey makes the brightness limits independent of the desktop's theme.
        light.setColor(QPalette::Window, QColor::fromRgb(0xD0, 0xD0, 0xD0));
        page->setPalette(light);
        page->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(page);
        m_pageButton = new QPushButton(QStringLiteral("Behind"));
        // Push buttons keep a fixed height by default. Filling the page puts the button's corner
        // well outside a centred dialog, where pageBehindTakesNoClick() clicks.
        m_pageButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(m_pageButton);
        m_window->setCentralWidget(page);
        m_window->resize(600, 900);
        m_window->show();
        m_window->activateWindow();
        // QApplication::focusWidget() is null unless a window of the application is active, and
        // the focus tests depend on it.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // Shared rows: the _data functions that call this make their test run once per kind.
    void kinds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("full-size frame") << Kind::FullSize;
        QTest::newRow("normal dialog") << Kind::Normal;
    }

    void shownCentredOverTheDimmedPage_data() { kinds_data(); }
    void shownCentredOverTheDimmedPage()
    {
        QFETCH(Kind, kind);
        // Taken before the dialog opens, as the reference both for the dimming and for the page
        // being fully restored at the end.
        const QImage before = m_window->grab().toImage();
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        QVERIFY(dialog->isVisible());
        // A QDialog is normally a window of its own and window() would return the dialog itself.
        // Getting the main window shows that it is embedded.
        QCOMPARE(dialog->window(), m_window.get());
        QVERIFY(dialog->isModal());
        if (kind == Kind::FullSize)
            QCOMPARE(dialog->size(), QSize(552, 820));

        const QRect area = AreaIn(dialog, m_window.get());
        QVERIFY(IsCentred(area));

        const QImage shown = m_window->grab().toImage();
        // One point 10 pixels outside each edge. For the full-size frame, centred with 24 pixels
        // left and right and 40 above and below, they lie at x 14 and 585 and at y 30 and 869, all
        // inside 600 by 900.
        const QList<QPoint> around = {QPoint(area.left() - 10, area.center().y()), QPoint(area.right() + 10, area.center().y()),
                                      QPoint(area.center().x(), area.top() - 10), QPoint(area.center().x(), area.bottom() + 10)};
        for (const QPoint& point : around) {
            QVERIFY(m_window->rect().contains(point));
            // Each point is compared with its own earlier pixel, since it may lie on the button or
            // on the bare page. On bare page the sum must fall from 624 to below 468.
            QVERIFY2(Brightness(shown.pixel(point)) < Brightness(before.pixel(point)) * 3 / 4,
                     qPrintable(QStringLiteral("not dimmed at %1, %2").arg(point.x()).arg(point.y())));
        }

        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
        // The dialog outlives its task and is back under the parent it was made with.
        QCOMPARE(dialog->parentWidget(), m_window->centralWidget());
        QCoreApplication::processEvents();
        QCOMPARE(m_window->grab().toImage(), before);
    }

    void staysCentredAsTheWindowResizes_data() { kinds_data(); }
    void staysCentredAsTheWindowResizes()
    {
        QFETCH(Kind, kind);
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        m_window->resize(800, 1000);
        QCoreApplication::processEvents();
        QVERIFY(IsCentred(AreaIn(dialog, m_window.get())));
        const QImage shown = m_window->grab().toImage();
        // This point was outside the old 600 by 900 window, so a dimming layer that kept its first
        // size would miss it. The limit is 624 * 3 / 4 = 468.
        QVERIFY(Brightness(shown.pixel(790, 990)) < 3 * 0xD0 * 3 / 4);
        dialog->reject();
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
    }

    // Turning a tablet or growing the window while a dialog is open: the dialog is sized from the
    // window as it is now, and its way out can still be tapped.
    void wayOutStaysInsideAsTheWindowChangesShape_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        for (const auto& [kind, name] :
             {std::pair{Kind::FullSize, "full-size frame"}, std::pair{Kind::Normal, "normal dialog"}}) {
            // The hardest change for a stale size: a frame fitted to 420 by 800 is 720 high and
            // cannot fit into a height of 420.
            QTest::addRow("%s, portrait to landscape", name) << kind << QSize(420, 800) << QSize(800, 420);
            QTest::addRow("%s, rotated tablet", name) << kind << QSize(800, 1280) << QSize(1280, 800);
            QTest::addRow("%s, window grows", name) << kind << QSize(600, 900) << QSize(800, 1000);
        }
    }

    void wayOutStaysInsideAsTheWindowChangesShape()
    {
        QFETCH(Kind, kind);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        m_window->resize(from);
        QCoreApplication::processEvents();
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        m_window->resize(to);
        QCoreApplication::processEvents();
        // resize() stops at the window's minimum size, so this makes sure the row really tests the
        // shape it names.
        QCOMPARE(m_window->size(), to);

        QList<QPushButton*> wayOut;
        if (kind == Kind::FullSize)
            wayOut.append(static_cast<FullSizeDialog*>(dialog)->BackButton());
        else
            wayOut = dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>();
        // With an empty list the loop below would check nothing and last() would be invalid.
        QVERIFY(!wayOut.isEmpty());
        for (QPushButton* button : std::as_const(wayOut)) {
            const QRect shown = AreaIn(button, m_window.get());
            const QString label = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
            QVERIFY2(m_window->rect().contains(shown),
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(label).arg(shown.x()).arg(shown.y())));
        }
        const QRect area = AreaIn(dialog, m_window.get());
        QVERIFY(m_window->rect().contains(area));
        QVERIFY(IsCentred(area));
        // The frame leaves 48 pixels of width and 80 of height in total, so 1280 by 800 gives 1232
        // by 720.
        if (kind == Kind::FullSize)
            QCOMPARE(dialog->size(), to - QSize(48, 80));
        // Tapped where it shows, as a finger does.
        TapThroughWindow(m_window.get(), wayOut.last());
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
    }

    void pageBehindTakesNoClick_data() { kinds_data(); }
    void pageBehindTakesNoClick()
    {
        QFETCH(Kind, kind);
        QSignalSpy clicked(m_pageButton, &QPushButton::clicked);
        // Just inside the button's top left corner, converted to window coordinates because the
        // clicks go to the window.
        const QPoint corner = m_pageButton->mapTo(m_window.get(), QPoint(8, 8));
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        QVERIFY(!dialog->geometry().contains(corner));
        // Sent to the native window so that Qt picks the receiving widget itself. A click sent to
        // the button directly would bypass whatever covers it.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, corner);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(dialog->isVisible());

        dialog->reject();
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
        QCoreApplication::processEvents();
        // The same click now arrives, which proves that the earlier zero came from the dialog and
        // not from a badly chosen point.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, corner);
        QCOMPARE(clicked.size(), 1);
    }

    void keyboardStaysInsideTheDialog_data() { kinds_data(); }
    void keyboardStaysInsideTheDialog()
    {
        QFETCH(Kind, kind);
        // Gives the page the focus first, so that the last check can see it return there.
        m_pageButton->setFocus();
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        QSet<QWidget*> visited;
        // Eight presses each way go more than twice round the plain dialog's three stops (text
        // box, OK, Cancel), so wrapping is tested at both ends. isAncestorOf() is false for the
        // dialog itself, so focus has to be on a control within it.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (int press = 0; press < 8; ++press) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QVERIFY2(dialog->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(QApplication::focusWidget()->metaObject()->className()));
                visited.insert(QApplication::focusWidget());
            }
        }
        // Guards against focus simply being stuck on one control, which would pass the loop.
        QVERIFY(visited.size() >= 3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
        QCOMPARE(QApplication::focusWidget(), m_pageButton);
    }

    // Where focus opens: on the default button in place of a first control that is another button;
    // a text box that comes first keeps it, since its Return presses the default button anyway.
    void opensOnTheDefaultButton_data()
    {
        QTest::addColumn<bool>("textBoxFirst");
        QTest::addColumn<bool>("cancelIsDefault");
        QTest::addColumn<QString>("focused");
        QTest::newRow("buttons, Cancel the default") << false << true << "Cancel";
        QTest::newRow("buttons, no default") << false << false << "OK";
        QTest::newRow("text box first, Cancel the default") << true << true << "TextBox";
    }
    void opensOnTheDefaultButton()
    {
        QFETCH(bool, textBoxFirst);
        QFETCH(bool, cancelIsDefault);
        QFETCH(QString, focused);
        auto* dialog = new QDialog(m_window->centralWidget());
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(ModalDialog::MakeTitle(QStringLiteral("Import backup?")));
        if (textBoxFirst)
            layout->addWidget(new QLineEdit);
        auto* buttons = new QDialogButtonBox;
        QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
        QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
        cancel->setDefault(cancelIsDefault);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        layout->addWidget(buttons);
        auto task = ModalDialog::ShowAsync(dialog);
        // The dialog's own focus child, which does not depend on which window is active.
        QWidget* focus = dialog->focusWidget();
        QVERIFY(focus);
        if (focused == "TextBox")
            QVERIFY(qobject_cast<QLineEdit*>(focus));
        else
            QCOMPARE(focus, focused == "OK" ? ok : cancel);
        dialog->reject();
        QCOMPARE(RunTask(std::move(task)), int(QDialog::Rejected));
    }

    // Return in a dialog's text box presses its default button, also once the focus has been to
    // the buttons and back, as in a dialog window.
    void returnInTheTextBoxPressesTheDefaultAfterTab_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::newRow("text prompt") << true;
        QTest::newRow("plain dialog") << false;
    }
    void returnInTheTextBoxPressesTheDefaultAfterTab()
    {
        QFETCH(bool, prompt);
        // The two ways of opening yield different result types, so each has its own task and only
        // the one for the current row is filled.
        std::optional<QCoro::Task<std::optional<QString>>> promptTask;
        std::optional<QCoro::Task<int>> plainTask;
        QDialog* dialog = nullptr;
        if (prompt) {
            promptTask.emplace(Pickers::ShowTextInputAsync(m_window->centralWidget(), QStringLiteral("Rename dashboard"),
                                                           QStringLiteral("Dash 1"), QStringLiteral("Rename")));
            // The picker creates its dialog itself, so it can only be reached by object name.
            dialog = m_window->findChild<QDialog*>(QStringLiteral("TextInputDialog"));
        } else {
            dialog = Open(Kind::Normal, plainTask);
        }
        QVERIFY(dialog);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        box->setText(QStringLiteral("Den"));
        // In the plain dialog this goes text box, OK, Cancel, OK, text box. An auto-default button
        // becomes the default while it has focus, so the right default must be back in place once
        // focus returns to the box.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), box);

        QTest::keyClick(box, Qt::Key_Return);
        const bool closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000);
        // Closes the dialog before the check below can leave the function, so a failing row does
        // not end with it still open.
        if (!closed)
            dialog->reject();
        QVERIFY(closed);
        if (prompt)
            QCOMPARE(RunTask(std::move(*promptTask)), std::optional<QString>(QStringLiteral("Den")));
        else
            QCOMPARE(RunTask(std::move(*plainTask)), int(QDialog::Accepted));
    }

    void readsAsADialog_data() { kinds_data(); }
    void readsAsADialog()
    {
        QFETCH(Kind, kind);
        std::optional<QCoro::Task<int>> task;
        QDialog* dialog = Open(kind, task);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), dialog->windowTitle());
        // Two empty strings would also have compared equal above.
        QVERIFY(!dialog->windowTitle().isEmpty());
        dialog->reject();
        QCOMPARE(RunTask(std::move(*task)), int(QDialog::Rejected));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestModalDialog)
#include "TestModalDialog.moc"
