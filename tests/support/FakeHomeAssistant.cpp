/*
 * Answers HTTP requests from memory on a local port, for tests of a client. Handle records each
 * request, takes its answer from a script or from DefaultAnswer, then sends it at once, after a
 * delay or on Release. The default answers form a chain: a login flow yields a code, the code
 * yields tokens, and an access token opens the /api/ routes. Scripts and holds are looked up by
 * the same method-and-path key, while flows, codes, tokens and states live in sets and maps that
 * the handlers share.
 */
#include "FakeHomeAssistant.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {

// Gives two hex digits per byte, so 16 bytes make 32 characters.
QString RandomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// The names must match the method texts that tests pass to Script and Hold. Methods not listed
// share "OTHER", and so share one key per path.
QByteArray MethodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Head: return "HEAD";
    default: return "OTHER";
    }
}

QByteArray Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray Compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Builds keys such as "GET /api/states". The query is not part of the key, so requests that differ
// only in their query meet the same script or hold.
QString ScriptKey(const QByteArray& method, const QString& path)
{
    return QString::fromLatin1(method) + u' ' + path;
}

const QJsonArray kHandler{QStringLiteral("homeassistant"), QJsonValue::Null};

// The first form of a flow carries empty errors; a failed login gets the same form and flow id
// back with the error filled in, so the client can post again.
QJsonObject LoginForm(const QString& flowId, const QJsonObject& errors)
{
    return QJsonObject{
        {"type", "form"},
        {"flow_id", flowId},
        {"handler", kHandler},
        {"data_schema", QJsonArray{QJsonObject{{"type", "string"}, {"name", "username"}, {"required", true}},
                                   QJsonObject{{"type", "string"}, {"name", "password"}, {"required", true}}}},
        {"errors", errors},
        {"description_placeholders", QJsonValue::Null},
        {"last_step", QJsonValue::Null},
        {"preview", QJsonValue::Null},
        {"step_id", "init"},
    };
}

}

// Returns the first header that matches, whatever its case; a missing header and one with an empty
// value both give an empty result.
QByteArray RecordedRequest::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : Headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// A body that is not valid JSON, or is not an object, gives an empty object, so callers see its
// fields as missing.
QJsonObject RecordedRequest::JsonBody() const
{
    return QJsonDocument::fromJson(Body).object();
}

// Pieces without "=" are skipped, which also covers an empty body, and the last of two equal names
// wins.
QMap<QString, QString> RecordedRequest::FormBody() const
{
    QMap<QString, QString> fields;
    for (const QByteArray& pair : Body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        // Plus signs become spaces before the percent-decoding, so that an encoded plus survives:
        // "a%2Bb+c" gives "a+b c". The other order would turn both into spaces.
        auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        fields.insert(decode(pair.left(equals)), decode(pair.mid(equals + 1)));
    }
    return fields;
}

FakeHomeAssistant::FakeHomeAssistant(std::optional<std::pair<QSslCertificate, QSslKey>> tls)
    : m_tls(tls.has_value())
{
    // TLS has to be set up before listen(), which creates the listening server.
    if (tls)
        m_server.sslSetup(tls->first, tls->second);
    // No routes are registered, so every request ends up in this handler and Handle alone decides
    // the answer.
    m_server.setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            Handle(request, std::move(responder));
        });
    // Port 0 lets the system pick a free port, so several servers can run side by side; a result
    // of 0 means that listening failed.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("the fake Home Assistant could not listen on 127.0.0.1");
    // The listeners exist only after listen(). A connection that the client reuses for several
    // requests counts once.
    for (QTcpServer* listener : m_server.servers())
        connect(listener, &QTcpServer::newConnection, this, [this] { ++m_acceptedConnections; });
}

QString FakeHomeAssistant::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port);
}

// Replaces any earlier list for the key, with whatever replies it had left. An empty list leaves
// the default answer in force.
void FakeHomeAssistant::Script(const QByteArray& method, const QString& path, QList<ScriptedReply> replies)
{
    m_scripts.insert(ScriptKey(method, path), std::move(replies));
}

void FakeHomeAssistant::Unscript(const QByteArray& method, const QString& path)
{
    m_scripts.remove(ScriptKey(method, path));
}

void FakeHomeAssistant::Hold(const QByteArray& method, const QString& path)
{
    // The key's presence is what holds requests; its list starts empty and Handle appends to it.
    m_held.insert(ScriptKey(method, path), {});
}

