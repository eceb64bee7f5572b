/*
 * Fits once directly, then leaves an event filter object, parented to the owner, to repeat the fit
 * on each resize.
 */
#include "WindowSizeFollower.h"

#include <QEvent>
#include <QWidget>

void WindowSizeFollower::Follow(QWidget* window, QObject* owner, Fit fit)
{
    fit(window);
    if (window)
        new WindowSizeFollower(window, owner, std::move(fit));
}

WindowSizeFollower::WindowSizeFollower(QWidget* window, QObject* owner, Fit fit)
    : QObject(owner)
    , m_window(window)
    , m_fit(std::move(fit))
{
    window->installEventFilter(this);
}

bool WindowSizeFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        m_fit(m_window);
    // False lets the window still handle its own resize.
    return false;
}
