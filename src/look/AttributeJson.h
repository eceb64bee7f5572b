#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// An entity's attributes text as a JSON object. Null or empty text, text that does not parse,
// and JSON that is not an object all count as no attributes.
class AttributeJson
{
public:
    static std::optional<QJsonObject> Parse(const std::optional<QString>& attributesJson);

    // The member's text when the member exists and is a JSON string, else none.
    static std::optional<QString> StringMember(const QJsonObject& attributes, const QString& key);
};
