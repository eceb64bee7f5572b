/*
 * Renders every card kind, walks its accessibility tree and compares the texts sent for each
 * control with the value its widget holds. The static helpers feed both tests: Collect walks the
 * tree and stores a Control for each interactive node, filled by Read and Shown. One test checks
 * these over whole dialog bodies. The other takes single cards through three stages, built, picked
 * and refreshed, and runs VerifyReads after each. A Control is a snapshot, so texts must be read
 * again after the card changes.
 */
#include "CardKinds.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <algorithm>

// QTest keeps column values in a QVariant, which needs the type registered. The macro specializes
// a template, so it stands at global scope, ahead of the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(EntityRecord)

// What assistive technology reads of every card kind. On Linux it reads only what Qt's AT-SPI
// bridge sends: an object's name, description, states, relations and its text and value
// interfaces; a combo box's Value text never gets there. Each control it can act on is read by
// what it sets and by the value it shows.
class TestCardAccessibility : public QObject
{
    Q_OBJECT

    struct Control
    {
        // Holds no empty strings, because Read strips them; the any_of check in the test relies on
        // that.
        QStringList Read;
        // Empty when there is no value to compare, and the test then skips the value check.
        QString Shown;
        // Borrowed from the accessible node, so it must not be used after the widget is gone. The
        // test needs it for messages and to reach the parent OptionList.
        QObject* Object;
    };

    // Picks the nodes that Collect records. A control whose role is not in this list is still
    // walked through but never checked, and nothing fails because of it, so a card with a new sort
    // of control needs its role added here.
    static bool IsInteractive(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::Dial:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
        }
    }

    // Every text the bridge sends of the control: its name, its description, the names of the
    // labels it is labelled by, its text and its value.
    static QStringList Read(QAccessibleInterface* control)
    {
        QStringList read{control->text(QAccessible::Name), control->text(QAccessible::Description)};
        // The match flag already limits the pairs to labels, so the relation itself is not looked
        // at.
        for (const auto& [label, relation] : control->relations(QAccessible::Label))
            read.append(label->text(QAccessible::Name));
        // Null for a control without a text interface, as is the value interface below; such a
        // control simply adds no entry.
        if (QAccessibleTextInterface* text = control->textInterface())
            read.append(text->text(0, text->characterCount()));
        // Turned into text so that it can be compared with Shown: a slider at 42 gives "42" in
        // both.
        if (QAccessibleValueInterface* value = control->valueInterface())
            read.append(value->currentValue().toString());
        // A null QString equals an empty one, so this drops both. Without it a nameless control
        // would pass the test, since its empty name differs from the shown value and would count
        // as saying what the control sets.
        read.removeAll(QString());
        return read;
    }

    // The value the control shows, as its widget holds it; none for a button, whose state is read,
    // and for a masked text, which is never read out.
    static QString Shown(const QObject* control)
    {
        // The four widget classes are separate branches under QWidget, so at most one cast
        // succeeds and their order does not matter.
        if (const auto* box = qobject_cast<const QComboBox*>(control))
            return box->currentText();
        // Covers date and time edits too. The text is the formatted one, with any prefix or
        // suffix, not the bare number.
        if (const auto* spinBox = qobject_cast<const QAbstractSpinBox*>(control))
            return spinBox->text();
        if (const auto* slider = qobject_cast<const QAbstractSlider*>(control))
            return QString::number(slider->value());
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            return edit->echoMode() == QLineEdit::Normal ? edit->text() : QString();
        return {};
    }

    // The visible interactive controls under the interface, in tree order; an option list's own
    // popup is not walked.
    static void Collect(QAccessibleInterface* node, QList<Control>& controls)
    {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // Skipping here leaves out the whole subtree of an invisible node, not just the node.
            if (!child || child->state().invisible)
                continue;
            // Recorded before the descent, so a control comes ahead of the parts inside it.
            if (IsInteractive(child->role()))
                controls.append({Read(child), Shown(child->object()), child->object()});
            // Other controls are walked into as well, so an interactive part nested in one is
            // recorded as a Control of its own.
            if (child->role() != QAccessible::ComboBox)
                Collect(child, controls);
        }
    }

    // Builds the failure message. The separator closes one quote and opens the next, so the texts
    // Mode and cool come out as "Mode" "cool" and it stays visible where each one ends.
    static QString Describe(const QObject* control, const QStringList& read)
    {
        return QStringLiteral("%1 %2 read as \"%3\"")
            .arg(control->metaObject()->className(), control->objectName(), read.join(QStringLiteral("\" \"")));
    }

    // The option list's box reads its header and the option, and only that option.
    static void VerifyReads(const OptionList* list, const QString& header, const QString& chosen, const QString& before)
    {
        // Asked for again on each call, so every stage reads the present texts. A failing check
        // returns from this helper alone, which is why callers test currentTestFailed afterwards.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list->Box());
        QCOMPARE(box->role(), QAccessible::ComboBox);
        const QStringList read = Read(box);
        const QString what = Describe(list->Box(), read);
        QVERIFY2(read.contains(header), qPrintable(what));
        QVERIFY2(read.contains(chosen), qPrintable(what));
        // Catches a text left over from the previous option. The option passed as before must
        // differ from the chosen one, or this contradicts the check above.
        QVERIFY2(!read.contains(before), qPrintable(what));
    }

