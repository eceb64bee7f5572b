#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// What a file dialog offers: where it starts, the name it suggests and the one file type it lists.
struct FileDialogRequest
{
    QString StartFolder;
    QString SuggestedName;  // without the extension; only the save dialog uses it
    QString TypeName;
    QString Extension;      // with its dot, ".json"
};

// Asks the user for a file to save or open. Each gives the chosen file's path, or nothing when
// the user cancels. The app uses the desktop's dialogs; tests put in one that answers at once.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    virtual QCoro::Task<std::optional<QString>> PickSaveFileAsync(QWidget* parent, FileDialogRequest request) = 0;
    virtual QCoro::Task<std::optional<QString>> PickOpenFileAsync(QWidget* parent, FileDialogRequest request) = 0;
};
