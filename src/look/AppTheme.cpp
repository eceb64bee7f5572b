/*
 * Holds two shared brushes and recolours them from the settings. The pointers stay the same, so
 * ApplyAccent must run again after a setting changes.
 */
#include "AppTheme.h"

#include "AppSettings.h"

#include <QGuiApplication>
#include <QPalette>

ThemeBrush* AppTheme::AccentBrush()
{
    static ThemeBrush* const brush = new ThemeBrush(DefaultAccentColor);
    return brush;
}

ThemeBrush* AppTheme::TileBrush()
{
    static ThemeBrush* const brush = new ThemeBrush(DefaultTileColor);
    return brush;
}

void AppTheme::ApplyAccent()
{
    const QColor accent = AppSettings::UseSystemAccent()
        ? QGuiApplication::palette().color(QPalette::Highlight)
        : DefaultAccentColor;
    AccentBrush()->SetColor(accent);
    // With accent tiles off, the default is written back, undoing an earlier accent.
    TileBrush()->SetColor(AppSettings::UseAccentTiles() ? accent : DefaultTileColor);
}
