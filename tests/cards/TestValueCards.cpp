/*
 * Feeds entity records as JSON text to a card in a host window, then reads what its child widgets
 * show and which service calls the fake page recorded. Most tests come in pairs: the method ending
 * in _data fills a table, and Qt Test runs its partner once for each row. The bad-input tests end
 * in VerifyQuiet. The others act through the widgets as a user would, then refresh the card with a
 * different record to see whether the server's state or the user's input wins. Order matters
 * there: input first, then the recorded call, then the refresh.
 */
#include "CardHarness.h"
#include "DoubleSlider.h"
#include "NumberCard.h"
#include "OptionList.h"
#include "PlainLabel.h"
#include "TextCard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

// The number, select and text cards: what each shows for good and bad records. None of them sends
// anything while it is built or refreshed, whatever the record holds.
class TestValueCards : public QObject
{
    Q_OBJECT

    // Builds the card, then refreshes it with the same record: neither may send a call.
    static void VerifyQuiet(HostedCard& hosted, const QString& entity)
    {
        // The call list isn't cleared before this point, so the single comparison below also
        // catches a call sent while the caller built the card.
        hosted.Card->UpdateEntity(Entity(entity));
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());
    }

    // The text card's box with the keyboard focus in its active window; null when it gets none.
    static QLineEdit* FocusValueBox(HostedCard& hosted)
    {
        // A widget reports hasFocus() only while its window is the active one, so the window comes
        // first.
        hosted.Host.activateWindow();
        // Activation is up to the window system and arrives later. A timeout is passed on as null
        // for the caller to check, because QVERIFY can't be used in a function that returns a
        // value.
        if (!QTest::qWaitForWindowActive(&hosted.Host))
            return nullptr;
        auto* box = hosted.Find<QLineEdit>("ValueBox");
        box->setFocus();
        return QTest::qWaitFor([box] { return box->hasFocus(); }) ? box : nullptr;
    }

