/*
 * Chooses the glyph for an entity by trying ever more general sources. ResolveGlyph starts with
 * the entity's own icon attribute, then its device class, then its domain, and ends with a plain
 * shape. The two tables translate device classes and domains to icon names, and the caller's
 * MdiIconMap turns a name into a glyph. A step whose name has no glyph hands over to the next, so
 * an unknown icon name does not leave the entity blank.
 */
#include "EntityIcons.h"

#include "AttributeJson.h"
#include "EntityRecord.h"

#include <QHash>

namespace {

// Serves both as the name for an unlisted domain and as the last name ResolveGlyph tries.
const QString Shape = QStringLiteral("shape");
const QString MdiPrefix = QStringLiteral("mdi:");

const QHash<QString, QString>& DomainIcons()
{
    // Keys are matched exactly, case included, so "Light" would miss "light" and get the shape.
    static const QHash<QString, QString> icons{
        {QStringLiteral("binary_sensor"), QStringLiteral("checkbox-marked-circle")},
        {QStringLiteral("vacuum"), QStringLiteral("robot-vacuum")},
        {QStringLiteral("number"), QStringLiteral("ray-vertex")},
        {QStringLiteral("input_number"), QStringLiteral("ray-vertex")},
        {QStringLiteral("media_player"), QStringLiteral("cast-variant")},
        {QStringLiteral("scene"), QStringLiteral("palette")},
        {QStringLiteral("script"), QStringLiteral("script-text")},
        {QStringLiteral("humidifier"), QStringLiteral("air-humidifier")},
        {QStringLiteral("input_boolean"), QStringLiteral("toggle-switch")},
        {QStringLiteral("update"), QStringLiteral("package-up")},
        {QStringLiteral("button"), QStringLiteral("gesture-tap-button")},
        {QStringLiteral("input_button"), QStringLiteral("gesture-tap-button")},
        {QStringLiteral("weather"), QStringLiteral("weather-cloudy")},
        {QStringLiteral("automation"), QStringLiteral("robot")},
        {QStringLiteral("sensor"), QStringLiteral("gauge")},
        {QStringLiteral("alarm_control_panel"), QStringLiteral("shield-home")},
        {QStringLiteral("device_tracker"), QStringLiteral("map-marker")},
        {QStringLiteral("switch"), QStringLiteral("toggle-switch-variant")},
        {QStringLiteral("fan"), QStringLiteral("fan")},
        {QStringLiteral("camera"), QStringLiteral("cctv")},
        {QStringLiteral("person"), QStringLiteral("account")},
        {QStringLiteral("water_heater"), QStringLiteral("water-boiler")},
        {QStringLiteral("cover"), QStringLiteral("window-shutter")},
        {QStringLiteral("sun"), QStringLiteral("weather-sunny")},
        {QStringLiteral("climate"), QStringLiteral("thermostat")},
        {QStringLiteral("lock"), QStringLiteral("lock")},
        {QStringLiteral("light"), QStringLiteral("lightbulb")},
    };
    return icons;
}

const QHash<QString, QString>& DeviceClassIcons()
{
    // Several classes may share an icon, as door and window do. An unlisted class has no entry
    // here and gives none, unlike an unlisted domain, so that the domain can still decide.
    static const QHash<QString, QString> icons{
        {QStringLiteral("outlet"), QStringLiteral("power-socket")},
        {QStringLiteral("plug"), QStringLiteral("power-socket")},
        {QStringLiteral("carbon_dioxide"), QStringLiteral("molecule-co2")},
        {QStringLiteral("humidity"), QStringLiteral("water-percent")},
        {QStringLiteral("door"), QStringLiteral("window-shutter")},
        {QStringLiteral("window"), QStringLiteral("window-shutter")},
        {QStringLiteral("energy"), QStringLiteral("lightning-bolt")},
        {QStringLiteral("connectivity"), QStringLiteral("wifi")},
        {QStringLiteral("atmospheric_pressure"), QStringLiteral("gauge")},
        {QStringLiteral("pressure"), QStringLiteral("gauge")},
        {QStringLiteral("illuminance"), QStringLiteral("brightness-5")},
        {QStringLiteral("timestamp"), QStringLiteral("clock")},
        {QStringLiteral("motion"), QStringLiteral("motion-sensor")},
        {QStringLiteral("voltage"), QStringLiteral("flash")},
        {QStringLiteral("power"), QStringLiteral("flash")},
        {QStringLiteral("current"), QStringLiteral("current-ac")},
        {QStringLiteral("battery"), QStringLiteral("battery")},
        {QStringLiteral("temperature"), QStringLiteral("thermometer")},
    };
    return icons;
}

// Most entities carry neither member: without a backslash escape the names can only appear
// literally, so such texts are answered without parsing the JSON.
bool MayHoldIconAttributes(const QString& attributesJson)
{
    return attributesJson.contains(u'\\') || attributesJson.contains(QLatin1StringView("\"icon\""))
        || attributesJson.contains(QLatin1StringView("\"device_class\""));
}

}  // namespace

