#pragma once

#include "IconItem.h"

#include <QListWidget>

class MdiIconMap;

// The grid of an icon picker: cells of 84 × 84 with the icon above its name, no selection, and
// a click on a cell reported with the icon it shows. Glyphs are drawn through IconFont, so a
// stored Segoe glyph and a Material Design Icons glyph both show their icon.
class IconGrid : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int GlyphRole = Qt::UserRole;

    explicit IconGrid(MdiIconMap& icons, QWidget* parent = nullptr);

    void Add(const IconItem& icon);
    static IconItem IconOf(const QListWidgetItem* item);

signals:
    void IconClicked(const IconItem& icon);
};
