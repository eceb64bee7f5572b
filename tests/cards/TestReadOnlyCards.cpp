/*
 * Both tests turn a hosted card into a flat list of strings by walking its layout from top to
 * bottom, and compare that list with the expected one, so a missing, extra or reordered row fails
 * as surely as a wrong text. The first test looks at a newly built card; the second passes a
 * further record to the same card and checks that outdated rows are gone. Each ends by checking
 * that the page recorded no calls. Forecast() supplies weather records with a chosen number of
 * days.
 */
#include "CardHarness.h"
#include "PlainLabel.h"

// The ten read-only cards: records, good and bad, and the texts each card shows, top to bottom.
// A row shows as "label | value". None of them sends anything.
class TestReadOnlyCards : public QObject
{
    Q_OBJECT

    static void AppendTexts(QLayout* layout, QStringList& texts)
    {
        // Depth first, in layout order, so the list follows what the user sees. A row is tested
        // for before a plain label and a container, since its two labels could otherwise come out
        // as separate texts.
        for (int i = 0; i < layout->count(); ++i) {
            // Spacers and nested layouts have no widget and are passed over, so text placed in a
            // bare nested layout would not appear in the list.
            QWidget* widget = layout->itemAt(i)->widget();
            if (!widget)
                continue;
            // Only direct children count here: a container whose rows lie deeper must not be taken
            // for a row itself, or just its first row would be listed.
            auto* rowLabel = widget->findChild<QLabel*>("RowLabel", Qt::FindDirectChildrenOnly);
            if (rowLabel)
                texts.append(rowLabel->text() + " | " + widget->findChild<QLabel*>("RowValue")->text());
            else if (auto* label = qobject_cast<QLabel*>(widget))
                texts.append(label->text());
            else if (widget->layout())
                AppendTexts(widget->layout(), texts);
        }
    }

    static QStringList Texts(const HostedCard& hosted)
    {
        QStringList texts;
        AppendTexts(hosted.Panel, texts);
        return texts;
    }

    static QString Forecast(int days)
    {
        QStringList items;
        // The day number is put into both the date and the temperature, so day 3 gives 2024-05-03
        // and 23. The leading 0 is fixed text, which limits this to nine days.
        for (int day = 1; day <= days; ++day)
            items.append(QStringLiteral(R"({"datetime":"2024-05-0%1T12:00:00+00:00","condition":"sunny","temperature":2%1})").arg(day));
        return u'[' + items.join(u',') + u']';
    }

private slots:
    void Shows_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("texts");
        // The placeholder is a row with an empty value, which is why the text ends in a separator
        // and a space.
        const QString none = QStringLiteral("(no attributes) | ");

