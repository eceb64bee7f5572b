#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {
constexpr int kTimeoutMs = 3000;
// Ends a request, so that a connection that sends nothing (or dies half-way) asks for nothing.
constexpr char kEndOfRequest = '\n';
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

QString SingleInstance::DefaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/brindlecast.instance");
}

bool SingleInstance::HandOverToRunningInstance(const QString& arguments)
{
    // Two starts at the same moment decide one after the other, so neither removes the socket
    // that the other has just opened.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(kTimeoutMs);
    if (SendToRunningInstance(arguments))
        return true;
    Listen();
    return false;
}

bool SingleInstance::SendToRunningInstance(const QString& arguments) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(arguments.toUtf8() + kEndOfRequest);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kTimeoutMs);
    return true;
}

void SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            Receive(socket);
    });
    // Nobody answered, so a socket file still there was left by a crash.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        qWarning("A second start cannot hand over to this one: %s", qPrintable(m_server->errorString()));
}

void SingleInstance::Receive(QLocalSocket* socket)
{
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, request] { request->append(socket->readAll()); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, request] {
        request->append(socket->readAll());
        socket->deleteLater();
        if (request->endsWith(kEndOfRequest))
            emit LaunchRequested(QString::fromUtf8(request->chopped(1)));
    });
}
