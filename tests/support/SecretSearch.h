#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

// Looks for a secret where the app could have left it: in bytes and in every file of a folder.
namespace SecretSearch {

// Whether the bytes hold the secret in either of the encodings the app writes text in.
inline bool Holds(const QByteArray& bytes, const QString& secret)
{
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    return bytes.contains(secret.toUtf8()) || bytes.contains(utf16);
}

// The files under the folder that hold the secret or cannot be read; `searched` gets the names of
// all files looked at, so a test can prove the files it cares about were there.
inline QStringList FilesHolding(const QString& folder, const QString& secret, QStringList* searched = nullptr)
{
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (searched)
            searched->append(QFileInfo(file).fileName());
        if (!file.open(QIODevice::ReadOnly) || Holds(file.readAll(), secret))
            holding.append(file.fileName());
    }
    return holding;
}

}
