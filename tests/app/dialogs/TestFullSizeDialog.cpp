/*
 * Checks the dialog that fills its parent window up to a margin, with a back arrow and a title
 * above the rows added to it. Each test gets a fresh 600 by 900 window, from which the expected
 * dialog size of 552 by 820 follows. The sizing helper is also tested by itself, with window sizes
 * given as data.
 */
#include "FullSizeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestFullSizeDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 900);
        m_window->show();
    }

    void cleanup() { m_window.reset(); }

    void sizeDialogRoot_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("root");
        // The margins take 48 from the width and 80 from the height: 480 - 48 = 432 and 800 - 80 =
        // 720.
        QTest::newRow("phone") << QSize(480, 800) << QSize(432, 720);
        QTest::newRow("wall tablet") << QSize(1280, 800) << QSize(1232, 720);
        // 40 - 48 and 60 - 80 would be negative, so both sides stop at zero.
        QTest::newRow("smaller than the margins") << QSize(40, 60) << QSize(0, 0);
    }

    void sizeDialogRoot()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, root);
        m_window->resize(window);
        // The helper is given a child that is never resized, so the expected size has to come from
        // the window around it.
        QWidget child(m_window.get());
        QWidget dialogRoot;
        FullSizeDialog::SizeDialogRoot(&child, &dialogRoot);
        QCOMPARE(dialogRoot.size(), root);
        QCOMPARE(dialogRoot.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(dialogRoot.palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(dialogRoot.autoFillBackground());
    }

    void header_hasTheBackArrowAndTheTitle()
    {
        FullSizeDialog dialog(m_window.get(), "Choose an entity");
        QCOMPARE(dialog.Title()->text(), QStringLiteral("Choose an entity"));
        QCOMPARE(dialog.Title()->font().pixelSize(), 20);
        QCOMPARE(dialog.Title()->font().weight(), QFont::DemiBold);
        QCOMPARE(dialog.Title()->textFormat(), Qt::PlainText);
        QCOMPARE(dialog.BackButton()->accessibleName(), QStringLiteral("Back"));
        QCOMPARE(dialog.BackButton()->font().pixelSize(), 18);
        QVERIFY(!dialog.BackButton()->text().isEmpty());
        QCOMPARE(dialog.Root()->size(), QSize(552, 820));
    }

    void backButton_closesAsRejected()
    {
        FullSizeDialog dialog(m_window.get(), "Choose an icon");
        QSignalSpy finished(&dialog, &QDialog::finished);
        // open() returns at once, unlike exec(), so the test can go on to click the button.
        dialog.open();
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.BackButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
    }

    void lastRow_takesTheHeightLeft()
    {
        FullSizeDialog dialog(m_window.get(), "Choose an entity");
        auto* search = new QWidget;
        search->setFixedHeight(30);
        auto* first = new QWidget;
        auto* last = new QWidget;
        dialog.AddRow(search);
        dialog.AddRow(first);
        dialog.AddRow(last);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(552, 820));
        QCOMPARE(search->height(), 30);
        // The last row takes the spare height: most of the 820 goes to it, while the row before it
        // stays small and the search row keeps its fixed 30.
        QVERIFY(last->height() > 600);
        QVERIFY(first->height() < 100);
        QVERIFY(search->y() > dialog.Title()->y());
    }

    void paintsBlackBehindItsRows()
    {
        FullSizeDialog dialog(m_window.get(), "Choose an icon");
        dialog.AddRow(new QWidget);
        dialog.show();
        const QImage image = dialog.grab().toImage();
        // Samples the middle of the dialog, 20 pixels above its lower edge, where the empty row
        // shows the background.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 20), QColor(Qt::black));
    }

    void titleOverflow_ellipsisCutsALongTitleToOneLine()
    {
        // Eight copies of 26 characters make a title of 208, far too long for 552 pixels.
        const QString name = QStringLiteral("A very long friendly name ").repeated(8);
        FullSizeDialog dialog(m_window.get(), name, FullSizeDialog::TitleOverflow::Ellipsis);
        dialog.show();
        QVERIFY(dialog.Title()->text().endsWith(QChar(0x2026)));
        // The uncut title stays available to screen readers.
        QCOMPARE(dialog.Title()->accessibleName(), name);
        // A long title must not widen the dialog beyond the size the window gives it.
        QCOMPARE(dialog.size(), QSize(552, 820));
    }
};

QTEST_MAIN(TestFullSizeDialog)
#include "TestFullSizeDialog.moc"
