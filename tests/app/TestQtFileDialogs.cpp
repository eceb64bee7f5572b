/*
 * Opens the real Qt file dialogs and answers them from a timer, since the picking call does not
 * return until the dialog is closed. Each test first registers its answer with WhenOpen, then runs
 * the picking task to its end and compares the path it returns. The answers also check how the
 * dialog was set up while it is on screen.
 */
#include "CoroRunner.h"
#include "QtFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// The desktop file dialogs: what they offer, and what they give back.
class TestQtFileDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    FileDialogRequest request;

    // Runs `answer` on the dialog once it is open.
    static void WhenOpen(std::function<void(QFileDialog*)> answer)
    {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                // Deletion is deferred because the timer is still emitting its signal here.
                poll->deleteLater();
                answer(dialog);
            }
        });
        poll->start(10);
    }

private slots:
    void init()
    {
        request = {folder.path(), QStringLiteral("brindlecast-backup"), QStringLiteral("JSON backup"),
                   QStringLiteral(".json")};
    }

    void TheSaveDialogSuggestsTheNameAndType()
    {
        QtFileDialogs dialogs;
        QWidget parent;
        parent.show();
        WhenOpen([this](QFileDialog* dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            QCOMPARE(dialog->nameFilters(), QStringList{"JSON backup (*.json)"});
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("json"));
            // The suggested name is the request's name with its suffix joined on.
            QCOMPARE(dialog->selectedFiles().value(0), folder.filePath("brindlecast-backup.json"));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(RunTask(dialogs.PickSaveFileAsync(&parent, request)), folder.filePath("brindlecast-backup.json"));
    }

    void TheOpenDialogGivesTheChosenFileOrNothing()
    {
        // The dialog accepts existing files only, so the name typed below has to be on disk.
        QFile existing(folder.filePath("mine.json"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QtFileDialogs dialogs;
        QWidget parent;
        parent.show();
        WhenOpen([](QFileDialog* dialog) {
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog->nameFilters(), QStringList{"JSON backup (*.json)"});
            // Typed, as the list may not have loaded the folder yet.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QStringLiteral("mine.json"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(RunTask(dialogs.PickOpenFileAsync(&parent, request)), folder.filePath("mine.json"));

        // A cancelled dialog must give no value, which differs from an empty path.
        WhenOpen([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(RunTask(dialogs.PickOpenFileAsync(&parent, request)), std::nullopt);
    }
};

QTEST_MAIN(TestQtFileDialogs)
#include "TestQtFileDialogs.moc"
