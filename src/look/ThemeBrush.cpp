#include "ThemeBrush.h"

ThemeBrush::ThemeBrush(const QColor& color, QObject* parent)
    : QObject(parent)
    , color_(color)
{
}

QColor ThemeBrush::Color() const
{
    return color_;
}

void ThemeBrush::SetColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    emit Changed();
}
