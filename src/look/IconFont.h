#pragma once

#include "MdiIconMap.h"

#include <QFont>
#include <QString>
#include <optional>

class QAbstractButton;

// What to draw for a glyph: the text and the font that holds it.
struct DrawnGlyph
{
    QString Text;
    QFont Font;
};

// The one icon font the app ships (Material Design Icons) and how any stored glyph is drawn in it.
class IconFont
{
public:
    static QString FontFile();

    // The font's family; the font is registered with the application on first use, which needs a
    // running QGuiApplication.
    static QString Family();

    // A stored Segoe MDL2 Assets glyph becomes the Material Design Icons glyph of the same
    // meaning; any other glyph (the tiles' own) is drawn as it is. Null gives the empty text.
    static DrawnGlyph ForGlyph(const std::optional<QString>& glyph, MdiIconMap& icons = MdiIconMap::Shared());

    // Makes the button show the glyph as ForGlyph draws it, at the size.
    static void ShowOn(QAbstractButton* button, const QString& glyph, int pixelSize);
    static void ShowOn(QAbstractButton* button, char32_t segoeCodePoint, int pixelSize);
};
