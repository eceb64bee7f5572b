/*
 * Checks how an entity gets its icon glyph. ResolveGlyph takes the icon attribute if the map knows
 * it, then the icon for the device class, then the one for the domain, which ends in "shape" for
 * unknown domains. The smaller steps (reading the attributes, the two name tables) are tested on
 * their own further down. Expected icons are given by name and turned into glyphs by the shared
 * icon map, so the tests depend on what that map holds.
 */
#include "EntityIcons.h"

#include <QTemporaryDir>
#include <QTest>

class TestEntityIcons : public QObject
{
    Q_OBJECT

    static std::optional<QString> Mdi(const QString& name) { return MdiIconMap::Shared().GetGlyph(name); }

private slots:
    void ResolveGlyph_choosesTheIcon_data()
    {
        QTest::addColumn<std::optional<QString>>("entityId");
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<std::optional<QString>>("attributes");
        // Holds the name of the expected icon, not its glyph; the test function looks the glyph
        // up.
        QTest::addColumn<QString>("icon");
        using Text = std::optional<QString>;
        const Text none;

        QTest::newRow("icon attribute with mdi: prefix")
            << Text("sensor.a") << Text("sensor") << Text(R"({"icon":"mdi:lightbulb"})") << "lightbulb";
        // Only a lower-case mdi: is cut off. MDI:lightbulb is looked up as it stands, is not
        // found, and the sensor domain gives gauge.
        QTest::newRow("upper-case prefix is looked up whole and falls through")
            << Text("sensor.a") << Text("sensor") << Text(R"({"icon":"MDI:lightbulb"})") << "gauge";
        // The icon lookup fails as in the row above, but the device class comes before the domain,
        // so battery wins over gauge.
        QTest::newRow("upper-case prefix then device class")
            << Text("sensor.a") << Text("sensor") << Text(R"({"icon":"MDI:lightbulb","device_class":"battery"})")
            << "battery";
        QTest::newRow("icon without prefix") << Text("sensor.a") << Text("sensor") << Text(R"({"icon":"fan"})") << "fan";
        // A foreign prefix is not cut off, so hass:fan is not found although fan would be.
        QTest::newRow("other prefix is looked up with it")
            << Text("sensor.a") << Text("sensor") << Text(R"({"icon":"hass:fan"})") << "gauge";
        QTest::newRow("unknown icon falls back to the domain")
            << Text("light.a") << Text("light") << Text(R"({"icon":"mdi:no-such-icon"})") << "lightbulb";
        // A number in place of the icon name does not stop the search; the light domain decides.
        QTest::newRow("icon that is not a string counts as missing")
            << Text("light.a") << Text("light") << Text(R"({"icon":7})") << "lightbulb";
        // The escape spells the letter i, so the member is called icon once the JSON is decoded. A
        // plain text search for the name would miss it.
        QTest::newRow("escaped member names are read")
            << Text("light.a") << Text("light") << Text(R"({"\u0069con":"mdi:fan"})") << "fan";
        QTest::newRow("door sensor") << Text("binary_sensor.front") << Text("binary_sensor")
                                     << Text(R"({"device_class":"door"})") << "window-shutter";
        // The table has door and window but not opening, so the binary_sensor domain supplies the
        // icon.
        QTest::newRow("device class not in the table") << Text("binary_sensor.front") << Text("binary_sensor")
                                                       << Text(R"({"device_class":"opening"})") << "checkbox-marked-circle";
        // The table's temperature would give thermometer; with a capital it does not match and the
        // domain's gauge is used.
        QTest::newRow("device class is case-sensitive") << Text("sensor.t") << Text("sensor")
                                                        << Text(R"({"device_class":"Temperature"})") << "gauge";
        QTest::newRow("device class that is not a string") << Text("sensor.t") << Text("sensor")
                                                           << Text(R"({"device_class":true})") << "gauge";
        // The part of the id before the dot, here light, stands in for a domain that is empty or,
        // in the next row, null.
        QTest::newRow("empty domain comes from the id") << Text("light.kitchen") << Text("") << none << "lightbulb";
        QTest::newRow("null domain comes from the id") << Text("light.kitchen") << none << none << "lightbulb";
        // Nothing precedes the dot, so the domain is still empty and the result is the general
        // shape icon.
        QTest::newRow("id beginning with a dot") << Text(".kitchen") << Text("") << none << "shape";
        QTest::newRow("id without a dot") << Text("kitchen") << none << none << "shape";
        QTest::newRow("no id") << none << none << none << "shape";
        // Domains are matched by exact case: light would give lightbulb, Light gives shape.
        QTest::newRow("domain with capital") << Text("Light.a") << Text("Light") << none << "shape";
        // Broken JSON counts as having no attributes, and the domain still yields an icon.
        QTest::newRow("attributes not JSON") << Text("fan.a") << Text("fan") << Text(R"({"icon":)") << "fan";
        // Only an object at the top level is read, so the lock icon inside the array is ignored.
        QTest::newRow("attributes an array") << Text("fan.a") << Text("fan") << Text(R"([{"icon":"mdi:lock"}])") << "fan";
        QTest::newRow("input_number shares number's icon") << Text("input_number.a") << Text("input_number") << none
                                                           << "ray-vertex";
    }
    void ResolveGlyph_choosesTheIcon()
    {
        QFETCH(std::optional<QString>, entityId);
        QFETCH(std::optional<QString>, domain);
        QFETCH(std::optional<QString>, attributes);
        QFETCH(QString, icon);
        // Without this check a name missing from the map would make the expected value nullopt,
        // and a failed lookup on both sides would compare equal.
        QVERIFY(Mdi(icon));
        QCOMPARE(EntityIcons::ResolveGlyph(entityId, domain, attributes), Mdi(icon));
    }

