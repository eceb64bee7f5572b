#pragma once

#include "BackupData.h"
#include "FileDialogs.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BackupService;
class QWidget;
class SettingsView;

// The user's side of a backup: choosing the file, writing or reading it, and the confirmation
// before an import. Applying an import and resetting the page after it is the page's work.
class BackupCommands
{
public:
    using StatusReport = std::function<void(const QString& text)>;

    BackupCommands(const BackupService& backup, std::unique_ptr<FileDialogs> dialogs);

    void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // Asks where to save and writes the backup there, reporting on the Settings view's line.
    QCoro::Task<void> ExportAsync(QWidget* parent, SettingsView* view);
    // The backup read from the file the user chose, once the user has confirmed the import;
    // nothing when the user cancels or the file cannot be used (reported through `status`).
    // Failures of the dialogs themselves reach the caller.
    QCoro::Task<std::optional<BackupData>> ChooseImportAsync(QWidget* parent, StatusReport status);

    // Replaces the file's content in one step: a failure leaves the old file whole.
    static void WriteTextFile(const QString& path, const QString& text);
    static QString ReadTextFile(const QString& path);
    static QCoro::Task<bool> ConfirmImportAsync(QWidget* parent, qsizetype dashboardCount);
    static FileDialogRequest BackupFileRequest();

private:
    const BackupService& m_backup;
    std::unique_ptr<FileDialogs> m_dialogs;
};
