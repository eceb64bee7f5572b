/*
 * Checks how HaApiClient's static parsers turn JSON into EntityRecords, without a server or a
 * request. ParseStates takes a whole reply, throws a UserError if it is not an array and passes
 * over elements it can't use, while ParseEntity takes one object and the sync time to store with
 * it. The remaining tests pin down rules the records rest on: a field of the wrong type reads as
 * missing, and the domain is the stored one or else the part of the id before the first dot.
 */
#include "HaApiClient.h"
#include "TestClock.h"
#include "UserError.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

class TestEntityParsing : public QObject
{
    Q_OBJECT

private slots:
    // JSON of another kind and text that is no JSON at all end in the same message. An empty text
    // is a failure as well, not an empty list.
    void ParseStates_rejectsWhatIsNotAnArray_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("empty object") << "{}";
        QTest::newRow("not json") << "<html>502 Bad Gateway</html>";
        QTest::newRow("empty text") << "";
        QTest::newRow("number") << "42";
    }
    void ParseStates_rejectsWhatIsNotAnArray()
    {
        QFETCH(QString, reply);
        try {
            HaApiClient::ParseStates(reply);
            // Reached only if ParseStates returned; QFAIL then records the failure and leaves the
            // test. An exception of another type is not caught here.
            QFAIL("no failure");
        } catch (const UserError& failure) {
            QCOMPARE(MessageOf(failure), QStringLiteral("Unexpected response while reading entities."));
        }
    }

    void ParseStates_emptyArrayGivesNoRecords() { QVERIFY(HaApiClient::ParseStates("[]").isEmpty()); }

    void ParseStates_skipsMalformedElements()
    {
        // Of the seven elements one is usable: the number, the text and the null are no objects,
        // and a record needs an entity_id that is a text and not empty. A bad element is passed
        // over without losing the rest of the batch.
        const auto records = HaApiClient::ParseStates(
            R"([1, "text", null, {"state":"on"}, {"entity_id":""}, {"entity_id":"light.a"}, {"entity_id":7}])");
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].EntityId, QStringLiteral("light.a"));
    }

    void ParseStates_stampsTheBatchOnce()
    {
        // Must exist before the parser runs, since it supplies the time that is stamped and lets
        // the test spell that time out.
        TestClock clock;
        const auto records = HaApiClient::ParseStates(R"([{"entity_id":"light.a"},{"entity_id":"light.b"}])");
        QCOMPARE(records.size(), 2);
        // The fraction is filled up with zeros to seven digits: .123 becomes .1230000.
        QCOMPARE(records[0].SyncedAt, QStringLiteral("2026-03-01T08:15:30.1230000Z"));
        QCOMPARE(records[1].SyncedAt, records[0].SyncedAt);
    }

    void SyncedAt_hasSevenFractionalDigitsAndZ()
    {
        const auto records = HaApiClient::ParseStates(R"([{"entity_id":"light.a"}])");
        // Without a TestClock the time itself is unknown, so only its form is checked. With a
        // fixed width and always in UTC, such texts sort by time as plain strings.
        QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z$)").match(*records[0].SyncedAt).hasMatch());
    }

    void ParseEntity_readsTheFields()
    {
        const QJsonObject state = QJsonDocument::fromJson(R"({"entity_id":"light.bed_light","state":"off",
            "attributes":{"friendly_name":"Bed Light","brightness":null},
            "last_changed":"2026-12-27T15:10:31.123456+00:00","last_updated":"2026-12-27T15:10:32+00:00",
            "context":{"id":"x"}})").object();
        const auto record = HaApiClient::ParseEntity(state, "T");
        QVERIFY(record);
        QCOMPARE(record->EntityId, QStringLiteral("light.bed_light"));
        QCOMPARE(record->Domain, QStringLiteral("light"));
        QCOMPARE(record->FriendlyName, QStringLiteral("Bed Light"));
        QCOMPARE(record->State, QStringLiteral("off"));
        // Compared as parsed objects, so the order of keys and the spacing of the stored text
        // don't matter, while the null brightness has to be kept.
        QCOMPARE(QJsonDocument::fromJson(record->AttributesJson->toUtf8()).object(),
                 state.value("attributes").toObject());
        // The server's times are kept letter for letter, here one with six fractional digits and
        // one with none; they are not brought into the form of SyncedAt.
        QCOMPARE(record->LastChanged, QStringLiteral("2026-12-27T15:10:31.123456+00:00"));
        QCOMPARE(record->LastUpdated, QStringLiteral("2026-12-27T15:10:32+00:00"));
        // The time passed in is stored as it is, with no check that it is a time.
        QCOMPARE(record->SyncedAt, QStringLiteral("T"));
    }

    // The entity_id is good in each row, so there is a record every time and the flags tell which
    // of its fields hold a value.
    void ParseEntity_readsWrongTypesAsMissing_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasAttributes");
        QTest::addColumn<bool>("hasFriendlyName");
        QTest::addColumn<bool>("hasState");
        QTest::addColumn<bool>("hasLastChanged");
        QTest::newRow("no attributes") << R"({"entity_id":"a.b","state":"on","last_changed":"t"})" << false << false << true << true;
        // An empty object still counts as attributes and is stored as {}, while the array in the
        // next row is stored as nothing.
        QTest::newRow("empty attributes") << R"({"entity_id":"a.b","attributes":{},"state":"on","last_changed":"t"})" << true << false << true << true;
        QTest::newRow("attributes array") << R"({"entity_id":"a.b","attributes":[1],"state":"on","last_changed":"t"})" << false << false << true << true;
        QTest::newRow("numeric friendly name") << R"({"entity_id":"a.b","attributes":{"friendly_name":5},"state":"on","last_changed":"t"})" << true << false << true << true;
        // A number is not turned into text: the state is missing, not "3".
        QTest::newRow("numeric state") << R"({"entity_id":"a.b","state":3,"last_changed":"t"})" << false << false << false << true;
        QTest::newRow("null state") << R"({"entity_id":"a.b","state":null,"last_changed":"t"})" << false << false << false << true;
        QTest::newRow("no last_changed") << R"({"entity_id":"a.b","state":"on"})" << false << false << true << false;
    }
    void ParseEntity_readsWrongTypesAsMissing()
    {
        QFETCH(QString, json);
        QFETCH(bool, hasAttributes);
        QFETCH(bool, hasFriendlyName);
        QFETCH(bool, hasState);
        QFETCH(bool, hasLastChanged);
        const auto record = HaApiClient::ParseEntity(QJsonDocument::fromJson(json.toUtf8()).object(), "T");
        QVERIFY(record);
        QCOMPARE(record->AttributesJson.has_value(), hasAttributes);
        QCOMPARE(record->FriendlyName.has_value(), hasFriendlyName);
        QCOMPARE(record->State.has_value(), hasState);
        QCOMPARE(record->LastChanged.has_value(), hasLastChanged);
        // Matches the one row with an empty object, and only as long as its JSON is written
        // without blanks at this place.
        if (json.contains("\"attributes\":{}"))
            QCOMPARE(*record->AttributesJson, QStringLiteral("{}"));
    }

    void Domain_followsTheSharedRule_data()
    {
        // Qt Test wants the type of each cell to be the type of its column, so the rows write the
        // optional out in full.
        QTest::addColumn<std::optional<QString>>("storedDomain");
        QTest::addColumn<std::optional<QString>>("entityId");
        QTest::addColumn<QString>("domain");
        QTest::newRow("sun") << std::optional<QString>() << std::optional<QString>("sun.sun") << "sun";
        QTest::newRow("input boolean") << std::optional<QString>() << std::optional<QString>("input_boolean.guest_mode") << "input_boolean";
        // The cut is at the first dot: a.b.c gives a, not a.b.
        QTest::newRow("two dots") << std::optional<QString>() << std::optional<QString>("a.b.c") << "a";
        // With no dot, or with nothing in front of it, the domain is empty; the id as a whole is
        // not used in its place.
        QTest::newRow("no dot") << std::optional<QString>() << std::optional<QString>("sun") << "";
        QTest::newRow("leading dot") << std::optional<QString>() << std::optional<QString>(".x") << "";
        QTest::newRow("null id") << std::optional<QString>() << std::optional<QString>() << "";
        // An empty stored domain counts as none and the id decides. One that is not empty wins
        // even against the id, as the next row shows.
        QTest::newRow("empty stored domain") << std::optional<QString>("") << std::optional<QString>("sensor.t") << "sensor";
        QTest::newRow("stored domain wins") << std::optional<QString>("light") << std::optional<QString>("sensor.t") << "light";
    }
    void Domain_followsTheSharedRule()
    {
        QFETCH(std::optional<QString>, storedDomain);
        QFETCH(std::optional<QString>, entityId);
        QFETCH(QString, domain);
        EntityRecord record;
        record.Domain = storedDomain;
        record.EntityId = entityId;
        QCOMPARE(record.EffectiveDomain(), domain);
        if (entityId) {
            const auto parsed = HaApiClient::ParseEntity(QJsonObject{{"entity_id", *entityId}}, "T");
            // ParseEntity sees only the id, so the comparison is with DomainOfId and not with the
            // row's domain: for "stored domain wins" that is sensor, not light.
            QCOMPARE(parsed->Domain, std::optional<QString>(EntityRecord::DomainOfId(entityId)));
        }
    }

    void GetString_takesOnlyStrings()
    {
        const QJsonObject object = QJsonDocument::fromJson(
            R"({"s":"x","e":"","n":1,"b":true,"z":null,"a":[],"o":{}})").object();
        QCOMPARE(HaApiClient::GetString(object, "s"), QStringLiteral("x"));
        // An empty text is a value of its own and must not come back as nullopt.
        QCOMPARE(HaApiClient::GetString(object, "e"), QStringLiteral(""));
        for (const char* name : {"n", "b", "z", "a", "o", "missing"})
            QCOMPARE(HaApiClient::GetString(object, name), std::nullopt);
    }
};

// Nothing here needs a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEntityParsing)
#include "TestEntityParsing.moc"
