#pragma once

#include "DoubleSlider.h"
#include "EntityCardBase.h"
#include "OptionList.h"
#include "ToggleSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <cmath>

// Drives a card's controls the way a user does and reads what they show, so that table rows can
// name controls and actions as text.
namespace CardDriver {

// One or more steps separated by "; ": "click", "slide 42", "pick high", "type 0123". A step that
// starts with "@Name " acts on that control of the card instead of the row's own.
inline bool Perform(QWidget* card, QWidget* control, const QString& action)
{
    for (QString step : action.split(QStringLiteral("; "))) {
        QWidget* target = control;
        if (step.startsWith(u'@')) {
            const qsizetype blank = step.indexOf(u' ');
            target = card->findChild<QWidget*>(step.mid(1, blank - 1));
            step = step.mid(blank + 1);
        }
        if (!target)
            return false;
        const qsizetype blank = step.indexOf(u' ');
        const QString verb = blank < 0 ? step : step.left(blank);
        const QString argument = blank < 0 ? QString() : step.mid(blank + 1);
        if (verb == QLatin1String("click")) {
            auto* button = qobject_cast<QAbstractButton*>(target);
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (verb == QLatin1String("slide")) {
            auto* slider = qobject_cast<DoubleSlider*>(target);
            if (!slider)
                return false;
            // The user moves the track; its positions count steps from the minimum.
            slider->Track()->setValue(int(std::lround((argument.toDouble() - slider->Minimum()) / slider->Step())));
        } else if (verb == QLatin1String("pick")) {
            auto* list = qobject_cast<OptionList*>(target);
            if (!list || list->Box()->findText(argument, Qt::MatchExactly) < 0)
                return false;
            list->Box()->setCurrentIndex(list->Box()->findText(argument, Qt::MatchExactly));
        } else if (verb == QLatin1String("type")) {
            auto* box = qobject_cast<QLineEdit*>(target);
            if (!box)
                return false;
            QTest::keyClicks(box, argument);
        } else {
            return false;
        }
    }
    return true;
}

// A slider's value, a toggle's "on" or "off", an option list's items joined by "|" with "*"
// before the selected one, a button's "enabled" or "disabled", a label's or a box's text, a
// panel's rows; "absent" for no control.
inline QString Reading(const QWidget* control)
{
    if (!control)
        return QStringLiteral("absent");
    if (const auto* slider = qobject_cast<const DoubleSlider*>(control))
        return EntityCardBase::FormatNumber(slider->Value());
    if (const auto* toggle = qobject_cast<const ToggleSwitch*>(control))
        return toggle->IsOn() ? QStringLiteral("on") : QStringLiteral("off");
    if (const auto* list = qobject_cast<const OptionList*>(control)) {
        QStringList items = list->Items();
        if (list->SelectedIndex() >= 0)
            items[list->SelectedIndex()].prepend(u'*');
        return items.join(u'|');
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    // A panel of rows: "Label: value" for each row, in order.
    QStringList rows;
    const QList<QLabel*> labels = control->findChildren<QLabel*>(QStringLiteral("RowLabel"));
    const QList<QLabel*> values = control->findChildren<QLabel*>(QStringLiteral("RowValue"));
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        rows.append(labels[i]->text() + QStringLiteral(": ") + values[i]->text());
    return rows.isEmpty() ? QStringLiteral("?") : rows.join(QStringLiteral("; "));
}

// "Name=reading" for each control named, in the order given.
inline QStringList Readings(const QWidget* card, const QStringList& names)
{
    QStringList readings;
    for (const QString& name : names)
        readings.append(name + u'=' + Reading(card->findChild<QWidget*>(name)));
    return readings;
}

}
