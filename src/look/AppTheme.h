#pragma once

#include "ThemeBrush.h"

#include <QColor>

// The accent colour (selected navigation button, the cards' buttons) and the tiles' background.
class AppTheme
{
public:
    static inline const QColor DefaultAccentColor = QColor::fromRgba(0xFF1F6FBF);
    static inline const QColor DefaultTileColor = QColor::fromRgba(0xFF333333);

    // Created on first use with the default colours and never freed; only ApplyAccent recolours them.
    static ThemeBrush* AccentBrush();
    static ThemeBrush* TileBrush();

    // Recolours both brushes in place from the two accent settings; the system accent is the
    // palette's highlight colour, read afresh at each call.
    static void ApplyAccent();
};
