/*
 * Describes an OptionList's combo box to assistive technology: the selected text is its value, the
 * option view its only child, and the press and show-menu actions open the popup. Install
 * registers Create with Qt, which calls it when an object's accessible interface is first needed.
 */
#include "OptionListAccessible.h"

#include "OptionList.h"

#include <QAbstractItemView>
#include <QComboBox>

OptionListAccessible::OptionListAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

void OptionListAccessible::Install()
{
    // The initializer runs once, so each OptionList can call Install without registering the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&OptionListAccessible::Create);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* OptionListAccessible::Create(const QString&, QObject* object)
{
    auto* box = qobject_cast<QComboBox*>(object);
    // Other combo boxes get null, which lets Qt go on to its other factories and keep their usual
    // interface.
    if (box && qobject_cast<OptionList*>(box->parentWidget()))
        return new OptionListAccessible(box);
    return nullptr;
}

QComboBox* OptionListAccessible::Box() const
{
    // The cast holds because the constructor accepts only a QComboBox.
    return static_cast<QComboBox*>(widget());
}

QString OptionListAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return Box()->currentText();
    return QAccessibleWidget::text(kind);
}

// The one child is the list of options the box opens.
int OptionListAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface* OptionListAccessible::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
}

int OptionListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->object() == Box()->view() ? 0 : -1;
}

QStringList OptionListAccessible::actionNames() const
{
    return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
}

void OptionListAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() || actionName == showMenuAction())
        Box()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}
