#pragma once

#include <QString>
#include <utility>

// One entry of an icon picker: the name shown under the icon, and the glyph that draws it.
struct IconItem
{
    IconItem(QString name, QString glyph)
        : Name(std::move(name))
        , Glyph(std::move(glyph))
    {
    }

    QString Name;
    QString Glyph;

    bool operator==(const IconItem&) const = default;
};