    void ResolveGlyph_emptyMapGivesNoGlyph()
    {
        QTemporaryDir folder;
        // The folder is new and empty, so the path names no file and the map has no entries.
        MdiIconMap empty(folder.filePath(QStringLiteral("absent.txt")));
        // Even the lightbulb name of the light domain finds nothing here, so the result is
        // nullopt. The map passed last takes the place of the shared one.
        QCOMPARE(EntityIcons::ResolveGlyph(QStringLiteral("light.a"), std::nullopt, std::nullopt, empty), std::nullopt);
    }

    void ReadIconAttributes_readsStringsOnly_data()
    {
        QTest::addColumn<std::optional<QString>>("attributes");
        QTest::addColumn<std::optional<QString>>("icon");
        QTest::addColumn<std::optional<QString>>("deviceClass");
        using Text = std::optional<QString>;
        const Text none;
        QTest::newRow("null") << none << none << none;
        QTest::newRow("empty") << Text("") << none << none;
        QTest::newRow("not JSON") << Text("icon") << none << none;
        // The text 12 is not an object, so there are no members to read and both results are
        // missing.
        QTest::newRow("number") << Text("12") << none << none;
        QTest::newRow("both") << Text(R"({"icon":"mdi:fan","device_class":"power"})") << Text("mdi:fan") << Text("power");
        // An empty string is still a string and is reported as such, unlike the null values in the
        // next row.
        QTest::newRow("empty strings") << Text(R"({"icon":"","device_class":""})") << Text("") << Text("");
        QTest::newRow("null values") << Text(R"({"icon":null,"device_class":null})") << none << none;
        QTest::newRow("object value") << Text(R"({"icon":{"a":1}})") << none << none;
    }
    void ReadIconAttributes_readsStringsOnly()
    {
        QFETCH(std::optional<QString>, attributes);
        QFETCH(std::optional<QString>, icon);
        QFETCH(std::optional<QString>, deviceClass);
        const EntityIcons::IconAttributes read = EntityIcons::ReadIconAttributes(attributes);
        QCOMPARE(read.Icon, icon);
        QCOMPARE(read.DeviceClass, deviceClass);
    }

