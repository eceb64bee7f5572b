#include "TimePicker.h"

#include "WheelNeedsFocus.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <utility>

TimePicker::TimePicker(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QTimeEdit(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    WheelNeedsFocus(m_edit);
    m_edit->setKeyboardTracking(false);
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edit->setTime(m_time);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    // The user picks hours and minutes; a picked time has no seconds.
    connect(m_edit, &QTimeEdit::timeChanged, this, [this](QTime time) { Choose(QTime(time.hour(), time.minute())); });
    // Typing the time it shows changes nothing, so the edit reports no change when the user
    // leaves it; the typing is a choice all the same.
    connect(m_edit->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(m_edit, &QTimeEdit::editingFinished, this, [this] {
        if (std::exchange(m_typed, false))
            Choose(QTime(m_edit->time().hour(), m_edit->time().minute()));
    });
}

void TimePicker::SetTime(QTime time)
{
    if (!time.isValid() || time == m_time || m_typed)
        return;
    Apply(time);
}

void TimePicker::Choose(QTime time)
{
    m_typed = false;
    // The time held may be nobody's choice (midnight, before anything set another), so the user's
    // first choice counts even when it is that time.
    if (time == m_time && m_chosen)
        return;
    m_chosen = true;
    Apply(time);
}

void TimePicker::Apply(QTime time)
{
    m_time = time;
    {
        const QSignalBlocker blocker(m_edit);
        m_edit->setTime(time);
    }
    emit TimeChanged(m_time);
}