void FakeHomeAssistant::Release(const QByteArray& method, const QString& path)
{
    // take() removes the key before the answers go out, so requests that come later are answered
    // normally. Releasing a key that is not held does nothing.
    for (const std::function<void()>& answer : m_held.take(ScriptKey(method, path)))
        answer();
}

QList<RecordedRequest> FakeHomeAssistant::RequestsTo(const QByteArray& method, const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : m_requests) {
        if (request.Method == method && request.Path == path)
            matching.append(request);
    }
    return matching;
}

// Unlike RequestsTo, this matches by prefix: "/api/states" also counts requests for
// "/api/states/light.a".
int FakeHomeAssistant::CountRequests(const QByteArray& method, const QString& pathPrefix) const
{
    int count = 0;
    for (const RecordedRequest& request : m_requests)
        count += request.Method == method && request.Path.startsWith(pathPrefix);
    return count;
}

void FakeHomeAssistant::SetState(const QJsonObject& state)
{
    m_states.insert(state.value("entity_id").toString(), state);
}

void FakeHomeAssistant::RemoveState(const QString& entityId)
{
    m_states.remove(entityId);
}

// The map is sorted by entity id, so the order does not depend on the order in which states were
// set.
QJsonArray FakeHomeAssistant::States() const
{
    QJsonArray array;
    for (const QJsonObject& state : m_states)
        array.append(state);
    return array;
}

// The token is accepted from now on, so a test can hand a client a working token without a login.
QString FakeHomeAssistant::IssueRefreshToken()
{
    const QString token = RandomHex(64);
    m_refreshTokens.insert(token);
    return token;
}

// Tokens stay in the set for the server's lifetime; AccessTokenLifetime is only reported to the
// client and expires nothing here.
QString FakeHomeAssistant::IssueAccessToken()
{
    const QString token = QStringLiteral("eyJ") + RandomHex(48);
    m_accessTokens.insert(token);
    return token;
}

// Works from the recorded requests, so ClearRequests also clears what this can find. A foreign
// token sent twice is listed twice.
QStringList FakeHomeAssistant::ForeignTokens() const
{
    QStringList foreign;
    for (const RecordedRequest& request : m_requests) {
        const QByteArray authorization = request.Header("Authorization");
        // "Bearer " is 7 characters long; the rest of the header is the token.
        if (authorization.startsWith("Bearer ") && !m_accessTokens.contains(QString::fromUtf8(authorization.mid(7))))
            foreign.append(QString::fromUtf8(authorization.mid(7)));
        const QString refreshToken = request.FormBody().value(QStringLiteral("refresh_token"));
        if (request.Path == u"/auth/token" && !refreshToken.isEmpty() && !m_refreshTokens.contains(refreshToken))
            foreign.append(refreshToken);
    }
    return foreign;
}

// The times and the context are constants, so two states differ only in what the caller passes.
QJsonObject FakeHomeAssistant::MakeState(const QString& entityId, const QString& state, QJsonObject attributes)
{
    const QString when = QStringLiteral("2026-12-27T15:10:31.123456+00:00");
    return QJsonObject{
        {"entity_id", entityId},
        {"state", state},
        {"attributes", attributes},
        {"last_changed", when},
        {"last_reported", when},
        {"last_updated", when},
        {"context", QJsonObject{{"id", "01MAW194PDSTQTS1SYBDP721Y7"}, {"parent_id", QJsonValue::Null},
                                {"user_id", QJsonValue::Null}}},
    };
}

