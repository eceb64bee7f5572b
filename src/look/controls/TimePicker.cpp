#include "TimePicker.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeEdit>

TimePicker::TimePicker(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QTimeEdit(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setKeyboardTracking(false);
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edit->setTime(m_time);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    // The user picks hours and minutes; a picked time has no seconds.
    connect(m_edit, &QTimeEdit::timeChanged, this, [this](QTime time) { SetTime(QTime(time.hour(), time.minute())); });
}

void TimePicker::SetTime(QTime time)
{
    if (!time.isValid() || time == m_time)
        return;
    m_time = time;
    {
        const QSignalBlocker blocker(m_edit);
        m_edit->setTime(time);
    }
    emit TimeChanged(m_time);
}
