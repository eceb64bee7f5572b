#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget* watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

void AfterFirstPaint::Run(std::function<void()> work)
{
    if (m_painted && m_pending.isEmpty()) {
        work();
        return;
    }
    m_pending.append(std::move(work));
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        watched->removeEventFilter(this);
        // After the whole frame, not inside this widget's part of it.
        QTimer::singleShot(0, this, &AfterFirstPaint::RunPending);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::RunPending()
{
    // Work may queue more work; it runs in turn.
    while (!m_pending.isEmpty())
        m_pending.takeFirst()();
}