        // The four attributes of this record are used elsewhere or hidden, so the attribute list
        // is left empty and shows the placeholder.
        QTest::newRow("sensor") << R"({"entity_id":"sensor.outside","state":"21.5","attributes":{"unit_of_measurement":"°C",
                                      "device_class":"temperature","state_class":"measurement","friendly_name":"Outside"}})"
                                << QStringList{"21.5 °C", "Type | Temperature", "Attributes", none};
        QTest::newRow("sensor, empty state") << R"({"entity_id":"sensor.outside","state":"","attributes":{"unit_of_measurement":"°C"}})"
                                             << QStringList{"—", "Attributes", none};
        // The state class stands in for a missing device class. An attribute that is null keeps
        // its row and shows a dash.
        QTest::newRow("sensor, state class for a type")
            << R"({"entity_id":"sensor.energy","state":"3","attributes":{"state_class":"total_increasing","last_reset":null}})"
            << QStringList{"3", "Type | Total Increasing", "Attributes", "Last Reset | —"};
        QTest::newRow("sensor, null device class") << R"({"entity_id":"sensor.e","state":"3","attributes":{"device_class":null,"state_class":"measurement"}})"
                                                   << QStringList{"3", "Type | Measurement", "Attributes", none};
        // An empty text counts as present, unlike the null above: it blocks the fallback to the
        // state class, and the type row is left out.
        QTest::newRow("sensor, empty device class") << R"({"entity_id":"sensor.e","state":"3","attributes":{"device_class":"","state_class":"measurement"}})"
                                                    << QStringList{"3", "Attributes", none};
        QTest::newRow("sensor, attributes not an object") << R"({"entity_id":"sensor.e","state":"3","attributes":"x"})"
                                                          << QStringList{"3", "Attributes", none};

        // The device class picks the words for on and off, and unlike on the sensor card it is
        // also listed, with its value unchanged.
        QTest::newRow("binary sensor, door open") << R"({"entity_id":"binary_sensor.front","state":"on","attributes":{"device_class":"door"}})"
                                                  << QStringList{"Open", "Attributes", "Device Class | door"};
        QTest::newRow("binary sensor, door closed") << R"({"entity_id":"binary_sensor.front","state":"off","attributes":{"device_class":"door"}})"
                                                    << QStringList{"Closed", "Attributes", "Device Class | door"};
        QTest::newRow("binary sensor, Door") << R"({"entity_id":"binary_sensor.front","state":"on","attributes":{"device_class":"Door"}})"
                                             << QStringList{"Open", "Attributes", "Device Class | Door"};
        // An unavailable sensor takes the off word, here Dry, and the next row does the same for
        // "ON": the state, unlike the class, must match exactly.
        QTest::newRow("binary sensor, unavailable") << R"({"entity_id":"binary_sensor.basement_floor_wet","state":"unavailable","attributes":{"device_class":"moisture"}})"
                                                    << QStringList{"Dry", "Attributes", "Device Class | moisture"};
        QTest::newRow("binary sensor, ON") << R"({"entity_id":"binary_sensor.m","state":"ON","attributes":{"device_class":"motion"}})"
                                           << QStringList{"Clear", "Attributes", "Device Class | motion"};
        QTest::newRow("binary sensor, unknown class") << R"({"entity_id":"binary_sensor.lid","state":"on","attributes":{"device_class":"tamper"}})"
                                                      << QStringList{"On", "Attributes", "Device Class | tamper"};
        QTest::newRow("binary sensor, no class") << R"({"entity_id":"binary_sensor.lid","state":"off"})"
                                                 << QStringList{"Off", "Attributes", none};
        // An array cannot choose the words, so the plain On is used, while the list still joins
        // its elements into text.
        QTest::newRow("binary sensor, class not a text") << R"({"entity_id":"binary_sensor.lid","state":"on","attributes":{"device_class":["door"]}})"
                                                         << QStringList{"On", "Attributes", "Device Class | door"};

        QTest::newRow("air quality") << R"({"entity_id":"air_quality.home","state":"14","attributes":{"nitrogen_oxide":100,
                                           "particulate_matter_2_5":14,"unit_of_measurement":"µg/m³","friendly_name":"Home"}})"
                                     << QStringList{"14 µg/m³", "Readings", "Nitrogen Oxide | 100", "Particulate Matter 2 5 | 14"};
        QTest::newRow("air quality, nothing") << R"({"entity_id":"air_quality.home"})" << QStringList{"—", "Readings", none};

        // The rows keep the card's order and not the record's, where pressure comes before wind.
        // Humidity gets its percent sign without a unit in the record.
        QTest::newRow("weather") << R"({"entity_id":"weather.north","state":"rainy","attributes":{"temperature":-24.4,"temperature_unit":"°C",
                                       "humidity":54,"pressure":33423.66,"pressure_unit":"hPa","wind_speed":7.72,"wind_speed_unit":"km/h"}})"
                                 << QStringList{"Rainy", "Now", "Temperature | -24.4 °C", "Humidity | 54 %", "Wind | 7.72 km/h",
                                                "Pressure | 33423.66 hPa", "Forecast", "(no forecast) | "};
        // A temperature without a unit still gets the degree sign. The text "3" is accepted as a
        // wind speed, while "damp" is no humidity and loses its row.
        QTest::newRow("weather, no units") << R"({"entity_id":"weather.w","state":"partlycloudy","attributes":{"temperature":21,
                                                 "wind_speed":"3","pressure":1000,"pressure_unit":"","humidity":"damp"}})"
                                           << QStringList{"Partlycloudy", "Now", "Temperature | 21 °", "Wind | 3", "Pressure | 1000",
                                                          "Forecast", "(no forecast) | "};
        // The time is cut off the date, and templow follows the temperature after a slash. Only
        // the first letter of a condition is raised, so the hyphen stays.
        QTest::newRow("weather, a forecast row")
            << R"({"entity_id":"weather.w","state":"clear-night","attributes":{"forecast":[{"datetime":"2024-05-01T12:00:00+00:00",
                   "condition":"rainy","temperature":18,"templow":11}]}})"
            << QStringList{"Clear-night", "Now", "Forecast", "2024-05-01 | Rainy  18° / 11°"};
        // Five is the limit, and it is the first five entries that remain.
        QTest::newRow("weather, seven days show five")
            << QStringLiteral(R"({"entity_id":"weather.w","state":"sunny","attributes":{"forecast":%1}})").arg(Forecast(7))
            << QStringList{"Sunny", "Now", "Forecast", "2024-05-01 | Sunny  21°", "2024-05-02 | Sunny  22°",
                           "2024-05-03 | Sunny  23°", "2024-05-04 | Sunny  24°", "2024-05-05 | Sunny  25°"};
        QTest::newRow("weather, forecast of texts") << R"({"entity_id":"weather.w","state":"","attributes":{"forecast":["sunny","rainy"]}})"
                                                    << QStringList{"—", "Now", "Forecast", "(no forecast) | "};
        QTest::newRow("weather, forecast not an array") << R"({"entity_id":"weather.w","state":"sunny","attributes":{"forecast":{"condition":"sunny"}}})"
                                                        << QStringList{"Sunny", "Now", "Forecast", "(no forecast) | "};
        // Four entries give three rows. The empty object still makes a row with both sides blank,
        // the bare text "x" is skipped, and a date with no time part is shown whole.
        QTest::newRow("weather, sparse forecast")
            << R"({"entity_id":"weather.w","state":"sunny","attributes":{"forecast":[{},"x",{"templow":3},{"datetime":"today"}]}})"
            << QStringList{"Sunny", "Now", "Forecast", " | ", " | / 3°", "today | "};

        // Empty texts and a false all_day produce no row, whereas title, start and end are shown
        // with a dash even when missing, as the last calendar row shows.
        QTest::newRow("calendar, busy") << R"({"entity_id":"calendar.c","state":"on","attributes":{"message":"Current Event","all_day":false,
                                              "start_time":"2026-12-27 17:02:10","end_time":"2026-12-27 18:02:10","location":"","description":""}})"
                                        << QStringList{"Busy", "Event", "Title | Current Event", "Start | 2026-12-27 17:02:10",
                                                       "End | 2026-12-27 18:02:10"};
        QTest::newRow("calendar, free, all day")
            << R"({"entity_id":"calendar.c","state":"off","attributes":{"message":"Holiday","description":"Away","all_day":true,
                   "start_time":"2026-12-28 00:00:00","end_time":"2026-12-29 00:00:00","location":"Beach"}})"
            << QStringList{"Free", "Event", "Title | Holiday", "Description | Away", "Start | 2026-12-28 00:00:00",
                           "End | 2026-12-29 00:00:00", "Location | Beach", "All day | Yes"};
        QTest::newRow("calendar, nothing") << R"({"entity_id":"calendar.c","state":"ON"})"
                                           << QStringList{"Free", "Event", "Title | —", "Start | —", "End | —"};

        QTest::newRow("device tracker") << R"({"entity_id":"device_tracker.anne","state":"not_home","attributes":{"source_type":"gps",
                                              "latitude":32.882525,"longitude":117.237285,"gps_accuracy":141,"battery_level":20}})"
                                        << QStringList{"Not Home", "Details", "Source | Gps", "Battery | 20 %",
                                                       "Location | 32.882525, 117.237285", "Accuracy | 141 m"};
        // A location needs two readable coordinates, so 32.8 alone is dropped. The battery is
        // looked for under battery_level, not battery, and an empty state reads "unknown" here
        // instead of the dash other cards show.
        QTest::newRow("device tracker, half a location") << R"({"entity_id":"device_tracker.p","state":"","attributes":{"latitude":32.8,
                                                               "longitude":"east","battery":53}})"
                                                         << QStringList{"unknown", "Details"};

        // A coordinate given as text is accepted. The source is shown as reported, where the
        // tracker would capitalise it.
        QTest::newRow("geo location") << R"({"entity_id":"geo_location.quake","state":"12.3","attributes":{"unit_of_measurement":"km",
                                            "source":"usgs_earthquakes_feed","latitude":"-36.8","longitude":174.7}})"
                                      << QStringList{"12.3 km", "Details", "Source | usgs_earthquakes_feed", "Location | -36.8, 174.7"};
        QTest::newRow("geo location, nothing") << R"({"entity_id":"geo_location.quake"})" << QStringList{"—", "Details"};

        QTest::newRow("event") << R"({"entity_id":"event.push","state":"unknown","attributes":{"event_types":["pressed"],
                                     "event_type":null,"device_class":"button"}})"
                               << QStringList{"Last fired", "unknown", "Details", "Possible types | pressed", "Class | Button"};
        QTest::newRow("event, fired") << R"({"entity_id":"event.push","state":"2026-12-27T17:00:00+00:00","attributes":{
                                            "event_types":["pressed","held"],"event_type":"held","device_class":"doorbell"}})"
                                      << QStringList{"Last fired", "2026-12-27T17:00:00+00:00", "Details", "Event type | held",
                                                     "Possible types | pressed, held", "Class | Doorbell"};
        QTest::newRow("event, no types") << R"({"entity_id":"event.push","state":"","attributes":{"event_types":[]}})"
                                         << QStringList{"Last fired", "—", "Details"};

        // The attributes come out in key order, so last_scanned_by_device_id precedes tag_id
        // although the record has them reversed.
        QTest::newRow("tag") << R"({"entity_id":"tag.card","state":"2026-12-27T17:00:00+00:00","attributes":{"tag_id":"abc","last_scanned_by_device_id":"d1"}})"
                             << QStringList{"Last scanned", "2026-12-27T17:00:00+00:00", "Attributes",
                                            "Last Scanned By Device Id | d1", "Tag Id | abc"};
        QTest::newRow("tag, never scanned") << R"({"entity_id":"tag.card","state":""})"
                                            << QStringList{"Last scanned", "—", "Attributes", none};

        QTest::newRow("todo") << R"({"entity_id":"todo.shopping","state":"3","attributes":{"friendly_name":"Shopping","supported_features":15}})"
                              << QStringList{"Open items", "3", "Attributes", none};
        QTest::newRow("todo, no state") << R"({"entity_id":"todo.shopping"})" << QStringList{"Open items", "—", "Attributes", none};
    }
    void Shows()
    {
        QFETCH(QString, entity);
        // The record alone selects the card, so each row also checks that its entity is given the
        // right kind.
        HostedCard hosted(entity);
        // QTEST compares with the column of that name and leaves the function on a mismatch, so
        // the calls are only checked for a card with the right texts.
        QTEST(Texts(hosted), "texts");
        QVERIFY(hosted.Page->Calls.isEmpty());
    }

    void RefreshRebuildsTheRows_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("refreshed");
        QTest::addColumn<QStringList>("texts");
        // The type row is written once from the first record and stays Temperature, although the
        // headline and the attribute list follow the humidity record.
        QTest::newRow("sensor keeps its type row")
            << R"({"entity_id":"sensor.t","state":"21","attributes":{"unit_of_measurement":"°C","device_class":"temperature"}})"
            << R"({"entity_id":"sensor.t","state":"40","attributes":{"unit_of_measurement":"%","device_class":"humidity","x":1}})"
            << QStringList{"40 %", "Type | Temperature", "Attributes", "X | 1"};
        QTest::newRow("binary sensor") << R"({"entity_id":"binary_sensor.d","state":"off","attributes":{"device_class":"door"}})"
                                       << R"({"entity_id":"binary_sensor.d","state":"on","attributes":{"device_class":"window","y":2}})"
                                       << QStringList{"Open", "Attributes", "Device Class | window", "Y | 2"};
        // Three forecast rows must go, not just be overwritten, since the new record has no usable
        // forecast to replace them with.
        QTest::newRow("weather") << QStringLiteral(R"({"entity_id":"weather.w","state":"sunny","attributes":{"humidity":50,"forecast":%1}})").arg(Forecast(3))
                                 << R"({"entity_id":"weather.w","state":"rainy","attributes":{"pressure":990,"forecast":"none"}})"
                                 << QStringList{"Rainy", "Now", "Pressure | 990", "Forecast", "(no forecast) | "};
        QTest::newRow("calendar") << R"({"entity_id":"calendar.c","state":"off","attributes":{"message":"A","all_day":true}})"
                                  << R"({"entity_id":"calendar.c","state":"on","attributes":{"message":"B"}})"
                                  << QStringList{"Busy", "Event", "Title | B", "Start | —", "End | —"};
        QTest::newRow("device tracker") << R"({"entity_id":"device_tracker.p","state":"home","attributes":{"gps_accuracy":20}})"
                                        << R"({"entity_id":"device_tracker.p","state":"not_home","attributes":{"source_type":"router"}})"
                                        << QStringList{"Not Home", "Details", "Source | Router"};
        QTest::newRow("event") << R"({"entity_id":"event.e","state":"","attributes":{"event_type":"a"}})"
                               << R"({"entity_id":"event.e","state":"t2","attributes":{"event_type":"b"}})"
                               << QStringList{"Last fired", "t2", "Details", "Event type | b"};
        QTest::newRow("todo") << R"({"entity_id":"todo.t","state":"3","attributes":{"a":1}})"
                              << R"({"entity_id":"todo.t","state":"2"})"
                              << QStringList{"Open items", "2", "Attributes", "(no attributes) | "};
    }
    void RefreshRebuildsTheRows()
    {
        QFETCH(QString, entity);
        QFETCH(QString, refreshed);
        HostedCard hosted(entity);
        // The same card is reused, so leftovers of the first record would show up in the list.
        hosted.Card->UpdateEntity(Entity(refreshed));
        QTEST(Texts(hosted), "texts");
        QVERIFY(hosted.Page->Calls.isEmpty());
    }
};

QTEST_MAIN(TestReadOnlyCards)
#include "TestReadOnlyCards.moc"
