#pragma once

#include <QPalette>

class QAbstractScrollArea;
class QWidget;

// The dark theme of the full-size dialogs: white text on black, dark boxes and buttons.
class DarkTheme
{
public:
    static QPalette Palette();
    // Gives the widget and everything inside it the dark palette and paints its background.
    static void Apply(QWidget* widget);
    // Lets the dialog's black show through a list or grid, as text boxes keep their dark fill.
    static void ShowBackgroundThrough(QAbstractScrollArea* view);
};
