#pragma once

#include "EntityRecord.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

struct HttpReply;

// The REST client: all states, one state and service calls. Short-lived; every operation makes
// and drops its own HTTP client.
class HaApiClient
{
public:
    HaApiClient(const QString& baseUrl, bool ignoreCertificateErrors);

    QString BaseUrl;
    bool IgnoreCertificateErrors = false;

    QCoro::Task<QList<EntityRecord>> GetStatesAsync(QString accessToken) const;
    // Null when the server does not know the entity.
    QCoro::Task<std::optional<EntityRecord>> GetEntityAsync(QString accessToken, QString entityId) const;
    QCoro::Task<void> CallServiceAsync(QString accessToken, QString domain, QString service,
                                       std::optional<QJsonObject> data) const;

    // The body decoded as UTF-8, whatever character set the reply declares.
    static QCoro::Task<QString> ReadBodyAsync(HttpReply reply);

    static std::optional<QString> GetString(const QJsonObject& object, const QString& name);
    static std::optional<EntityRecord> ParseEntity(const QJsonObject& object, const QString& syncedAt);
    static QList<EntityRecord> ParseStates(const QString& text);
};
