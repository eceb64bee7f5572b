#include "RawTcpServer.h"

#include <QTcpSocket>

RawTcpServer::RawTcpServer(QByteArray answer, Then then)
    : m_answer(std::move(answer))
    , m_then(then)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RawTcpServer::Accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString RawTcpServer::BaseUrl(const QString& scheme) const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_server.serverPort());
}

void RawTcpServer::Accept()
{
    // Each socket is a child of the server: held open until the server goes.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // Answer once the request has arrived, so that the client is waiting for its reply.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            if (m_answer.isEmpty() || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write(m_answer);
            if (m_then == Then::Cut)
                socket->disconnectFromHost();
        });
    }
}
