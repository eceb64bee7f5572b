#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <functional>
#include <optional>

// One request as the fake server received it.
struct RecordedRequest
{
    QByteArray Method;
    QString Path;  // percent-encoded, exactly as sent
    QString Query;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    QByteArray Header(const QByteArray& name) const;
    QJsonObject JsonBody() const;
    QMap<QString, QString> FormBody() const;
};

// A reply that a test puts in place of the server's own answer.
struct ScriptedReply
{
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "application/json";
    int DelayMs = 0;

    static ScriptedReply Json(int status, const QByteArray& body) { return {status, body, "application/json", 0}; }
    static ScriptedReply Text(int status, const QByteArray& body) { return {status, body, "text/plain", 0}; }
};

// A Home Assistant server on 127.0.0.1 that answers as a real one does (login flow, tokens,
// states, service calls), records every request, and lets a test script any route.
class FakeHomeAssistant : public QObject
{
public:
    // With a certificate and key, the server speaks TLS.
    explicit FakeHomeAssistant(std::optional<std::pair<QSslCertificate, QSslKey>> tls = std::nullopt);

    QString BaseUrl() const;
    quint16 Port() const { return m_port; }

    // Replies for one method and exact encoded path, used in order; the last one repeats.
    void Script(const QByteArray& method, const QString& path, QList<ScriptedReply> replies);
    void Unscript(const QByteArray& method, const QString& path);
    // Requests to that method and exact encoded path get no answer until Release, which sends
    // each its answer and stops holding: a test runs other commands while one waits on the server.
    void Hold(const QByteArray& method, const QString& path);
    void Release(const QByteArray& method, const QString& path);

    QList<RecordedRequest> Requests() const { return m_requests; }
    QList<RecordedRequest> RequestsTo(const QByteArray& method, const QString& path) const;
    int CountRequests(const QByteArray& method, const QString& pathPrefix) const;
    void ClearRequests() { m_requests.clear(); }
    // TCP connections accepted since the server started listening.
    int AcceptedConnections() const { return m_acceptedConnections; }

    // The account, the states and the token lifetime the default answers use.
    QString UserName = QStringLiteral("owner");
    QString Password = QStringLiteral("right-password");
    int AccessTokenLifetime = 1800;
    void SetState(const QJsonObject& state);
    void RemoveState(const QString& entityId);
    QJsonObject State(const QString& entityId) const { return m_states.value(entityId); }
    QJsonArray States() const;

    // What a service call does to the states; by default turn_on, turn_off and toggle move the
    // state of the entities named in "entity_id". Returns the states that changed.
    std::function<QJsonArray(const QString& domain, const QString& service, const QJsonObject& data)> ServiceEffect;

    // Tokens the server has issued and still accepts.
    QStringList IssuedRefreshTokens() const { return m_refreshTokens.values(); }
    QString IssueRefreshToken();
    // Tokens that requests carried (Bearer headers, refresh grants) which this server never issued.
    QStringList ForeignTokens() const;
    QString IssueAccessToken();

    static QJsonObject MakeState(const QString& entityId, const QString& state, QJsonObject attributes = {});

private:
    struct Answer
    {
        int Status;
        QByteArray Body;
        QByteArray ContentType;
        int DelayMs = 0;
    };

    void Handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    Answer DefaultAnswer(const RecordedRequest& request);
    Answer LoginFlowStart(const RecordedRequest& request);
    Answer LoginFlowStep(const RecordedRequest& request, const QString& flowId);
    Answer Token(const RecordedRequest& request);
    Answer Api(const RecordedRequest& request);
    QJsonArray DefaultServiceEffect(const QString& service, const QJsonObject& data);

    QHttpServer m_server;
    quint16 m_port = 0;
    bool m_tls = false;
    int m_acceptedConnections = 0;
    QList<RecordedRequest> m_requests;
    QHash<QString, QList<ScriptedReply>> m_scripts;
    QHash<QString, QList<std::function<void()>>> m_held;
    QMap<QString, QJsonObject> m_states;
    QSet<QString> m_flows;
    QSet<QString> m_codes;
    QSet<QString> m_refreshTokens;
    QSet<QString> m_accessTokens;
};
