/*
 * Walks the accessibility tree of hosted cards and checks what a screen reader would get for each
 * control found. A data row per record hosts its card in a dialog-like body, collects the visible
 * interactive controls recursively, and then tests each one's name and value; a separate test pins
 * the exact role, name and value of one option list. A card with no such control passes without a
 * check.
 */
#include "CardKinds.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>

Q_DECLARE_METATYPE(EntityRecord)

// What assistive technology reads of every card kind: each control it can act on has a name of
// its own, never the value it shows.
class TestCardAccessibility : public QObject
{
    Q_OBJECT

    struct Control
    {
        QAccessible::Role Role;
        QString Name;
        QString Value;
        // Not owned: it belongs to the hosted card, so the list must not be used after the body it
        // was collected from is gone.
        QObject* Object;
    };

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

    // Roles with a numeric value, such as a slider, answer through the value interface; the others
    // fall back to the value text, which may be empty.
    static QString ValueOf(QAccessibleInterface* control)
    {
        if (QAccessibleValueInterface* value = control->valueInterface())
            return value->currentValue().toString();
        return control->text(QAccessible::Value);
    }

    // The visible interactive controls under the interface, in tree order; an option list's own
    // popup is not walked.
    static void Collect(QAccessibleInterface* node, QList<Control>& controls)
    {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // Skipping an invisible node also skips everything below it, so controls inside a
            // hidden group are not required to have a name.
            if (!child || child->state().invisible)
                continue;
            if (IsInteractive(child->role()))
                controls.append({child->role(), child->text(QAccessible::Name), ValueOf(child), child->object()});
            if (child->role() != QAccessible::ComboBox)
                Collect(child, controls);
        }
    }

private slots:
    void ControlsAreNamed_data()
    {
        QTest::addColumn<EntityRecord>("record");
        for (const EntityRecord& record : EveryCardKind())
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()))) << record;
    }
    void ControlsAreNamed()
    {
        QFETCH(EntityRecord, record);
        DialogBody hosted(record, 376);
        QList<Control> controls;
        // The walk starts at the body inside the scroll area, so the area's own scroll bars are
        // left out.
        Collect(QAccessible::queryAccessibleInterface(hosted.Body), controls);
        for (const Control& control : controls) {
            const QString what = QStringLiteral("%1 %2 named \"%3\" showing \"%4\"")
                                     .arg(control.Object->metaObject()->className(), control.Object->objectName(),
                                          control.Name, control.Value);
            QVERIFY2(!control.Name.isEmpty(), qPrintable(what));
            QVERIFY2(control.Name != control.Value, qPrintable(what));
            // A combo box must also report its chosen text as the value; comparing name with value
            // alone would accept an empty value.
            if (const auto* box = qobject_cast<const QComboBox*>(control.Object))
                QVERIFY2(control.Value == box->currentText(), qPrintable(what));
        }
    }

    // An option list reads as what it chooses, with the chosen option as its value.
    void OptionListReadsAsItsHeader()
    {
        HostedCard hosted(R"({"entity_id":"climate.hall","state":"cool","attributes":{"hvac_modes":["off","heat","cool"]}})");
        auto* list = hosted.Find<OptionList>(QStringLiteral("ModeCombo"));
        QVERIFY(list);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list->Box());
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Mode"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("cool"));
    }
};

QTEST_MAIN(TestCardAccessibility)
#include "TestCardAccessibility.moc"