void FakeHomeAssistant::Handle(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    RecordedRequest recorded;
    recorded.Method = MethodName(request.method());
    recorded.Path = request.url().path(QUrl::FullyEncoded);
    recorded.Query = request.url().query(QUrl::FullyEncoded);
    recorded.Headers = request.headers();
    recorded.Body = request.body();
    // Recorded before an answer is chosen, so requests that are refused, delayed or held are seen
    // by tests too.
    m_requests.append(recorded);

    const QString key = ScriptKey(recorded.Method, recorded.Path);
    Answer answer;
    auto script = m_scripts.find(key);
    if (script != m_scripts.end() && !script->isEmpty()) {
        // With replies A and B, the first request takes A out of the list and each later one gets
        // B, which stays.
        const ScriptedReply reply = script->size() > 1 ? script->takeFirst() : script->first();
        answer = {reply.Status, reply.Body, reply.ContentType, reply.DelayMs};
    } else {
        // Runs on arrival even for a held request: tokens are issued and states changed now, and
        // Release only sends the finished answer. A scripted reply skips this, and with it the
        // token check and any change of state.
        answer = DefaultAnswer(recorded);
    }

    // The answer is captured by copy, as the send can happen after Handle has returned.
    auto send = [answer](QHttpServerResponder& target) {
        target.write(answer.Body, answer.ContentType.constData(),
                     static_cast<QHttpServerResponder::StatusCode>(answer.Status));
    };
    const auto held = m_held.find(key);
    if (answer.DelayMs <= 0 && held == m_held.end()) {
        send(responder);
        return;
    }
    // The responder can only be moved, while std::function needs a callable that can be copied;
    // the shared pointer bridges the two.
    auto waiting = std::make_shared<QHttpServerResponder>(std::move(responder));
    // A hold takes precedence over a scripted delay, which is then ignored. The timer has this
    // server as its context, so a delayed send is dropped if the server is destroyed first.
    if (held != m_held.end())
        held->append([waiting, send] { send(*waiting); });
    else
        QTimer::singleShot(answer.DelayMs, this, [waiting, send] { send(*waiting); });
}

// The exact login path starts a flow, and the same path with a slash and an id continues one.
// Anything under /api/ goes to Api whatever its method, so the token is checked before the route.
FakeHomeAssistant::Answer FakeHomeAssistant::DefaultAnswer(const RecordedRequest& request)
{
    if (request.Method == "POST" && request.Path == u"/auth/login_flow")
        return LoginFlowStart(request);
    if (request.Method == "POST" && request.Path.startsWith(u"/auth/login_flow/"))
        return LoginFlowStep(request, request.Path.mid(int(qstrlen("/auth/login_flow/"))));
    if (request.Method == "POST" && request.Path == u"/auth/token")
        return Token(request);
    if (request.Path.startsWith(u"/api/"))
        return Api(request);
    return {404, "404: Not Found", "text/plain"};
}

FakeHomeAssistant::Answer FakeHomeAssistant::LoginFlowStart(const RecordedRequest& request)
{
    const QJsonObject body = request.JsonBody();
    const QUrl clientId(body.value("client_id").toString());
    const QUrl redirect(body.value("redirect_uri").toString());
    // Only scheme and host are compared, so a client id and a redirect on ports 8000 and 9000 of
    // one host match.
    if (clientId.scheme() != redirect.scheme() || clientId.host() != redirect.host())
        return {403, R"({"message":"Invalid redirect URI"})", "application/json"};
    const QString flowId = RandomHex(16);
    m_flows.insert(flowId);
    return {200, Compact(LoginForm(flowId, {})), "application/json"};
}

// A flow survives wrong credentials but ends with a successful login, after which its id gets a
// 404.
FakeHomeAssistant::Answer FakeHomeAssistant::LoginFlowStep(const RecordedRequest& request, const QString& flowId)
{
    if (!m_flows.contains(flowId))
        return {404, R"({"message":"Invalid flow specified"})", "application/json"};
    const QJsonObject body = request.JsonBody();
    // A missing password is malformed input and gets a 400, while a missing user name reads as
    // empty text and counts as a failed login.
    if (!body.value("password").isString())
        return {400, R"({"message":"User input malformed"})", "application/json"};
    if (body.value("username").toString() != UserName || body.value("password").toString() != Password)
        return {200, Compact(LoginForm(flowId, {{"base", "invalid_auth"}})), "application/json"};
    m_flows.remove(flowId);
    const QString code = RandomHex(16);
    m_codes.insert(code);
    const QJsonObject entry{
        {"type", "create_entry"},   {"flow_id", flowId},
        {"handler", kHandler},      {"description", QJsonValue::Null},
        {"description_placeholders", QJsonValue::Null},
        {"result", code},
    };
    return {200, Compact(entry), "application/json"};
}

