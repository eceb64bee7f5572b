#pragma once

#include <QPalette>

class QAbstractScrollArea;
class QWidget;

// The app's one dark theme, for the window and every dialog alike: white text on black, dark boxes
// and buttons. The white glyphs and dark tiles only read on it, whatever the desktop's theme.
class DarkTheme
{
public:
    // The dark colours over the application's palette; the accent (highlight) stays the desktop's.
    static QPalette Palette();
    // Gives the whole application the Fusion style and the dark palette, once at start.
    static void ApplyToApplication();
    // Gives the widget and everything inside it the dark palette and paints its background.
    static void Apply(QWidget* widget);
    // Lets the dialog's black show through a list or grid, as text boxes keep their dark fill.
    static void ShowBackgroundThrough(QAbstractScrollArea* view);
};
