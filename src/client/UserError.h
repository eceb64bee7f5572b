#pragma once

#include <QString>
#include <stdexcept>

// A failure whose message is the text shown to the user, unchanged, after the caller's prefix.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// The user-facing text of any failure: our own messages and those of the libraries below us.
inline QString MessageOf(const std::exception& failure)
{
    return QString::fromUtf8(failure.what());
}