FakeHomeAssistant::Answer FakeHomeAssistant::Token(const RecordedRequest& request)
{
    const QMap<QString, QString> form = request.FormBody();
    const QString grant = form.value("grant_type");
    if (grant == u"authorization_code") {
        // remove() tells whether the code was there, so the check also uses it up: a second
        // exchange of the same code fails.
        if (!m_codes.remove(form.value("code")))
            return {400, R"({"error":"invalid_request","error_description":"Invalid code"})", "application/json"};
        const QJsonObject tokens{{"access_token", IssueAccessToken()}, {"token_type", "Bearer"},
                                 {"refresh_token", IssueRefreshToken()}, {"expires_in", AccessTokenLifetime},
                                 {"ha_auth_provider", "homeassistant"}};
        return {200, Compact(tokens), "application/json"};
    }
    if (grant == u"refresh_token") {
        // The refresh token is only looked up, not used up, and the reply names no new one, so the
        // client must keep the one it has.
        if (!m_refreshTokens.contains(form.value("refresh_token")))
            return {400, R"({"error":"invalid_grant"})", "application/json"};
        const QJsonObject tokens{{"access_token", IssueAccessToken()}, {"token_type", "Bearer"},
                                 {"expires_in", AccessTokenLifetime}};
        return {200, Compact(tokens), "application/json"};
    }
    return {400, R"({"error":"unsupported_grant_type"})", "application/json"};
}

FakeHomeAssistant::Answer FakeHomeAssistant::Api(const RecordedRequest& request)
{
    const QByteArray authorization = request.Header("Authorization");
    // Comes before the routing, so an unknown /api/ path without an accepted token gets 401, not
    // 404.
    if (!authorization.startsWith("Bearer ") || !m_accessTokens.contains(QString::fromUtf8(authorization.mid(7))))
        return {401, "401: Unauthorized", "text/plain"};

    // Entity ids and service names are read from the decoded path, so "light%2Ea" finds "light.a";
    // scripts match the encoded one.
    const QString path = QUrl::fromPercentEncoding(request.Path.toUtf8());
    if (request.Method == "GET" && request.Path == u"/api/states")
        return {200, Compact(States()), "application/json"};
    if (request.Method == "GET" && path.startsWith(u"/api/states/")) {
        const QString id = path.mid(int(qstrlen("/api/states/")));
        if (!m_states.contains(id))
            return {404, R"({"message":"Entity not found."})", "application/json"};
        return {200, Compact(m_states.value(id)), "application/json"};
    }
    if (request.Method == "POST" && path.startsWith(u"/api/services/")) {
        // "light/turn_on" gives the two parts domain and service; any other number of parts is
        // refused below.
        const QStringList parts = path.mid(int(qstrlen("/api/services/"))).split(u'/');
        QJsonParseError error{};
        const QJsonDocument data = QJsonDocument::fromJson(request.Body, &error);
        // An empty body is a parse error too, so a call without data still has to send {}.
        if (error.error != QJsonParseError::NoError || !data.isObject())
            return {400, R"({"message":"Data should be valid JSON."})", "application/json"};
        if (parts.size() != 2)
            return {400, "400: Bad Request", "text/plain"};
        // A test's own effect has to store new states itself, through SetState; what it returns
        // only fills the reply. The default effect is not given the domain, so any turn_on works
        // on any entity.
        const QJsonArray changed = ServiceEffect ? ServiceEffect(parts[0], parts[1], data.object())
                                                 : DefaultServiceEffect(parts[1], data.object());
        return {200, Compact(changed), "application/json"};
    }
    return {404, "404: Not Found", "text/plain"};
}

// Takes "entity_id" as one id or as an array. toArray() is empty for a plain string, so a single
// id is not added twice, and without the field nothing changes.
QJsonArray FakeHomeAssistant::DefaultServiceEffect(const QString& service, const QJsonObject& data)
{
    QStringList ids;
    const QJsonValue target = data.value("entity_id");
    if (target.isString())
        ids.append(target.toString());
    for (const QJsonValue& id : target.toArray())
        ids.append(id.toString());

    QJsonArray changed;
    for (const QString& id : ids) {
        if (!m_states.contains(id))
            continue;
        QJsonObject state = m_states.value(id);
        const QString before = state.value("state").toString();
        QString after = before;
        // Toggle turns everything but "on" into "on", "unavailable" included. An unknown service
        // leaves the state as it was.
        if (service == u"turn_on")
            after = QStringLiteral("on");
        else if (service == u"turn_off")
            after = QStringLiteral("off");
        else if (service == u"toggle")
            after = before == u"on" ? QStringLiteral("off") : QStringLiteral("on");
        // States that stay the same are left out of the reply, so turn_on for a light already on
        // returns an empty array.
        if (after == before)
            continue;
        state.insert("state", after);
        // The state above is a copy, so it has to be stored again for later requests to see the
        // change.
        m_states.insert(id, state);
        changed.append(state);
    }
    return changed;
}
