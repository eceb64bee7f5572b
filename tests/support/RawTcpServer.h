#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

// A server on 127.0.0.1 that misbehaves below HTTP: it writes the same bytes to every connection
// (none at all for a server that never answers) and then holds the connection open or cuts it.
class RawTcpServer : public QObject
{
public:
    enum class Then { Hold, Cut };

    explicit RawTcpServer(QByteArray answer = {}, Then then = Then::Hold);

    QString BaseUrl(const QString& scheme = QStringLiteral("http")) const;
    int Connections() const { return m_connections; }

private:
    void Accept();

    QTcpServer m_server;
    QByteArray m_answer;
    Then m_then;
    int m_connections = 0;
};
