#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One instance of the app per user, so that two processes never write the same database and
// settings file. The first start listens on a local socket in the user's runtime folder; a later
// start hands its launch over to it and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath = DefaultSocketPath(), QObject* parent = nullptr);

    static QString DefaultSocketPath();

    // True when an instance already runs: it was handed this launch's arguments and this process
    // should end. Otherwise this process becomes the running instance and false is returned.
    bool HandOverToRunningInstance(const QString& arguments);

signals:
    // A later start asked this running instance to show its window.
    void LaunchRequested(const QString& arguments);

private:
    bool SendToRunningInstance(const QString& arguments) const;
    void Listen();
    void Receive(QLocalSocket* socket);

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};
