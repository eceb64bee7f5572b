#pragma once

#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Where a widget shows inside one of its ancestors, in that ancestor's coordinates.
inline QRect AreaIn(const QWidget* widget, const QWidget* ancestor)
{
    return {widget->mapTo(ancestor, QPoint(0, 0)), widget->size()};
}

// Taps the middle of a widget through its window, as a finger does: whatever shows there takes it.
inline void TapThroughWindow(QWidget* window, const QWidget* widget)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, AreaIn(widget, window).center());
}
