/*
 * Qt Test runs each slot with an _data suffix first and then calls the slot of the same name once
 * per row, and that slot hands straight on to Check(). The _data slots define the columns and
 * write one row per odd record, while Check() builds a fresh card, optionally feeds it a second
 * record, performs the action and compares the calls recorded by the page. Controls are checked as
 * "Name=reading" text, so a row lists just the controls it cares about. Taken together, the rows
 * fix which controls come into being at build time and how a refresh may change them.
 */
#include "CardDriver.h"
#include "CardHarness.h"

// Records with missing, ill-typed or out-of-range attributes, one table per card kind. For each
// row: what the controls show after the build and after a refresh, and the exact calls that one
// user action then sends. Neither the build nor the refresh may fail or send anything.
class TestCardBadInput : public QObject
{
    Q_OBJECT

    using Calls = QList<ServiceCall>;

    // Must run first in a _data slot, because newRow() needs the columns in place. The names and
    // types here have to match the QFETCH lines in Check(), and the order has to match the stream
    // in Row().
    static void Columns()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("built");     // "Control=reading" after the build
        QTest::addColumn<QString>("refresh");       // a second record, or none
        QTest::addColumn<QStringList>("refreshed"); // "Control=reading" after the refresh
        QTest::addColumn<QString>("action");        // steps for CardDriver::Perform, or none
        QTest::addColumn<Calls>("expected");
    }

    // The defaults let a row stop early: an empty refresh skips the second record, and an empty
    // action means that no call is expected. A row with an action but no refresh passes {} twice
    // to reach the action argument.
    static void Row(const char* name, const QString& entity, const QStringList& built, const QString& refresh = {},
                    const QStringList& refreshed = {}, const QString& action = {}, const Calls& expected = {})
    {
        QTest::newRow(name) << entity << built << refresh << refreshed << action << expected;
    }

    // Cuts each reading at its first '=', so "PositionSlider=100" gives "PositionSlider" and
    // "CodeBox=" gives "CodeBox". Check() asks the driver for just these names, so a control that
    // a row doesn't list goes unchecked.
    static QStringList Names(const QStringList& readings)
    {
        QStringList names;
        for (const QString& reading : readings)
            names.append(reading.section(u'=', 0, 0));
        return names;
    }

    // Builds the expected call data: With("cover.hall", {{"position", 42}}) holds position and
    // entity_id, and an empty object leaves entity_id alone. The object is taken by value, so the
    // insert changes a copy.
    static QJsonObject With(const QString& entityId, QJsonObject data)
    {
        data.insert("entity_id", entityId);
        return data;
    }

    // A failed QCOMPARE or QVERIFY returns from this function only. That is enough because the
    // slots do nothing after calling it.
    static void Check()
    {
        QFETCH(QString, entity);
        QFETCH(QStringList, built);
        QFETCH(QString, refresh);
        QFETCH(QStringList, refreshed);
        QFETCH(QString, action);
        QFETCH(Calls, expected);
        HostedCard hosted(entity);
        QCOMPARE(CardDriver::Readings(&hosted.Host, Names(built)), built);
        if (!refresh.isEmpty()) {
            // The refresh goes to the card already built, so the second set of readings shows what
            // an update changes and what stays from the build.
            hosted.Card->UpdateEntity(Entity(refresh));
            QCOMPARE(CardDriver::Readings(&hosted.Host, Names(refreshed)), refreshed);
        }
        // Compared before the action, so that a call sent by the build or the refresh can't be
        // mistaken for one sent by the user.
        QCOMPARE(hosted.Page->Calls, Calls());
        if (!action.isEmpty())
            QVERIFY(CardDriver::Perform(&hosted.Host, nullptr, action));
        // Runs for rows without an action too, where expected is empty. The whole list is
        // compared, so a call too many fails as well.
        QCOMPARE(hosted.Page->Calls, expected);
        // Checked last so that it also covers failures recorded during the action.
        QCOMPARE(hosted.Failures, QStringList());
    }

