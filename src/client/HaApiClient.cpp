/*
 * Talks to Home Assistant's REST API and turns its JSON into EntityRecords. Each operation creates
 * a client, sends one request with the bearer token and throws UserError on a failed status, apart
 * from 404 for a single entity. The reads then pass the body to ParseStates or ParseEntity, so
 * both build records by the same rules.
 */
#include "HaApiClient.h"

#include "HaHttp.h"
#include "UserError.h"
#include "UtcClock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QNetworkRequest AuthorizedRequest(const QString& address, const QString& accessToken)
{
    QNetworkRequest request = HttpClient::MakeRequest(address);
    request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    return request;
}

}

// Normalized once here; every address below is this text plus a path that starts with "/api".
HaApiClient::HaApiClient(const QString& baseUrl, bool ignoreCertificateErrors)
    : BaseUrl(HaHttp::NormalizeBaseUrl(baseUrl))
    , IgnoreCertificateErrors(ignoreCertificateErrors)
{
}

QCoro::Task<QList<EntityRecord>> HaApiClient::GetStatesAsync(QString accessToken) const
{
    // Held in a local so the client lives in the coroutine frame until the reply and body have
    // arrived.
    auto client = HaHttp::CreateHttpClient(IgnoreCertificateErrors);
    const HttpReply reply =
        co_await client->SendAsync("GET", AuthorizedRequest(BaseUrl + QStringLiteral("/api/states"), accessToken));
    const QString body = co_await ReadBodyAsync(reply);
    if (!reply.IsSuccess())
        throw UserError(QStringLiteral("Failed to fetch entities (HTTP %1).").arg(reply.Status));
    co_return ParseStates(body);
}

QCoro::Task<std::optional<EntityRecord>> HaApiClient::GetEntityAsync(QString accessToken, QString entityId) const
{
    auto client = HaHttp::CreateHttpClient(IgnoreCertificateErrors);
    // The id goes through PathSegment so that a character in it such as "/" can't change the
    // route.
    const QString address = BaseUrl + QStringLiteral("/api/states/") + HaHttp::PathSegment(entityId);
    const HttpReply reply = co_await client->SendAsync("GET", AuthorizedRequest(address, accessToken));
    // Has to precede the IsSuccess check, which would turn an unknown entity into an error.
    if (reply.Status == 404)
        co_return std::nullopt;
    const QString body = co_await ReadBodyAsync(reply);
    if (!reply.IsSuccess())
        throw UserError(QStringLiteral("Failed to fetch entity (HTTP %1).").arg(reply.Status));
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (!document.isObject())
        throw UserError(QStringLiteral("Unexpected response while reading entity."));
    // Null here too when the object has no usable "entity_id", so null does not always mean a 404.
    co_return ParseEntity(document.object(), UtcClock::NowText());
}

QCoro::Task<void> HaApiClient::CallServiceAsync(QString accessToken, QString domain, QString service,
                                                std::optional<QJsonObject> data) const
{
    auto client = HaHttp::CreateHttpClient(IgnoreCertificateErrors);
    const QString address = BaseUrl + QStringLiteral("/api/services/") + HaHttp::PathSegment(domain)
                            + u'/' + HaHttp::PathSegment(service);
    QNetworkRequest request = AuthorizedRequest(address, accessToken);
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    // Null data still posts a JSON object, "{}".
    const QByteArray body = QJsonDocument(data.value_or(QJsonObject())).toJson(QJsonDocument::Compact);
    const HttpReply reply = co_await client->SendAsync("POST", request, body);
    // The reply's body is never used: callers learn the new state by reading the entity again.
    if (!reply.IsSuccess())
        throw UserError(QStringLiteral("Service call failed (HTTP %1).").arg(reply.Status));
}

QCoro::Task<QString> HaApiClient::ReadBodyAsync(HttpReply reply)
{
    co_return reply.Utf8Text();
}

std::optional<QString> HaApiClient::GetString(const QJsonObject& object, const QString& name)
{
    const auto member = object.constFind(name);
    // A missing member, JSON null and a number all give null, while an empty string is kept as a
    // string.
    if (member == object.constEnd() || !member->isString())
        return std::nullopt;
    return member->toString();
}

// An object without a non-empty "entity_id" is no entity and gives null; a missing state, name or
// timestamp only leaves its own field null.
std::optional<EntityRecord> HaApiClient::ParseEntity(const QJsonObject& object, const QString& syncedAt)
{
    const std::optional<QString> id = GetString(object, QStringLiteral("entity_id"));
    if (!id || id->isEmpty())
        return std::nullopt;

    EntityRecord record;
    record.EntityId = id;
    record.Domain = EntityRecord::DomainOfId(id);
    const auto attributes = object.constFind(QStringLiteral("attributes"));
    if (attributes != object.constEnd() && attributes->isObject()) {
        const QJsonObject attributeObject = attributes->toObject();
        // Written back from the parsed object, so the text is compact whatever spacing the server
        // used.
        record.AttributesJson = QString::fromUtf8(QJsonDocument(attributeObject).toJson(QJsonDocument::Compact));
        record.FriendlyName = GetString(attributeObject, QStringLiteral("friendly_name"));
    }
    record.State = GetString(object, QStringLiteral("state"));
    record.LastChanged = GetString(object, QStringLiteral("last_changed"));
    record.LastUpdated = GetString(object, QStringLiteral("last_updated"));
    record.SyncedAt = syncedAt;
    return record;
}

QList<EntityRecord> HaApiClient::ParseStates(const QString& text)
{
    QList<EntityRecord> records;
    // One stamp for the whole list, so records from the same fetch have equal SyncedAt.
    const QString syncedAt = UtcClock::NowText();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that isn't JSON parses to a null document and ends here too; a single bad element below
    // is only skipped.
    if (!document.isArray())
        throw UserError(QStringLiteral("Unexpected response while reading entities."));
    const QJsonArray array = document.array();
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            continue;
        if (auto record = ParseEntity(element.toObject(), syncedAt))
            records.append(std::move(*record));
    }
    return records;
}
