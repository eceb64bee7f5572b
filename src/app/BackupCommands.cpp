/*
 * Saves a backup to a file the user picks, and reads one back for import, as coroutines that wait
 * for the dialogs. Export goes from the save dialog through BuildExportJson to a file written
 * whole or not at all, and reports each step on the settings view. Import goes from the open
 * dialog through decoding, parsing and a confirmation, and hands the parsed data to its caller;
 * nothing is replaced here. The file helpers throw UserError, which both paths turn into a status
 * text.
 */
#include "BackupCommands.h"

#include "BackupService.h"
#include "DarkTheme.h"
#include "ModalDialog.h"
#include "PageWidgets.h"
#include "SettingsView.h"
#include "UserError.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVBoxLayout>

BackupCommands::BackupCommands(const BackupService& backup, std::unique_ptr<FileDialogs> dialogs)
    : m_backup(backup)
    , m_dialogs(std::move(dialogs))
{
}

// Shared by export and import, so both dialogs get the same folder, name and file type.
FileDialogRequest BackupCommands::BackupFileRequest()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QStringLiteral("brindlecast-backup"),
            QStringLiteral("JSON backup"), QStringLiteral(".json")};
}

QCoro::Task<void> BackupCommands::ExportAsync(QWidget* parent, SettingsView* view)
{
    // The view can be destroyed while the dialog is awaited; the guarded pointer then turns null.
    QPointer<SettingsView> shown(view);
    std::optional<QString> path;
    try {
        path = co_await m_dialogs->PickSaveFileAsync(parent, BackupFileRequest());
    } catch (const std::exception& failure) {
        if (shown)
            shown->SetStatus(QStringLiteral("Export failed: ") + MessageOf(failure));
        co_return;
    }
    // A cancelled dialog ends the export without a status.
    if (!path || !shown)
        co_return;

    shown->SetExportBusy(true);
    shown->SetStatus(QStringLiteral("Exporting..."));
    try {
        // Nothing is awaited from here on, so the check of shown above covers the calls that
        // follow.
        WriteTextFile(*path, m_backup.BuildExportJson());
        shown->SetStatus(QStringLiteral("Exported to ") + QFileInfo(*path).fileName() + u'.');
    } catch (const std::exception& failure) {
        shown->SetStatus(QStringLiteral("Export failed: ") + MessageOf(failure));
    }
    // Reached after success and failure alike, because the catch above does not return; otherwise
    // the view would stay busy.
    shown->SetExportBusy(false);
}

QCoro::Task<std::optional<BackupData>> BackupCommands::ChooseImportAsync(QWidget* parent, StatusReport status)
{
    QPointer<QWidget> alive(parent);
    const std::optional<QString> path = co_await m_dialogs->PickOpenFileAsync(parent, BackupFileRequest());
    if (!path || !alive)
        co_return std::nullopt;

    QString text;
    try {
        text = ReadTextFile(*path);
    } catch (const std::exception& failure) {
        status(QStringLiteral("Could not read file: ") + MessageOf(failure));
        co_return std::nullopt;
    }
    // TryParse fills one of the two: data on success, the reason in error on failure.
    std::optional<BackupData> data;
    std::optional<QString> error;
    if (!BackupService::TryParse(text, data, error)) {
        status(QStringLiteral("Invalid backup: ") + error.value_or(QString()));
        co_return std::nullopt;
    }
    const bool confirmed = co_await ConfirmImportAsync(parent, data->Dashboards.size());
    // The parent is checked again because the confirmation was a second wait; a yes for a vanished
    // page counts as no import.
    if (!confirmed || !alive)
        co_return std::nullopt;
    co_return data;
}

void BackupCommands::WriteTextFile(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed export
    // leaves an earlier backup intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(file.errorString());
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, which sets an error text of its own.
        const QString message = file.errorString();
        file.cancelWriting();
        throw UserError(message);
    }
    if (!file.commit())
        throw UserError(file.errorString());
}

QString BackupCommands::ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll has no failure result, so without this check a partial read would pass for the whole
    // file.
    if (file.error() != QFileDevice::NoError)
        throw UserError(file.errorString());
    // Our own files are UTF-8; a byte-order mark names another Unicode encoding and is dropped.
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    // Bytes starting FF FE are read as UTF-16 little-endian; without a mark, as UTF-8. Malformed
    // bytes become replacement characters instead of an error, leaving the parser to judge the
    // text.
    return decoder.decode(bytes);
}

QCoro::Task<bool> BackupCommands::ConfirmImportAsync(QWidget* parent, qsizetype dashboardCount)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("ImportConfirmDialog"));
    dialog->setWindowTitle(QStringLiteral("Import backup?"));
    DarkTheme::Apply(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(PageWidgets::MakeHeading(QStringLiteral("Import backup?"), 1.3));
    auto* text = new QLabel(QStringLiteral("This replaces ALL current settings and dashboards with %1 dashboard(s) "
                                           "from the file, and signs you out. You'll need to sign in again "
                                           "afterwards. This cannot be undone.")
                                .arg(dashboardCount));
    text->setObjectName(QStringLiteral("ImportConfirmText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox;
    QPushButton* primary = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    primary->setObjectName(QStringLiteral("PrimaryButton"));
    QPushButton* secondary = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    secondary->setObjectName(QStringLiteral("SecondaryButton"));
    layout->addWidget(buttons);
    // Once the button is in the dialog, so that the dialog knows its default button.
    secondary->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    const int closedWith = co_await ModalDialog::ShowAsync(dialog);
    dialog->deleteLater();
    // Escape and closing the window give Rejected, so only the Import button confirms.
    co_return closedWith == QDialog::Accepted;
}
