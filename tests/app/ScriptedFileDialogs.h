#pragma once

#include "FileDialogs.h"
#include "UserError.h"

#include <QList>
#include <memory>

// What the file dialogs answer in a test, and what they were asked.
struct FileDialogScript
{
    std::optional<QString> Path;      // the file chosen; nothing: the user cancels
    std::optional<QString> Failure;   // the dialog itself fails with this message
    QList<FileDialogRequest> SaveRequests;
    QList<FileDialogRequest> OpenRequests;
};

// File dialogs that answer at once from a script the test keeps.
class ScriptedFileDialogs : public FileDialogs
{
public:
    explicit ScriptedFileDialogs(std::shared_ptr<FileDialogScript> script)
        : m_script(std::move(script))
    {
    }

    QCoro::Task<std::optional<QString>> PickSaveFileAsync(QWidget*, FileDialogRequest request) override
    {
        m_script->SaveRequests.append(request);
        co_return Answer();
    }

    QCoro::Task<std::optional<QString>> PickOpenFileAsync(QWidget*, FileDialogRequest request) override
    {
        m_script->OpenRequests.append(request);
        co_return Answer();
    }

private:
    std::optional<QString> Answer() const
    {
        if (m_script->Failure)
            throw UserError(*m_script->Failure);
        return m_script->Path;
    }

    std::shared_ptr<FileDialogScript> m_script;
};
