/*
 * Draws a list entry in two passes: the style paints the row's background with the text taken out,
 * then the two text lines are painted over it. The row height and the painted rectangles come from
 * the same fonts and padding, so both must change together.
 */
#include "EntityListItemDelegate.h"

#include <QPainter>

namespace {

constexpr int PaddingX = 12;
constexpr int PaddingY = 6;
constexpr int StackMarginY = 2;
const QColor IdColor = QColor::fromRgba(0xFFB0B0B0);

QFont SizedFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

QFont NameFont(const QFont& base)
{
    return SizedFont(base, 15);
}

QFont IdFont(const QFont& base)
{
    return SizedFont(base, 11);
}

}

QSize EntityListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int height = QFontMetrics(NameFont(option.font)).height() + QFontMetrics(IdFont(option.font)).height();
    // With lines of 20 and 15 px the row is 2 * (6 + 2) + 35 = 51 px high. The width is left at 0,
    // as painting cuts both lines to the row's width.
    return {0, 2 * (PaddingY + StackMarginY) + height};
}

void EntityListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption() has filled in the item's text; left there, the style would draw the name a
    // second time.
    background.text.clear();
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const QRect content = option.rect.adjusted(PaddingX, PaddingY + StackMarginY, -PaddingX, -(PaddingY + StackMarginY));
    const QFont nameFont = NameFont(option.font);
    const QFont idFont = IdFont(option.font);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics idMetrics(idFont);

    painter->save();
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    const QRect nameRect(content.left(), content.top(), content.width(), nameMetrics.height());
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, content.width()));
    painter->setFont(idFont);
    painter->setPen(IdColor);
    // QRect's bottom() is the last row inside it, so + 1 starts the id right below the name.
    const QRect idRect(content.left(), nameRect.bottom() + 1, content.width(), idMetrics.height());
    painter->drawText(idRect, Qt::AlignLeft | Qt::AlignVCenter,
                      idMetrics.elidedText(index.data(EntityIdRole).toString(), Qt::ElideRight, content.width()));
    painter->restore();
}
