#include "DatePicker.h"

#include "IconFont.h"
#include "SegoeGlyphs.h"
#include "WheelNeedsFocus.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
// The edit's minimum stands for "no date": it is shown as the unset text and never sent.
const QDate Unset(1752, 9, 14);

// Unset, the edit has no date to step from: keys and the wheel step nothing, and its calendar
// (which the edit watches as an event filter) opens on today, so the user's first date is one
// they picked.
class DateEdit : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == calendarWidget() && event->type() == QEvent::Show && date() == Unset) {
            // Only the user's pick reports a date, not this selection.
            const QSignalBlocker blocker(calendarWidget());
            calendarWidget()->setSelectedDate(QDate::currentDate());
        }
        return QDateEdit::eventFilter(watched, event);
    }

protected:
    StepEnabled stepEnabled() const override
    {
        return date() == Unset ? StepNone : QDateEdit::stepEnabled();
    }
};
}

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent)
    , m_edit(new DateEdit(this))
    , m_clear(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    WheelNeedsFocus(m_edit);
    m_edit->setCalendarPopup(true);
    m_edit->setKeyboardTracking(false);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setMinimumDate(Unset);
    m_edit->setSpecialValueText(QStringLiteral("—"));
    m_edit->calendarWidget()->installEventFilter(m_edit);
    m_clear->setObjectName(QStringLiteral("Clear"));
    IconFont::ShowOn(m_clear, SegoeGlyphs::Clear, 16);
    m_clear->setAccessibleName(tr("Clear date"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_clear);
    setFocusProxy(m_edit);
    Show(std::nullopt);
    connect(m_edit, &QDateEdit::dateChanged, this, &DatePicker::Edit_DateChanged);
    connect(m_edit->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // Finishing the edit takes the typing as a date or puts the date back.
    connect(m_edit, &QDateEdit::editingFinished, this, [this] { m_typed = false; });
    connect(m_clear, &QToolButton::clicked, this, [this] { Choose(std::nullopt); });
}

void DatePicker::SetDate(const std::optional<QDate>& date)
{
    // A date being typed is the user's until it goes out; a date they stepped to, picked or
    // entered has gone out, and the next one follows it.
    if (m_typed)
        return;
    Choose(date);
}

void DatePicker::Choose(const std::optional<QDate>& date)
{
    m_typed = false;
    const std::optional<QDate> next = date && date->isValid() && *date > Unset ? date : std::nullopt;
    Show(next);
    if (next == m_date)
        return;
    m_date = next;
    emit DateChanged(m_date);
}

void DatePicker::Show(const std::optional<QDate>& date)
{
    // Writing the edit with the date it shows would only move the user's cursor.
    if (m_edit->date() != date.value_or(Unset)) {
        const QSignalBlocker blocker(m_edit);
        m_edit->setDate(date.value_or(Unset));
    }
    m_clear->setEnabled(date.has_value());
}

void DatePicker::Edit_DateChanged(QDate date)
{
    Choose(date == Unset ? std::nullopt : std::optional<QDate>(date));
}
