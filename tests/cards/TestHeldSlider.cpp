/*
 * Plays one drag against two refreshes for each card that has a slider in the table. A row names
 * the starting record, the slider, the drag position, the server's record, and the slider text
 * expected while held and after release. The order is the point: press, move, refresh, compare,
 * release, refresh, compare. The card must update its slider in place, since the test keeps one
 * pointer to it throughout.
 */
#include "CardHarness.h"

// A slider the user holds keeps the user's value and range through the refreshes that come while
// it is held (the dialog's periodic one and the reads after the user's own call): the only call
// is the user's, and the first refresh after the release shows the server's.
class TestHeldSlider : public QObject
{
    Q_OBJECT

    using Calls = QList<ServiceCall>;

    // "0..100 at 42"
    static QString Shown(const DoubleSlider* slider)
    {
        return QString("%1..%2 at %3")
            .arg(EntityCardBase::FormatNumber(slider->Minimum()), EntityCardBase::FormatNumber(slider->Maximum()),
                 EntityCardBase::FormatNumber(slider->Value()));
    }

    // The entity id is a parameter because the rows cover different entities, unlike a table for
    // one card.
    static QJsonObject Data(const QString& entityId, const QString& key, const QJsonValue& value)
    {
        return QJsonObject{{"entity_id", entityId}, {key, value}};
    }

private slots:
    void HeldSlider_keepsTheUsersValueUntilReleased_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("control");
        // Positions are written as 80.0, not 80, because QTest rejects an int streamed into a
        // double column.
        QTest::addColumn<double>("moved");     // where the user drags the held track
        QTest::addColumn<QString>("refreshed"); // the server's record while the track is held
        QTest::addColumn<QString>("held");
        QTest::addColumn<Calls>("sent");
        QTest::addColumn<QString>("released"); // after the first refresh once the track is let go