EntityIcons::IconAttributes EntityIcons::ReadIconAttributes(const std::optional<QString>& attributesJson)
{
    // An empty result holds neither member, which ResolveGlyph treats just like attributes that
    // name no icon.
    if (!attributesJson || !MayHoldIconAttributes(*attributesJson))
        return {};
    const std::optional<QJsonObject> attributes = AttributeJson::Parse(attributesJson);
    if (!attributes)
        return {};
    return {AttributeJson::StringMember(*attributes, QStringLiteral("icon")),
            AttributeJson::StringMember(*attributes, QStringLiteral("device_class"))};
}

QString EntityIcons::IconNameForDomain(const QString& domain)
{
    return DomainIcons().value(domain, Shape);
}

std::optional<QString> EntityIcons::IconNameForDeviceClass(const QString& deviceClass)
{
    const auto found = DeviceClassIcons().constFind(deviceClass);
    if (found == DeviceClassIcons().constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> EntityIcons::ResolveGlyph(const std::optional<QString>& entityId,
                                                 const std::optional<QString>& domain,
                                                 const std::optional<QString>& attributesJson, MdiIconMap& icons)
{
    // Comes before the first GetGlyph below, since every later step looks its name up in this map.
    icons.EnsureLoaded();
    // A non-empty domain from the caller wins; the entity id is consulted only when it is null or
    // empty.
    const QString effectiveDomain = domain && !domain->isEmpty() ? *domain : EntityRecord::DomainOfId(entityId);
    const IconAttributes attributes = ReadIconAttributes(attributesJson);

    if (attributes.Icon && !attributes.Icon->isEmpty()) {
        // "mdi:fan" is looked up as "fan". A name without the prefix is tried unchanged, and when
        // it finds no glyph the device class gets its turn.
        const QString name = attributes.Icon->startsWith(MdiPrefix) ? attributes.Icon->mid(MdiPrefix.size())
                                                                    : *attributes.Icon;
        if (auto glyph = icons.GetGlyph(name))
            return glyph;
    }
    if (attributes.DeviceClass && !attributes.DeviceClass->isEmpty()) {
        // An unlisted device class passes an empty optional on, so the domain is reached only if
        // GetGlyph answers that with no glyph. For a switch of class "outlet" the name is
        // "power-socket"; without a class it would be "toggle-switch-variant" from the domain.
        if (auto glyph = icons.GetGlyph(IconNameForDeviceClass(*attributes.DeviceClass)))
            return glyph;
    }
    if (auto glyph = icons.GetGlyph(IconNameForDomain(effectiveDomain)))
        return glyph;
    // Matters when a listed domain's icon has no glyph in the map. The result is still none if the
    // shape is absent too, so callers must handle an empty optional.
    return icons.GetGlyph(Shape);
}
