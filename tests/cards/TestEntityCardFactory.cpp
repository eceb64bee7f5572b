/*
 * Checks which card class an entity record leads to, by way of the domain key the factory derives
 * from it. Records are built from just a domain and an id, GetCardDomain turns them into a key,
 * and Create is judged by the class name of the card it returns. Each function ending in _data
 * fills the rows with which QTest then calls its namesake, once per row. Upper-case domains still
 * find their table row, while the input_ aliases count only as written.
 */
#include "EntityCardFactory.h"

#include <QTest>

class TestEntityCardFactory : public QObject
{
    Q_OBJECT

    static EntityRecord Record(const std::optional<QString>& domain, const std::optional<QString>& id)
    {
        EntityRecord record;
        record.Domain = domain;
        record.EntityId = id;
        return record;
    }

    // metaObject() is virtual, so the name is that of the card's most derived class. A card class
    // without Q_OBJECT would report its base's name here and no longer match the tables.
    static QString KindOf(const std::optional<EntityRecord>& record)
    {
        return QString::fromLatin1(EntityCardFactory::Create(record)->metaObject()->className());
    }

private slots:
    void EveryRowResolves_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("kind");
        // Every row of the table has a card of its own.
        const QList<std::pair<const char*, const char*>> rows{
            {"light", "LightCard"}, {"switch", "SwitchCard"}, {"fan", "FanCard"},
            {"climate", "ClimateCard"}, {"cover", "CoverCard"}, {"lock", "LockCard"},
            {"media_player", "MediaPlayerCard"}, {"vacuum", "VacuumCard"}, {"valve", "ValveCard"},
            {"humidifier", "HumidifierCard"}, {"siren", "SirenCard"}, {"water_heater", "WaterHeaterCard"},
            {"alarm_control_panel", "AlarmControlPanelCard"}, {"number", "NumberCard"}, {"select", "SelectCard"},
            {"text", "TextCard"}, {"button", "ButtonCard"}, {"scene", "SceneCard"},
            {"remote", "RemoteCard"}, {"update", "UpdateCard"}, {"sensor", "SensorCard"},
            {"binary_sensor", "BinarySensorCard"}, {"air_quality", "AirQualityCard"}, {"weather", "WeatherCard"},
            {"calendar", "CalendarCard"}, {"device_tracker", "DeviceTrackerCard"}, {"geo_location", "GeoLocationCard"},
            {"event", "EventCard"}, {"tag", "TagCard"}, {"persistent_notification", "NotificationCard"},
            {"date", "DateCard"}, {"time", "TimeCard"}, {"datetime", "DateTimeCard"},
            {"camera", "CameraCard"}, {"todo", "TodoCard"},
        };
        for (const auto& [domain, kind] : rows)
            QTest::newRow(domain) << QString(domain) << QString(kind);
    }
    void EveryRowResolves()
    {
        QFETCH(QString, domain);
        QFETCH(QString, kind);
        // The id carries the same domain, as in "light" with "light.x", so this pass covers an
        // ordinary record.
        QCOMPARE(KindOf(Record(domain, domain + ".x")), kind);
        // Without an id the upper-case domain is all there is to go on: "LIGHT" must still give
        // LightCard.
        QCOMPARE(KindOf(Record(domain.toUpper(), std::nullopt)), kind);
    }

    void TableHoldsTheRowsInOrder()
    {
        const auto& rows = EntityCardFactory::Factories();
        // This count equals the number of rows in EveryRowResolves_data, so a new card needs a
        // change in both places. Positions 0, 17 and 34 are sampled for the order.
        QCOMPARE(rows.size(), 35);
        QCOMPARE(rows.first().DomainKey, QStringLiteral("light"));
        QCOMPARE(rows[17].DomainKey, QStringLiteral("scene"));
        QCOMPARE(rows.last().DomainKey, QStringLiteral("todo"));
    }

    void GetCardDomain_mapsTheInputDomains_data()
    {
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kind");
        // The type is spelled out because QTest checks each streamed value against its column's
        // type, and a bare std::nullopt is not a std::optional<QString>.
        const auto none = std::optional<QString>();
        QTest::newRow("input_boolean") << std::optional<QString>("input_boolean") << none << "switch" << "SwitchCard";
        QTest::newRow("input_number") << std::optional<QString>("input_number") << none << "number" << "NumberCard";
        QTest::newRow("input_select") << std::optional<QString>("input_select") << none << "select" << "SelectCard";
        QTest::newRow("input_text") << std::optional<QString>("input_text") << none << "text" << "TextCard";
        QTest::newRow("input_button") << std::optional<QString>("input_button") << none << "button" << "ButtonCard";
        QTest::newRow("input_datetime") << std::optional<QString>("input_datetime") << none << "datetime" << "DateTimeCard";
        // An alias in another case is passed through as the key, which no table row matches, so
        // the generic card results.
        QTest::newRow("aliases are exact") << std::optional<QString>("Input_Boolean") << none << "Input_Boolean" << "GenericCard";
        // An empty domain counts as missing: the part of the id before the dot, "input_button", is
        // used and then mapped to "button".
        QTest::newRow("from the id") << std::optional<QString>("") << std::optional<QString>("input_button.door") << "button" << "ButtonCard";
        QTest::newRow("fan from the id") << none << std::optional<QString>("fan.ceiling") << "fan" << "FanCard";
        // Without a dot, or with nothing before it, the id gives no domain and the key is a null
        // string.
        QTest::newRow("no dot") << std::optional<QString>("") << std::optional<QString>("fan") << QString() << "GenericCard";
        QTest::newRow("leading dot") << none << std::optional<QString>(".fan") << QString() << "GenericCard";
        QTest::newRow("nothing") << none << none << QString() << "GenericCard";
        // These domains are returned as keys although they have no card of their own; the generic
        // card is chosen by Create, not by GetCardDomain.
        QTest::newRow("automation") << std::optional<QString>("automation") << none << "automation" << "GenericCard";
        QTest::newRow("script") << std::optional<QString>("script") << none << "script" << "GenericCard";
        QTest::newRow("zone") << std::optional<QString>("zone") << none << "zone" << "GenericCard";
    }
    void GetCardDomain_mapsTheInputDomains()
    {
        QFETCH(std::optional<QString>, domain);
        QFETCH(std::optional<QString>, id);
        QFETCH(QString, key);
        QFETCH(QString, kind);
        QCOMPARE(EntityCardFactory::GetCardDomain(Record(domain, id)), key);
        // QString treats null and empty as equal, so the comparison above can't tell them apart
        // and nullness is checked separately.
        QCOMPARE(EntityCardFactory::GetCardDomain(Record(domain, id)).isNull(), key.isNull());
        QCOMPARE(KindOf(Record(domain, id)), kind);
    }

    void NoRecord_givesTheGenericCard()
    {
        QCOMPARE(EntityCardFactory::GetCardDomain(std::nullopt), QString());
        QCOMPARE(KindOf(std::nullopt), QStringLiteral("GenericCard"));
    }

    void EveryCardIsNew()
    {
        const auto record = Record(QString("switch"), std::nullopt);
        // Both cards are made within one expression, so the second can't be handed the address of
        // a first one already freed.
        QVERIFY(EntityCardFactory::Create(record) != EntityCardFactory::Create(record));
    }
};

// This main creates a QCoreApplication only, so Create must not construct a QWidget; doing so
// would abort the run.
QTEST_GUILESS_MAIN(TestEntityCardFactory)
#include "TestEntityCardFactory.moc"