        const QString light = R"({"entity_id":"light.desk","state":"on","attributes":{"brightness":128,
            "min_mireds":153,"max_mireds":500,"color_temp":370}})";
        const QString lightMoved = R"({"entity_id":"light.desk","state":"on","attributes":{"brightness":51,
            "min_mireds":160,"max_mireds":450,"color_temp":200}})";
        // The slider shows brightness as a percentage of 255: the refreshed 51 gives 51 / 255 = 20
        // %. The call carries the percentage too, so the dragged 80 is sent as it is.
        QTest::newRow("light brightness")
            << light << "BrightnessSlider" << 80.0 << lightMoved << "0..100 at 80"
            << Calls{{"light", "turn_on", Data("light.desk", "brightness_pct", 80)}} << "0..100 at 20";
        // The refresh also narrows the range to 160..450. While held, the slider must keep
        // 153..500 as well, since a changed range would shift the handle under the user's pointer.
        QTest::newRow("light colour temperature in mireds")
            << light << "ColorTempSlider" << 250.0 << lightMoved << "153..500 at 250"
            << Calls{{"light", "turn_on", Data("light.desk", "color_temp", 250)}} << "160..450 at 200";
        // Records that report kelvin are answered in kelvin, under color_temp_kelvin; the mired
        // record above is answered under color_temp.
        QTest::newRow("light colour temperature in kelvin")
            << R"({"entity_id":"light.desk","state":"on","attributes":{
                   "min_color_temp_kelvin":2000,"max_color_temp_kelvin":6535,"color_temp_kelvin":4166}})"
            << "ColorTempSlider" << 3000.0
            << R"({"entity_id":"light.desk","state":"on","attributes":{
                   "min_color_temp_kelvin":2200,"max_color_temp_kelvin":6000,"color_temp_kelvin":2631}})"
            << "2000..6535 at 3000" << Calls{{"light", "turn_on", Data("light.desk", "color_temp_kelvin", 3000)}}
            << "2200..6000 at 2631";
        QTest::newRow("cover position")
            << R"({"entity_id":"cover.kitchen_window","state":"open","attributes":{"current_position":70}})"
            << "PositionSlider" << 30.0
            << R"({"entity_id":"cover.kitchen_window","state":"open","attributes":{"current_position":60}})"
            << "0..100 at 30" << Calls{{"cover", "set_cover_position", Data("cover.kitchen_window", "position", 30)}}
            << "0..100 at 60";
        QTest::newRow("humidifier target")
            << R"({"entity_id":"humidifier.bedroom","state":"on","attributes":{
                   "min_humidity":30,"max_humidity":80,"humidity":50}})"
            << "TargetSlider" << 45.0
            << R"({"entity_id":"humidifier.bedroom","state":"on","attributes":{
                   "min_humidity":30,"max_humidity":80,"humidity":70}})"
            << "30..80 at 45" << Calls{{"humidifier", "set_humidity", Data("humidifier.bedroom", "humidity", 45)}}
            << "30..80 at 70";
        QTest::newRow("fan speed")
            << R"({"entity_id":"fan.ceiling","state":"on","attributes":{"percentage":50}})" << "SpeedSlider" << 75.0
            << R"({"entity_id":"fan.ceiling","state":"on","attributes":{"percentage":33}})" << "0..100 at 75"
            << Calls{{"fan", "set_percentage", Data("fan.ceiling", "percentage", 75)}} << "0..100 at 33";
        // The level runs from 0 to 1 and the slider from 0 to 100: a drag to 80 sends 0.8, and the
        // refreshed 0.25 shows as 25.
        QTest::newRow("media player volume")
            << R"({"entity_id":"media_player.living_room","state":"playing","attributes":{"volume_level":0.5}})"
            << "VolumeSlider" << 80.0
            << R"({"entity_id":"media_player.living_room","state":"playing","attributes":{"volume_level":0.25}})"
            << "0..100 at 80"
            << Calls{{"media_player", "volume_set", Data("media_player.living_room", "volume_level", 0.8)}}
            << "0..100 at 25";
        // The refreshed record has no attributes, and the range 0..10 from the first one stays.
        // The call goes to input_number, the entity's own domain, although such records share the
        // number card.
        QTest::newRow("number value")
            << R"({"entity_id":"input_number.level","state":"1","attributes":{"min":0,"max":10,"step":0.5}})"
            << "ValueSlider" << 3.5 << R"({"entity_id":"input_number.level","state":"9.5"})" << "0..10 at 3.5"
            << Calls{{"input_number", "set_value", Data("input_number.level", "value", 3.5)}} << "0..10 at 9.5";
    }
    void HeldSlider_keepsTheUsersValueUntilReleased()
    {
        QFETCH(QString, entity);
        QFETCH(QString, control);
        QFETCH(double, moved);
        QFETCH(QString, refreshed);
        QFETCH(Calls, sent);
        HostedCard hosted(entity);
        auto* slider = hosted.Find<DoubleSlider>(control);
        // A missing slider ends the test here, before the pointer is used.
        QVERIFY(slider);

        // This puts the slider in the state it has under a pressed mouse button, without any mouse
        // event. It must come before the move, so that the refresh finds the slider held.
        slider->Track()->setSliderDown(true);
        QVERIFY(hosted.Act(control, "slide " + QString::number(moved)));
        hosted.Card->UpdateEntity(Entity(refreshed));
        // QTEST compares with the named column of the current row, so "held" and "released" need
        // no QFETCH.
        QTEST(Shown(slider), "held");

        slider->Track()->setSliderDown(false);
        // Compared before the next refresh, so a second call caused by letting go is told apart
        // from one caused by the refresh.
        QCOMPARE(hosted.Page->Calls, sent);
        // The same record again: it was held off during the drag and must now take effect.
        hosted.Card->UpdateEntity(Entity(refreshed));
        QTEST(Shown(slider), "released");
        // Moving the slider to the server's value must not look like a user's move and send that
        // value back.
        QCOMPARE(hosted.Page->Calls, sent);
        QCOMPARE(hosted.Failures, QStringList());
    }
};

QTEST_MAIN(TestHeldSlider)
#include "TestHeldSlider.moc"