private slots:
    void ControlsAreReadByHeaderAndValue_data()
    {
        QTest::addColumn<EntityRecord>("record");
        for (const EntityRecord& record : EveryCardKind())
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()))) << record;
    }
    void ControlsAreReadByHeaderAndValue()
    {
        QFETCH(EntityRecord, record);
        DialogBody hosted(record, 376);
        QList<Control> controls;
        // The walk starts at the children of the body, so the body itself is never recorded.
        Collect(QAccessible::queryAccessibleInterface(hosted.Body), controls);
        for (const Control& control : controls) {
            const QString what = Describe(control.Object, control.Read) + QStringLiteral(" showing \"%1\"").arg(control.Shown);
            if (!control.Shown.isEmpty())
                QVERIFY2(control.Read.contains(control.Shown), qPrintable(what));
            // Something besides the value says what the control sets.
            QVERIFY2(std::any_of(control.Read.cbegin(), control.Read.cend(),
                                 [&](const QString& text) { return text != control.Shown; }),
                     qPrintable(what));
            // The check above accepts any text other than the value, such as a description. For a
            // box inside an OptionList the text has to be that list's own header.
            if (const auto* list = qobject_cast<const OptionList*>(control.Object->parent()))
                QVERIFY2(control.Read.contains(list->Header()), qPrintable(what));
        }
    }

    // Every option list of every card kind reads its header and its chosen option, whether the
    // user picks another or a fresh record selects one.
    void OptionListsReadHeaderAndChoice_data()
    {
        // The columns follow the stages: the first state and its option, the option picked by the
        // user, then the new record and its option. Every row uses three different options, such
        // as cool, heat and off, so a stage cannot pass by still reading an earlier one.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("refreshed");
        QTest::addColumn<QString>("chosenAfterRefresh");
        QTest::newRow("climate mode")
            << R"({"entity_id":"climate.hall","state":"cool","attributes":{"hvac_modes":["off","heat","cool"]}})"
            << "ModeCombo" << "Mode" << "cool" << "heat"
            << R"({"entity_id":"climate.hall","state":"off","attributes":{"hvac_modes":["off","heat","cool"]}})" << "off";
        // The state stays "heat" in both records; only the preset_mode attribute moves the choice
        // from eco to away.
        QTest::newRow("climate preset")
            << R"({"entity_id":"climate.hall","state":"heat","attributes":{"preset_modes":["eco","comfort","away"],"preset_mode":"eco"}})"
            << "PresetCombo" << "Preset" << "eco" << "comfort"
            << R"({"entity_id":"climate.hall","state":"heat","attributes":{"preset_modes":["eco","comfort","away"],"preset_mode":"away"}})"
            << "away";
        QTest::newRow("climate fan")
            << R"({"entity_id":"climate.hall","state":"heat","attributes":{"fan_modes":["auto","low","high"],"fan_mode":"auto"}})"
            << "FanCombo" << "Fan" << "auto" << "low"
            << R"({"entity_id":"climate.hall","state":"heat","attributes":{"fan_modes":["auto","low","high"],"fan_mode":"high"}})"
            << "high";
        QTest::newRow("fan preset")
            << R"({"entity_id":"fan.attic","state":"on","attributes":{"preset_modes":["breeze","sleep","turbo"],"preset_mode":"breeze"}})"
            << "PresetCombo" << "Preset" << "breeze" << "sleep"
            << R"({"entity_id":"fan.attic","state":"on","attributes":{"preset_modes":["breeze","sleep","turbo"],"preset_mode":"turbo"}})"
            << "turbo";
        QTest::newRow("water heater operation")
            << R"({"entity_id":"water_heater.tank","state":"eco","attributes":{"operation_list":["eco","electric","gas"],"operation_mode":"eco"}})"
            << "OperationCombo" << "Operation mode" << "eco" << "electric"
            << R"({"entity_id":"water_heater.tank","state":"gas","attributes":{"operation_list":["eco","electric","gas"],"operation_mode":"gas"}})"
            << "gas";
        QTest::newRow("humidifier mode")
            << R"({"entity_id":"humidifier.bedroom","state":"on","attributes":{"available_modes":["normal","eco","boost"],"mode":"normal"}})"
            << "ModeCombo" << "Mode" << "normal" << "eco"
            << R"({"entity_id":"humidifier.bedroom","state":"on","attributes":{"available_modes":["normal","eco","boost"],"mode":"boost"}})"
            << "boost";
        QTest::newRow("vacuum fan speed")
            << R"({"entity_id":"vacuum.robot","state":"docked","attributes":{"fan_speed_list":["quiet","standard","max"],"fan_speed":"quiet"}})"
            << "FanSpeedCombo" << "Fan speed" << "quiet" << "standard"
            << R"({"entity_id":"vacuum.robot","state":"cleaning","attributes":{"fan_speed_list":["quiet","standard","max"],"fan_speed":"max"}})"
            << "max";
        QTest::newRow("media player source")
            << R"({"entity_id":"media_player.tv","state":"on","attributes":{"source_list":["TV","Radio","Spotify"],"source":"TV"}})"
            << "SourceCombo" << "Source" << "TV" << "Radio"
            << R"({"entity_id":"media_player.tv","state":"on","attributes":{"source_list":["TV","Radio","Spotify"],"source":"Spotify"}})"
            << "Spotify";
        // The chosen option is the state itself, with no attribute naming it.
        QTest::newRow("select option")
            << R"({"entity_id":"select.scene","state":"calm","attributes":{"options":["calm","party","night"]}})"
            << "OptionCombo" << "Option" << "calm" << "party"
            << R"({"entity_id":"select.scene","state":"night","attributes":{"options":["calm","party","night"]}})" << "night";
        QTest::newRow("input_select option")
            << R"({"entity_id":"input_select.scene","state":"calm","attributes":{"options":["calm","party","night"]}})"
            << "OptionCombo" << "Option" << "calm" << "party"
            << R"({"entity_id":"input_select.scene","state":"night","attributes":{"options":["calm","party","night"]}})"
            << "night";
    }
    void OptionListsReadHeaderAndChoice()
    {
        QFETCH(QString, entity);
        QFETCH(QString, list);
        QFETCH(QString, header);
        QFETCH(QString, chosen);
        QFETCH(QString, picked);
        QFETCH(QString, refreshed);
        QFETCH(QString, chosenAfterRefresh);
        HostedCard hosted(entity);
        // The same pointer serves all three stages, so the card has to keep its list through a
        // refresh instead of building a new one.
        const auto* options = hosted.Find<OptionList>(list);
        QVERIFY(options);
        VerifyReads(options, header, chosen, picked);
        // A failure inside the helper does not end this function; without this return the later
        // stages would run on and add misleading failures.
        if (QTest::currentTestFailed())
            return;
        // The action is a text, "pick heat" in the first row, aimed at the list by its object
        // name.
        QVERIFY(hosted.Act(list, QStringLiteral("pick ") + picked));
        VerifyReads(options, header, picked, chosen);
        if (QTest::currentTestFailed())
            return;
        // Comes after the pick so that the record has to replace the user's choice: in the first
        // row the list goes from heat to off, and heat must no longer be read.
        hosted.Card->UpdateEntity(Entity(refreshed));
        VerifyReads(options, header, chosenAfterRefresh, picked);
        QCOMPARE(hosted.Failures, QStringList());
    }
};

// Supplies main with a QApplication, which widgets need. The moc include follows because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestCardAccessibility)
#include "TestCardAccessibility.moc"
