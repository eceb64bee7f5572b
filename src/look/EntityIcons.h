#pragma once

#include "MdiIconMap.h"

#include <QString>
#include <optional>

// The icon a tile shows for an entity unless the user chose one: its "icon" attribute, else an
// icon for its device class, else one for its domain, else "shape".
class EntityIcons
{
public:
    struct IconAttributes
    {
        std::optional<QString> Icon;
        std::optional<QString> DeviceClass;
    };

    static std::optional<QString> ResolveGlyph(const std::optional<QString>& entityId,
                                               const std::optional<QString>& domain,
                                               const std::optional<QString>& attributesJson,
                                               MdiIconMap& icons = MdiIconMap::Shared());

    static IconAttributes ReadIconAttributes(const std::optional<QString>& attributesJson);

    // Exact, case-sensitive matches; any other domain gives "shape".
    static QString IconNameForDomain(const QString& domain);
    // Exact, case-sensitive matches; any other device class gives none.
    static std::optional<QString> IconNameForDeviceClass(const QString& deviceClass);
};
