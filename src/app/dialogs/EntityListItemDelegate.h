#pragma once

#include <QStyledItemDelegate>

// An entry of the entity picker's list: the name line (white, 15 px) over the id line (grey,
// 11 px), each on one line cut with "…" when too long, inside padding of 12 across and 6 down.
class EntityListItemDelegate : public QStyledItemDelegate
{
public:
    // The id line's text; the name line is the item's display text.
    static constexpr int EntityIdRole = Qt::UserRole;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