private slots:
    void Number_badInput_data()
    {
        // Cells are streamed in the order of these columns and must have exactly their types,
        // which is why whole numbers below are written as 0.0 and not 0.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stateText");
        // The label repeats the state as it was sent, so "42.0" keeps its decimal, and adds the
        // unit after a blank.
        QTest::newRow("as the server sends it") << R"({"min":0,"max":100,"step":1,"unit_of_measurement":"%"})"
                                                << "42.0" << 0.0 << 100.0 << 1.0 << 42.0 << "42.0 %";
        // A range that runs backwards is dropped as a whole: neither 10 nor 5 survives, and the
        // slider gets 0 to 100.
        QTest::newRow("minimum above maximum") << R"({"min":10,"max":5})" << "7" << 0.0 << 100.0 << 1.0 << 7.0 << "7";
        // An empty range counts as backwards too, as the slider would have nowhere to go.
        QTest::newRow("minimum equals maximum") << R"({"min":5,"max":5})" << "5" << 0.0 << 100.0 << 1.0 << 5.0 << "5";
        // Here only the unreadable bound is replaced: the minimum becomes 0 while the maximum of
        // 50 is kept.
        QTest::newRow("minimum not a number") << R"({"min":"low","max":50})" << "7" << 0.0 << 50.0 << 1.0 << 7.0 << "7";
        QTest::newRow("minimum infinite") << R"({"min":"-Infinity","max":50})" << "7" << 0.0 << 50.0 << 1.0 << 7.0 << "7";
        QTest::newRow("no maximum") << R"({"min":20})" << "30" << 20.0 << 100.0 << 1.0 << 30.0 << "30";
        // The missing maximum becomes 100 first, which leaves 150 to 100. That range runs
        // backwards, so the minimum falls back to 0 as well.
        QTest::newRow("minimum above the default maximum") << R"({"min":150})" << "30" << 0.0 << 100.0 << 1.0 << 30.0 << "30";
        // Numbers sent as text are read with blanks around them and with thousands separators: " 1
        // " gives 1 and "1,000" gives 1000.
        QTest::newRow("numbers as text") << R"({"min":" 1 ","max":"1,000","step":"0.5"})" << "2" << 1.0 << 1000.0 << 0.5 << 2.0 << "2";
        // A step has to be a finite number above 0; this row and the next two fall back to 1.
        QTest::newRow("step 0") << R"({"step":0})" << "3" << 0.0 << 100.0 << 1.0 << 3.0 << "3";
        QTest::newRow("step negative") << R"({"step":-2})" << "3" << 0.0 << 100.0 << 1.0 << 3.0 << "3";
        QTest::newRow("step not a number") << R"({"step":"NaN"})" << "3" << 0.0 << 100.0 << 1.0 << 3.0 << "3";
        QTest::newRow("step a half") << R"({"step":0.5})" << "3" << 0.0 << 100.0 << 0.5 << 3.0 << "3";
        QTest::newRow("step a tenth") << R"({"step":0.1,"max":1})" << "0.3" << 0.0 << 1.0 << 0.1 << 0.3 << "0.3";
        // Without a readable state the slider rests at its minimum, 10, while the label still
        // shows the word that came.
        QTest::newRow("state not a number") << R"({"min":10,"max":20})" << "unavailable" << 10.0 << 20.0 << 1.0 << 10.0 << "unavailable";
        // An empty state shows a dash, and the unit "W" is left off.
        QTest::newRow("state empty") << R"({"min":10,"max":20,"unit_of_measurement":"W"})" << "" << 10.0 << 20.0 << 1.0 << 10.0 << "—";
        // The slider holds 1000.5 although its step is 1: a value from the server isn't rounded to
        // a step.
        QTest::newRow("state with a thousands separator") << R"({"max":2000})" << "1,000.5" << 0.0 << 2000.0 << 1.0 << 1000.5 << "1,000.5";
        // Only the slider is held to the range. The label goes on showing 80, so the user sees the
        // real state.
        QTest::newRow("state above the maximum") << R"({"max":50})" << "80" << 0.0 << 50.0 << 1.0 << 50.0 << "80";
        // Infinity counts as no number, so the slider goes to its minimum of 0 and isn't clamped
        // to 50 as the 80 above is.
        QTest::newRow("state infinite") << R"({"max":50})" << "Infinity" << 0.0 << 50.0 << 1.0 << 0.0 << "Infinity";
        QTest::newRow("attributes not an object") << R"([1,2])" << "4" << 0.0 << 100.0 << 1.0 << 4.0 << "4";
    }
    void Number_badInput()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, state);
        // The state goes inside quotes, but the attributes are JSON already and go in bare. Both
        // are filled in one pass, so a percent sign in a value isn't taken for a place marker.
        const QString entity = QStringLiteral(R"({"entity_id":"input_number.level","state":"%1","attributes":%2})")
                                   .arg(state, attributes);
        HostedCard hosted(entity);
        auto* slider = hosted.Find<DoubleSlider>("ValueSlider");
        // Stops the row here when the slider is missing, before the pointer is used.
        QVERIFY(slider);
        QTEST(slider->Minimum(), "minimum");
        QTEST(slider->Maximum(), "maximum");
        QTEST(slider->Step(), "step");
        // Qt Test compares doubles with a small relative tolerance, so a value computed in tenths
        // needn't match 0.3 to the last bit.
        QTEST(slider->Value(), "value");
        QTEST(hosted.Find<PlainLabel>("StateText")->text(), "stateText");
        VerifyQuiet(hosted, entity);
    }

    void Number_followsTheSliderAtOnceAndRefreshesFromTheState_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("stateText");
        QTest::addColumn<int>("position"); // where the user moves the track
        QTest::addColumn<QString>("movedText");
        QTest::addColumn<QString>("sent"); // the value sent, as its shortest text
        // Once the user moves the slider, the label is written from the number and no longer from
        // the state's text, hence "22" and not "22.0".
        QTest::newRow("half steps") << R"({"min":15,"max":35,"step":0.5,"unit_of_measurement":"°C"})" << "21.5"
                                    << "21.5 °C" << 14 << "22 °C" << "22"; // 15 + 14 * 0.5
        // In doubles 3 * 0.1 is slightly more than 0.3; neither the label nor the value sent may
        // show that.
        QTest::newRow("tenths") << R"({"min":0,"max":1,"step":0.1,"unit_of_measurement":"bar"})" << "0.2"
                                << "0.2 bar" << 3 << "0.3 bar" << "0.3";
        // 0.05 + 3 * 0.1 = 0.35: the result needs two decimals although the step has only one, so
        // the decimals can't be taken from the step alone.
        QTest::newRow("tenths from a minimum in hundredths") << R"({"min":0.05,"max":1,"step":0.1})" << "0.15"
                                                             << "0.15" << 3 << "0.35" << "0.35";
        // Positions 0 to 9 give 0 to 0.9. Position 10 would give 1.0, above the maximum, so the
        // last move is a shorter one that ends at 0.96.
        QTest::newRow("tenths up to a maximum in hundredths") << R"({"min":0,"max":0.96,"step":0.1})" << "0.2"
                                                              << "0.2" << 10 << "0.96" << "0.96";
    }
    void Number_followsTheSliderAtOnceAndRefreshesFromTheState()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, state);
        QFETCH(int, position);
        HostedCard hosted(QString(R"({"entity_id":"number.heat","state":"%1","attributes":%2})").arg(state, attributes));
        auto* stateText = hosted.Find<PlainLabel>("StateText");
        auto* slider = hosted.Find<DoubleSlider>("ValueSlider");
        QTEST(stateText->text(), "stateText");
        // The track counts whole positions, not values. The label and the call are checked
        // straight after this, with no wait, so both have to happen while the track's change is
        // being handled.
        slider->Track()->setValue(position);
        QTEST(stateText->text(), "movedText");
        QCOMPARE(hosted.Page->Calls.size(), 1);
        // Comparing the formatted text sidesteps the rounding noise of the double. The size check
        // above returns on failure, so the first call exists here.
        QTEST(EntityCardBase::FormatNumber(hosted.Page->Calls[0].Data.value("value").toDouble()), "sent");

        // The bounds stay as built; a state that is no number puts the slider at its minimum.
        const double minimum = slider->Minimum();
        const double maximum = slider->Maximum();
        // The record offers -5 to 5000. Were the bounds read again, the maximum would change to
        // 5000 and the slider would drop to -5 and not to the minimum noted above.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"number.heat","state":"unknown","attributes":{"min":-5,"max":5000}})"));
        QCOMPARE(slider->Maximum(), maximum);
        QCOMPARE(slider->Value(), minimum);
        QCOMPARE(stateText->text(), QStringLiteral("unknown"));
        // Still the one call from the user's move: a refresh that moves the slider to its minimum
        // must not be sent back as if the user had done it.
        QCOMPARE(hosted.Page->Calls.size(), 1);
    }

    void Select_badInput_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("selected"); // null: none
        QTest::newRow("as the server sends it")
            << R"({"entity_id":"select.speed","state":"ridiculous_speed",
                   "attributes":{"options":["light_speed","ridiculous_speed","ludicrous_speed"]}})"
            << QStringList{"light_speed", "ridiculous_speed", "ludicrous_speed"} << "ridiculous_speed";
        // While building, the state finds its option whatever its capitals, and the selection
        // takes the option's own spelling.
        QTest::newRow("state in other capitals") << R"({"entity_id":"input_select.mode","state":"Auto","attributes":{"options":["auto","eco"]}})"
                                                 << QStringList{"auto", "eco"} << "auto";
        // A state outside the list selects nothing and isn't added to the options.
        QTest::newRow("state not an option") << R"({"entity_id":"select.mode","state":"warp","attributes":{"options":["auto","eco"]}})"
                                             << QStringList{"auto", "eco"} << QString();
        QTest::newRow("no state") << R"({"entity_id":"select.mode","attributes":{"options":["auto"]}})"
                                  << QStringList{"auto"} << QString();
        QTest::newRow("no options") << R"({"entity_id":"select.mode","state":"auto"})" << QStringList{} << QString();
        // A lone text isn't taken for a list of one option.
        QTest::newRow("options not a list") << R"({"entity_id":"select.mode","state":"auto","attributes":{"options":"auto"}})"
                                            << QStringList{} << QString();
        // Numbers are turned into text and stay; true, null and the object are dropped. The state
        // "2.5" then matches the text made from the number 2.5.
        QTest::newRow("options of other kinds") << R"({"entity_id":"select.level","state":"2.5","attributes":{"options":[1,2.5,true,null,{}]}})"
                                                << QStringList{"1", "2.5"} << "2.5";
    }
    void Select_badInput()
    {
        QFETCH(QString, entity);
        HostedCard hosted(entity);
        auto* combo = hosted.Find<OptionList>("OptionCombo");
        QVERIFY(combo);
        QCOMPARE(combo->Header(), QStringLiteral("Option"));
        QTEST(combo->Items(), "items");
        // No selection becomes a null string, which compares equal to an empty one. The rows
        // therefore avoid an empty option; the next test covers it.
        QTEST(combo->SelectedItem().value_or(QString()), "selected");
        VerifyQuiet(hosted, entity);
    }

    void Select_refreshMatchesExactlyAndAnEmptyOptionSendsNothing()
    {
        HostedCard hosted(R"({"entity_id":"select.mode","state":"auto","attributes":{"options":["","auto","eco"]}})");
        auto* combo = hosted.Find<OptionList>("OptionCombo");
        // "ECO" doesn't match "eco" here, although the first build ignores capitals. The options
        // in this record are ignored as well: the list stays as it was built.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"select.mode","state":"ECO","attributes":{"options":["x"]}})"));
        QCOMPARE(combo->SelectedItem(), std::nullopt);
        QCOMPARE(combo->Items(), (QStringList{"", "auto", "eco"}));
        // A refresh that carries no options can still select, because it searches the list kept
        // from the build.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"select.mode","state":"eco"})"));
        QCOMPARE(combo->SelectedItem(), QStringLiteral("eco"));
        // "eco" is selected by now, so moving to the empty first option is a real change that the
        // card notices and has to hold back.
        combo->Box()->setCurrentIndex(0);
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());
    }

    void Text_badInput_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("masked");
        QTest::newRow("as the server sends it") << R"({"entity_id":"text.text","state":"Hello world","attributes":{"mode":"text","min":0,"max":255,"pattern":null}})"
                                                << "Hello world" << false;
        QTest::newRow("password") << R"({"entity_id":"text.password","state":"Hello world","attributes":{"mode":"password"}})"
                                  << "Hello world" << true;
        // Both kinds of entity, text and input_text, are masked by the same mode.
        QTest::newRow("input_text password") << R"({"entity_id":"input_text.code","state":"1234","attributes":{"mode":"password"}})"
                                             << "1234" << true;
        QTest::newRow("mode not a text") << R"({"entity_id":"text.t","state":"x","attributes":{"mode":7}})" << "x" << false;
        // A missing state leaves the box empty. It gets no dash like the number card's label,
        // since a dash here would be text to edit and send.
        QTest::newRow("no state") << R"({"entity_id":"text.t"})" << "" << false;
        QTest::newRow("markup") << R"({"entity_id":"text.t","state":"<b>bold</b>"})" << "<b>bold</b>" << false;
    }
    void Text_badInput()
    {
        QFETCH(QString, entity);
        QFETCH(bool, masked);
        HostedCard hosted(entity);
        auto* box = hosted.Find<QLineEdit>("ValueBox");
        QVERIFY(box);
        // text() returns the real content even when the box is masked, so the password rows can
        // compare it directly.
        QTEST(box->text(), "text");
        QCOMPARE(box->echoMode() == QLineEdit::Password, masked);
        QCOMPARE(box->accessibleName(), QStringLiteral("Value"));
        QVERIFY(hosted.Find<QAbstractButton>("SetButton"));
        VerifyQuiet(hosted, entity);
    }

    // Typing not yet sent is the user's wherever the focus goes meanwhile: to another window, to
    // the card's button, or nowhere (a tap beside the box that puts an on-screen keyboard away).
    // Once the server has taken it through Set, the box follows the server again.
    void Text_refreshLeavesTheBoxAloneWhileTheUserTypes_data()
    {
        QTest::addColumn<QString>("focusGoes");
        QTest::newRow("stays in the box") << "box";
        QTest::newRow("to another window") << "window";
        QTest::newRow("to the Set button") << "button";
        QTest::newRow("nowhere") << "nowhere";
    }
    void Text_refreshLeavesTheBoxAloneWhileTheUserTypes()
    {
        QFETCH(QString, focusGoes);
        HostedCard hosted(R"({"entity_id":"text.note","state":"old"})");
        QLineEdit* box = FocusValueBox(hosted);
        QVERIFY(box);
        // The cursor stands after the text that was set, so the typing is appended and gives "old
        // and new".
        QTest::keyClicks(box, " and new");
        auto* set = hosted.Find<QAbstractButton>("SetButton");
        // Declared outside the branch so that the second window stays open, and active, during the
        // refresh below.
        QWidget other;
        if (focusGoes == "window") {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (focusGoes == "button") {
            // Tab has to lead from the box straight to the button, so this row depends on the
            // card's tab order.
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), set);
        } else if (focusGoes == "nowhere") {
            box->clearFocus();
        }
        // Makes sure the row has really produced its situation before the refresh is tried.
        QCOMPARE(box->hasFocus(), focusGoes == "box");
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"text.note","state":"server"})"));
        QCOMPARE(box->text(), QStringLiteral("old and new"));
        QCOMPARE(hosted.Page->Calls, QList<ServiceCall>());

        // The click is delivered to the button directly, so it also works in the row where another
        // window is active.
        QTest::mouseClick(set, Qt::LeftButton);
        const QList<ServiceCall> sent{{"text", "set_value", {{"value", "old and new"}, {"entity_id", "text.note"}}}};
        QTRY_COMPARE(hosted.Page->Calls, sent);
        // The same record that was refused above is taken now, as the typed text has been sent.
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"text.note","state":"server"})"));
        QCOMPARE(box->text(), QStringLiteral("server"));
    }

    // Only typing not yet sent is kept: a box that holds what was sent, or nothing typed, follows
    // the server though it keeps the focus.
    void Text_refreshFollowsTheServerOnceTheTextIsSent_data()
    {
        QTest::addColumn<QString>("typed");
        // The calls expected by the end of the run. The row that types nothing never presses Set,
        // so its list is empty.
        QTest::addColumn<QList<ServiceCall>>("expected");
        QTest::newRow("typed and set") << " and new"
                                       << QList<ServiceCall>{{"text", "set_value", {{"value", "old and new"}, {"entity_id", "text.note"}}}};
        QTest::newRow("nothing typed") << "" << QList<ServiceCall>{};
    }
    void Text_refreshFollowsTheServerOnceTheTextIsSent()
    {
        QFETCH(QString, typed);
        QFETCH(QList<ServiceCall>, expected);
        HostedCard hosted(R"({"entity_id":"text.note","state":"old"})");
        QLineEdit* box = FocusValueBox(hosted);
        QVERIFY(box);
        if (!typed.isEmpty()) {
            QTest::keyClicks(box, typed);
            // Pressed as assistive technology presses it, which leaves the focus in the box.
            QAccessible::queryAccessibleInterface(hosted.Find<QAbstractButton>("SetButton"))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            // Waits for the call to be recorded, because a refresh that came sooner would still
            // find unsent typing.
            QTRY_COMPARE(hosted.Page->Calls, expected);
        }
        // Without the focus the refresh below would prove nothing about a box that keeps it.
        QVERIFY(box->hasFocus());
        hosted.Card->UpdateEntity(Entity(R"({"entity_id":"text.note","state":"server"})"));
        QCOMPARE(box->text(), QStringLiteral("server"));
        // Writing the server's text into the box must not send it back, so the list is the same as
        // before the refresh.
        QCOMPARE(hosted.Page->Calls, expected);
    }

    // The dialog closed while its Set was unanswered: the answer finds no card and no box to write.
    void Text_aSetTakenAfterTheCardIsGoneTouchesNothing()
    {
        // Declared first and so destroyed last: the page holds a plain pointer to it.
        Gate gate;
        // Shares ownership of the page, so that it outlives the card and can still be asked about
        // the call.
        std::shared_ptr<FakePage> page;
        {
            HostedCard hosted(R"({"entity_id":"text.note","state":"old"})");
            page = hosted.Page;
            // Has to be set before the click, so that the call is already held when it is made.
            page->HoldUntil = &gate;
            QTest::keyClicks(hosted.Find<QLineEdit>("ValueBox"), " and new");
            QTest::mouseClick(hosted.Find<QAbstractButton>("SetButton"), Qt::LeftButton);
        }
        // The host and its card were destroyed at the end of the block above; only now is the held
        // call let go.
        emit gate.Opened();
        QTRY_COMPARE(page->Ended, 1);
        // Runs what the answer may have queued, so that a late write to the card would happen
        // within this test.
        QCoreApplication::processEvents();
        QCOMPARE(page->Calls.size(), 1);
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class is defined in this source file.
QTEST_MAIN(TestValueCards)
#include "TestValueCards.moc"