    void IconNameForDomain_table_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("icon");
        // The last three rows have no icon of their own (a capital letter, an empty name, an
        // unlisted domain) and so expect shape.
        const std::pair<const char*, const char*> rows[] = {
            {"binary_sensor", "checkbox-marked-circle"}, {"vacuum", "robot-vacuum"}, {"number", "ray-vertex"},
            {"input_number", "ray-vertex"}, {"media_player", "cast-variant"}, {"scene", "palette"},
            {"script", "script-text"}, {"humidifier", "air-humidifier"}, {"input_boolean", "toggle-switch"},
            {"update", "package-up"}, {"button", "gesture-tap-button"}, {"input_button", "gesture-tap-button"},
            {"weather", "weather-cloudy"}, {"automation", "robot"}, {"sensor", "gauge"},
            {"alarm_control_panel", "shield-home"}, {"device_tracker", "map-marker"},
            {"switch", "toggle-switch-variant"}, {"fan", "fan"}, {"camera", "cctv"}, {"person", "account"},
            {"water_heater", "water-boiler"}, {"cover", "window-shutter"}, {"sun", "weather-sunny"},
            {"climate", "thermostat"}, {"lock", "lock"}, {"light", "lightbulb"},
            {"Light", "shape"}, {"", "shape"}, {"valve", "shape"},
        };
        for (const auto& [domain, icon] : rows)
            QTest::newRow(*domain ? domain : "(empty)") << QString(domain) << QString(icon);
    }
    void IconNameForDomain_table()
    {
        QFETCH(QString, domain);
        QFETCH(QString, icon);
        QCOMPARE(EntityIcons::IconNameForDomain(domain), icon);
        // A table entry is useful only if the icon map has a glyph for it; the message names the
        // icon that is missing.
        QVERIFY2(Mdi(icon), qPrintable(icon));
    }

    // Unlike a domain, a device class without an entry gives nullopt and not shape, which lets
    // ResolveGlyph move on to the domain.
    void IconNameForDeviceClass_table_data()
    {
        QTest::addColumn<QString>("deviceClass");
        QTest::addColumn<std::optional<QString>>("icon");
        // Some classes share an icon, such as door and window or voltage and power, so a class
        // cannot be told from its icon.
        const std::pair<const char*, const char*> rows[] = {
            {"outlet", "power-socket"}, {"plug", "power-socket"}, {"carbon_dioxide", "molecule-co2"},
            {"humidity", "water-percent"}, {"door", "window-shutter"}, {"window", "window-shutter"},
            {"energy", "lightning-bolt"}, {"connectivity", "wifi"}, {"atmospheric_pressure", "gauge"},
            {"pressure", "gauge"}, {"illuminance", "brightness-5"}, {"timestamp", "clock"},
            {"motion", "motion-sensor"}, {"voltage", "flash"}, {"power", "flash"}, {"current", "current-ac"},
            {"battery", "battery"}, {"temperature", "thermometer"},
        };
        for (const auto& [deviceClass, icon] : rows)
            QTest::newRow(deviceClass) << QString(deviceClass) << std::optional(QString(icon));
        // These three have no entry: one is unlisted, one differs from door by its capital, and
        // one is empty.
        QTest::newRow("opening") << QStringLiteral("opening") << std::optional<QString>();
        QTest::newRow("Door") << QStringLiteral("Door") << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
    }
    void IconNameForDeviceClass_table()
    {
        QFETCH(QString, deviceClass);
        QFETCH(std::optional<QString>, icon);
        QCOMPARE(EntityIcons::IconNameForDeviceClass(deviceClass), icon);
        // Rows that expect nullopt have no icon name to look up in the map.
        if (icon)
            QVERIFY2(Mdi(*icon), qPrintable(*icon));
    }
};

QTEST_GUILESS_MAIN(TestEntityIcons)
#include "TestEntityIcons.moc"
