/*
 * Holds a colour and stores a new one before emitting Changed, so slots read the new colour.
 */
#include "ThemeBrush.h"

ThemeBrush::ThemeBrush(const QColor& color, QObject* parent)
    : QObject(parent)
    , m_color(color)
{
}

QColor ThemeBrush::Color() const
{
    return m_color;
}

void ThemeBrush::SetColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit Changed();
}