private slots:
    void Cover_data()
    {
        Columns();
        const auto cover = [](const char* attributes) {
            return QStringLiteral(R"({"entity_id":"cover.hall","state":"open","attributes":%1})").arg(attributes);
        };
        // 150 is clamped to 100. Text that is no number moves the slider to 0 but leaves it
        // usable, so the slide still sends 42.
        Row("position 150, then text", cover(R"({"current_position":150})"), {"PositionSlider=100"},
            cover(R"({"current_position":"abc"})"), {"PositionSlider=0"}, "@PositionSlider slide 42",
            {{"cover", "set_cover_position", With("cover.hall", {{"position", 42}})}});
        // A key that is present but null still yields a slider, at 0. Only a missing key leaves
        // the slider out, as in the "no position" row below.
        Row("position null", cover(R"({"current_position":null})"), {"PositionSlider=0"});
        // Numeric text is accepted with spaces around it. An array isn't unwrapped, so [60] gives
        // 0 and not 60.
        Row("position as text", cover(R"({"current_position":" 35 "})"), {"PositionSlider=35"},
            cover(R"({"current_position":[60]})"), {"PositionSlider=0"});
        // 1e400 is beyond the range of a double, so it falls back to 0 instead of being clamped to
        // 100.
        Row("position below 0 and not finite", cover(R"({"current_position":-20})"), {"PositionSlider=0"},
            cover(R"({"current_position":"1e400"})"), {"PositionSlider=0"});
        Row("position dropped later", cover(R"({"current_position":70})"), {"PositionSlider=70"},
            cover(R"({})"), {"PositionSlider=0"});
        // The slider is decided at build time: a position that arrives later doesn't add one, and
        // the buttons keep working without it.
        Row("no position, then one", cover(R"({})"), {"PositionSlider=absent"}, cover(R"({"current_position":50})"),
            {"PositionSlider=absent"}, "@OpenButton click", {{"cover", "open_cover", With("cover.hall", {})}});
        // An empty state shows the lower-case fallback "unknown", while the real state "unknown"
        // in the next row is capitalised like other states.
        Row("attributes not an object", R"({"entity_id":"cover.hall","state":"","attributes":[1,2]})",
            {"StateValue=unknown", "PositionSlider=absent"});
        Row("state unknown", R"({"entity_id":"cover.hall","state":"unknown"})", {"StateValue=Unknown"},
            R"({"entity_id":"cover.hall","state":"closing"})", {"StateValue=Closing"});
    }
    void Cover() { Check(); }

    void Valve_data()
    {
        Columns();
        const auto valve = [](const char* attributes) {
            return QStringLiteral(R"({"entity_id":"valve.main","state":"opening","attributes":%1})").arg(attributes);
        };
        Row("position 150, then text", valve(R"({"current_position":150})"),
            {"StateValue=Opening", "PositionSlider=100"}, valve(R"({"current_position":"abc"})"),
            {"PositionSlider=0"}, "@PositionSlider slide 7",
            {{"valve", "set_valve_position", With("valve.main", {{"position", 7}})}});
        // A boolean is not read as a number; true taken as 1 would show PositionSlider=1.
        Row("position true", valve(R"({"current_position":true})"), {"PositionSlider=0"});
        Row("no position", valve(R"({"reports_position":false})"), {"PositionSlider=absent"}, {}, {},
            "@CloseButton click", {{"valve", "close_valve", With("valve.main", {})}});
    }
    void Valve() { Check(); }

    void Lock_data()
    {
        Columns();
        Row("no state", R"({"entity_id":"lock.door","state":null,"attributes":{"is_locked":"maybe"}})",
            {"StateValue=unknown"}, R"({"entity_id":"lock.door","state":"jammed","attributes":7})",
            {"StateValue=Jammed"}, "@LockButton click", {{"lock", "lock", With("lock.door", {})}});
        // The expected data holds entity_id alone, so copying the record's code into the call
        // would fail the comparison.
        Row("a code attribute is never sent", R"({"entity_id":"lock.door","state":"locked","attributes":{"code":"1"}})",
            {"StateValue=Locked"}, {}, {}, "@UnlockButton click", {{"lock", "unlock", With("lock.door", {})}});
    }
    void Lock() { Check(); }

    void AlarmControlPanel_data()
    {
        Columns();
        const QString id = "alarm_control_panel.house";
        // "CodeBox=" means the box exists and is empty, which differs from "absent": the record's
        // own code must not be filled in. With the box empty, the call has no code key at all, not
        // an empty one.
        Row("no state, odd attributes",
            R"({"entity_id":"alarm_control_panel.house","state":"","attributes":{"code_format":5,"code":"9"}})",
            {"StateValue=unknown", "CodeBox="},
            R"({"entity_id":"alarm_control_panel.house","state":"armed_night"})",
            {"StateValue=Armed Night", "CodeBox="}, "@DisarmButton click",
            {{"alarm_control_panel", "alarm_disarm", With(id, {})}});
        // The two steps are split by a semicolon and run in order, since the click sends what was
        // typed before it. Turned into a number, 007 would arrive as 7.
        Row("a code with a leading zero stays text",
            R"({"entity_id":"alarm_control_panel.house","state":"disarmed","attributes":[]})",
            {"StateValue=Disarmed"}, {}, {}, "@CodeBox type 007; @ArmHomeButton click",
            {{"alarm_control_panel", "alarm_arm_home", With(id, {{"code", "007"}})}});
    }
    void AlarmControlPanel() { Check(); }

    void Vacuum_data()
    {
        Columns();
        const auto vacuum = [](const char* attributes) {
            return QStringLiteral(R"({"entity_id":"vacuum.robot","state":"cleaning","attributes":%1})").arg(attributes);
        };
        const QString robot = "vacuum.robot";
        // An empty list builds no combo, and a list that arrives with the refresh doesn't add one.
        Row("empty speed list", vacuum(R"({"fan_speed_list":[],"fan_speed":"max"})"), {"FanSpeedCombo=absent"},
            vacuum(R"({"fan_speed_list":["low"],"fan_speed":"low"})"), {"FanSpeedCombo=absent"},
            "@LocateButton click", {{"vacuum", "locate", With(robot, {})}});
        Row("speed list not an array", vacuum(R"({"fan_speed_list":"low","fan_speed":"low"})"),
            {"FanSpeedCombo=absent"});
        // In a combo reading, '|' parts the items and '*' marks the current one. Numbers become
        // text on both sides, so 2 matches item "2", and the pick sends the string "1".
        Row("speeds as numbers", vacuum(R"({"fan_speed_list":[1,2,3],"fan_speed":2})"), {"FanSpeedCombo=1|*2|3"},
            vacuum(R"({"fan_speed_list":[1,2,3],"fan_speed":3})"), {"FanSpeedCombo=1|2|*3"},
            "@FanSpeedCombo pick 1", {{"vacuum", "set_fan_speed", With(robot, {{"fan_speed", "1"}})}});
        Row("speeds of other kinds are left out", vacuum(R"({"fan_speed_list":[null,"quiet",true,{}]})"),
            {"FanSpeedCombo=quiet"});
        // An unlisted speed is neither added nor marked. On refresh the match is case-sensitive,
        // so "HIGH" doesn't select "high"; the build ignores case, as the row "speed matched
        // ignoring case when built" shows.
        Row("speed not listed", vacuum(R"({"fan_speed_list":["low","high"],"fan_speed":"turbo"})"),
            {"FanSpeedCombo=low|high"}, vacuum(R"({"fan_speed_list":["low","high"],"fan_speed":"HIGH"})"),
            {"FanSpeedCombo=low|high"});
        // Losing the attribute clears the selection instead of keeping the old speed marked.
        Row("speed dropped later", vacuum(R"({"fan_speed_list":["low","high"],"fan_speed":"high"})"),
            {"FanSpeedCombo=low|*high"}, vacuum(R"({"fan_speed_list":["low","high"]})"), {"FanSpeedCombo=low|high"});
        Row("speed matched ignoring case when built", vacuum(R"({"fan_speed_list":["Low","High"],"fan_speed":"high"})"),
            {"FanSpeedCombo=Low|*High"});
        // An unreadable battery level shows a dash, not 0 as the sliders do, so it can't pass for
        // an empty battery.
        Row("battery as text", vacuum(R"({"battery_level":"87"})"), {"BatteryValue=87 %"},
            vacuum(R"({"battery_level":"abc"})"), {"BatteryValue=—"});
        Row("battery null, then fractional", vacuum(R"({"battery_level":null})"), {"BatteryValue=—"},
            vacuum(R"({"battery_level":87.5})"), {"BatteryValue=87.5 %"});
        Row("no state", R"({"entity_id":"vacuum.robot"})", {"StateValue=unknown", "BatteryValue=—"});
    }
    void Vacuum() { Check(); }

    void MediaPlayer_data()
    {
        Columns();
        const auto player = [](const char* attributes) {
            return QStringLiteral(R"({"entity_id":"media_player.tv","state":"playing","attributes":%1})").arg(attributes);
        };
        const QString tv = "media_player.tv";
        // The attribute is a fraction and the slider a percentage: 2.0 would be 200 and is clamped
        // to 100, and a slide to 60 is sent back as 0.6.
        Row("volume 2.0, then text", player(R"({"volume_level":2.0})"), {"VolumeSlider=100"},
            player(R"({"volume_level":"abc"})"), {"VolumeSlider=0"}, "@VolumeSlider slide 60",
            {{"media_player", "volume_set", With(tv, {{"volume_level", 0.6}})}});
        // 1e308 is still a finite double, but 1e308 times 100 is not. The result must be 100 all
        // the same, unlike the cover's 1e400, which gives 0.
        Row("volume null, negative, huge", player(R"({"volume_level":null})"), {"VolumeSlider=0"},
            player(R"({"volume_level":1e308})"), {"VolumeSlider=100"});
        Row("volume negative", player(R"({"volume_level":-0.5})"), {"VolumeSlider=0"});
        Row("no volume, then one", player(R"({})"), {"VolumeSlider=absent", "MuteToggle=absent", "SourceCombo=absent"},
            player(R"({"volume_level":0.3,"is_volume_muted":true,"source_list":["TV"]})"),
            {"VolumeSlider=absent", "MuteToggle=absent", "SourceCombo=absent"});
        // The text "on" counts as true, but "yes" does not, nor does the number 1 in the next row.
        // The click starts from the refreshed "off" and sends the new value, true.
        Row("mute as text", player(R"({"is_volume_muted":"on"})"), {"MuteToggle=on"},
            player(R"({"is_volume_muted":"yes"})"), {"MuteToggle=off"}, "@MuteToggle click",
            {{"media_player", "volume_mute", With(tv, {{"is_volume_muted", true}})}});
        Row("mute as a number", player(R"({"is_volume_muted":1})"), {"MuteToggle=off"});
        Row("sources as numbers", player(R"({"source_list":[1,2],"source":2})"), {"SourceCombo=1|*2"},
            player(R"({"source_list":[1,2],"source":"HDMI"})"), {"SourceCombo=1|2"}, "@SourceCombo pick 1",
            {{"media_player", "select_source", With(tv, {{"source", "1"}})}});
        Row("sources empty", player(R"({"source_list":[],"source":"TV"})"), {"SourceCombo=absent"});
        Row("sources not an array", player(R"({"source_list":"TV","source":"TV"})"), {"SourceCombo=absent"});
        Row("source not listed", player(R"({"source_list":["TV","Radio"],"source":"Vinyl"})"),
            {"SourceCombo=TV|Radio"}, player(R"({"source_list":["TV","Radio"],"source":"tv"})"),
            {"SourceCombo=TV|Radio"});
        // An artist alone leaves the label empty; the dash appears only when there is a title to
        // join it to.
        Row("artist without a title", player(R"({"media_artist":"Band"})"), {"NowPlayingLabel="},
            player(R"({"media_title":"Song","media_artist":"Band"})"), {"NowPlayingLabel=Song — Band"});
        Row("title as a number, artist of another kind", player(R"({"media_title":5,"media_artist":["x"]})"),
            {"NowPlayingLabel=5"});
        Row("no state", R"({"entity_id":"media_player.tv","state":""})", {"StateText=unknown"},
            R"({"entity_id":"media_player.tv","state":"off"})", {"StateText=Off"});
    }
    void MediaPlayer() { Check(); }

    void Update_data()
    {
        Columns();
        // The state alone drives StateText and the install button: "on" enables it even without
        // versions, and "unavailable" reads as up to date. Skip stays enabled there and still
        // sends its call.
        Row("versions missing", R"({"entity_id":"update.fw","state":"on"})",
            {"StateText=Update available", "InstalledValue=—", "LatestValue=—", "InstallButton=enabled",
             "ReleaseNotes=absent"},
            R"({"entity_id":"update.fw","state":"unavailable","attributes":{"installed_version":2,"latest_version":null}})",
            {"StateText=Up to date", "InstalledValue=2", "LatestValue=—", "InstallButton=disabled", "SkipButton=enabled"},
            "@SkipButton click", {{"update", "skip", With("update.fw", {})}});
        // An empty summary counts as none, and notes that come later aren't added. The install
        // button does follow the refresh, which the click depends on.
        Row("empty summary", R"({"entity_id":"update.fw","state":"off","attributes":{"release_summary":""}})",
            {"ReleaseNotes=absent", "InstallButton=disabled"},
            R"({"entity_id":"update.fw","state":"on","attributes":{"release_summary":"Later notes"}})",
            {"ReleaseNotes=absent", "InstallButton=enabled"}, "@InstallButton click",
            {{"update", "install", With("update.fw", {})}});
        Row("summary stays as built",
            R"({"entity_id":"update.fw","state":"on","attributes":{"release_summary":"Fixes everything"}})",
            {"ReleaseNotes=Fixes everything"}, R"({"entity_id":"update.fw","state":"on","attributes":{}})",
            {"ReleaseNotes=Fixes everything"});
        // The state is compared case-sensitively, so "ON" is treated like any state other than
        // "on".
        Row("state ON is no update", R"({"entity_id":"update.fw","state":"ON"})",
            {"StateText=Up to date", "InstallButton=disabled"});
    }
    void Update() { Check(); }

    void Notification_data()
    {
        Columns();
        // A missing message keeps its row with a dash, whereas an empty title or a missing
        // creation time drops the row. Dismissing sends the id after the dot, "n1", as
        // notification_id and no entity_id, so With() isn't used.
        Row("only a title",
            R"({"entity_id":"persistent_notification.n1","state":"notifying","attributes":{"title":"Hello"}})",
            {"RowsPanel=Title: Hello; Message: —"},
            R"({"entity_id":"persistent_notification.n1","state":"notifying",
                "attributes":{"title":"","message":"Body","created_at":"2026-12-27T10:00:00+00:00"}})",
            {"RowsPanel=Message: Body; Created: 2026-12-27T10:00:00+00:00"}, "@DismissButton click",
            {{"persistent_notification", "dismiss", {{"notification_id", "n1"}}}});
        // Only null counts as missing here: 7 and false are shown as text.
        Row("rows of other kinds",
            R"({"entity_id":"persistent_notification.n1","state":"notifying",
                "attributes":{"title":7,"message":null,"created_at":false}})",
            {"RowsPanel=Title: 7; Message: —; Created: false"});
    }
    void Notification() { Check(); }

    void Camera_data()
    {
        Columns();
        // Put into both records below, so that the build and the refresh are each checked. The
        // panel reading is compared whole, so a row for either key would fail the test.
        const QString secret = R"("access_token":"8699d0fe","entity_picture":"/api/camera_proxy/camera.porch?token=8699d0fe")";
        // With its hidden keys left out, the refreshed record has nothing to list:
        // motion_detection gets no row, and no toggle either, since the build had none. The
        // placeholder reading ends in ": " because its value is empty.
        Row("secrets hidden", QStringLiteral(R"({"entity_id":"camera.porch","state":"streaming","attributes":{%1,"brand":"Acme"}})").arg(secret),
            {"StateText=Streaming", "MotionToggle=absent", "RowsPanel=Brand: Acme"},
            QStringLiteral(R"({"entity_id":"camera.porch","state":"idle","attributes":{%1,"motion_detection":true}})").arg(secret),
            {"StateText=Idle", "MotionToggle=absent", "RowsPanel=(no attributes): "});
        // An empty state shows a dash on this card, not "unknown". The text "true" turns the
        // toggle on and the number 1 leaves it off, so the click asks to enable; the service name
        // carries the new state, and the data holds just the id.
        Row("motion as text", R"({"entity_id":"camera.porch","state":"","attributes":{"motion_detection":"true"}})",
            {"StateText=—", "MotionToggle=on", "RowsPanel=(no attributes): "},
            R"({"entity_id":"camera.porch","state":"idle","attributes":{"motion_detection":1}})",
            {"MotionToggle=off"}, "@MotionToggle click",
            {{"camera", "enable_motion_detection", With("camera.porch", {})}});
        Row("motion null", R"({"entity_id":"camera.porch","state":"idle","attributes":{"motion_detection":null}})",
            {"MotionToggle=off"});
    }
    void Camera() { Check(); }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// .cpp and not in a header.
QTEST_MAIN(TestCardBadInput)
#include "TestCardBadInput.moc"
