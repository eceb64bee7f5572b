/*
 * Asks the user for a file to save or open and gives its path back through a coroutine. Both entry
 * points build a dialog from the request, set its mode, and leave showing, reading and disposing
 * of it to one shared helper.
 */
#include "QtFileDialogs.h"

#include "ModalDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace {

QFileDialog* MakeDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setDirectory(request.StartFolder);
    // The type "Backup" with the extension ".json" gives "Backup (*.json)", so the extension must
    // carry its dot.
    dialog->setNameFilter(QStringLiteral("%1 (*%2)").arg(request.TypeName, request.Extension));
    return dialog;
}

QCoro::Task<std::optional<QString>> ChooseAsync(QPointer<QFileDialog> dialog)
{
    const int closedWith = co_await ModalDialog::ShowWindowAsync(dialog);
    // Stays empty when the dialog was cancelled or nothing was selected.
    std::optional<QString> chosen;
    if (closedWith == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().first();
    // Not inside the event that reported the closing.
    dialog->deleteLater();
    co_return chosen;
}

}

QCoro::Task<std::optional<QString>> QtFileDialogs::PickSaveFileAsync(QWidget* parent, FileDialogRequest request)
{
    QFileDialog* dialog = MakeDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Drops the leading dot, ".json" becoming "json"; Qt appends this suffix to a typed name that
    // has none.
    dialog->setDefaultSuffix(request.Extension.mid(1));
    dialog->selectFile(request.SuggestedName + request.Extension);
    co_return co_await ChooseAsync(dialog);
}

QCoro::Task<std::optional<QString>> QtFileDialogs::PickOpenFileAsync(QWidget* parent, FileDialogRequest request)
{
    QFileDialog* dialog = MakeDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    co_return co_await ChooseAsync(dialog);
}
