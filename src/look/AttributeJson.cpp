/*
 * Reads attribute text into a JSON object and fetches string members from it, reporting every
 * failure as an empty optional rather than an error.
 */
#include "AttributeJson.h"

#include <QJsonDocument>

std::optional<QJsonObject> AttributeJson::Parse(const std::optional<QString>& attributesJson)
{
    if (!attributesJson || attributesJson->isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(attributesJson->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> AttributeJson::StringMember(const QJsonObject& attributes, const QString& key)
{
    const QJsonValue value = attributes.value(key);
    // A missing key yields an undefined value, which is not a string either.
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}
