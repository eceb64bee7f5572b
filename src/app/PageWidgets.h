#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QScrollArea;
class QWidget;

// The pieces that every view of the page builds the same way.
class PageWidgets
{
public:
    // A word-wrapped line of plain text.
    static QLabel* MakeStatusLine(const QString& name);
    // Bold plain text, `scale` times the usual size.
    static QLabel* MakeHeading(const QString& text, double scale);
    // An endless bar, hidden until its view is busy.
    static QProgressBar* MakeProgressRing(const QString& name);
    // Makes `view` scroll its content vertically, without a frame.
    static void ScrollOver(QScrollArea* view, const QString& name, QWidget* content);
};
