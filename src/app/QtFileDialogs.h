#pragma once

#include "FileDialogs.h"

// The file dialogs of Qt, which are the desktop's own where the platform offers them.
class QtFileDialogs : public FileDialogs
{
public:
    QCoro::Task<std::optional<QString>> PickSaveFileAsync(QWidget* parent, FileDialogRequest request) override;
    QCoro::Task<std::optional<QString>> PickOpenFileAsync(QWidget* parent, FileDialogRequest request) override;
};
