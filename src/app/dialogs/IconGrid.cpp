/*
 * Lists icons in a wrapping grid and paints each cell by hand. An item carries the name as display
 * text and the glyph under its own role; the delegate reads both to paint, and a click turns them
 * back into an icon for the signal. The cell constants feed both the size hint and the grid step,
 * so the cells and their spacing stay in line.
 */
#include "IconGrid.h"

#include "DarkTheme.h"
#include "IconFont.h"
#include "MdiIconMap.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace {

constexpr int CellSize = 84;
constexpr int CellMargin = 2;
constexpr int NameLines = 2;

// One cell: the glyph in white, 28 px, with 8 px above and 4 below; the name in grey, 10 px,
// centred, wrapped onto at most two lines, the second cut with "…" when the name is longer.
class IconCellDelegate : public QStyledItemDelegate
{
public:
    // The map is kept by reference, so it has to outlive the grid that owns this delegate.
    IconCellDelegate(MdiIconMap& icons, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_icons(icons)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // 84 px plus 2 px on both sides makes a step of 88, which leaves 4 px between neighbouring
        // cells.
        return {CellSize + 2 * CellMargin, CellSize + 2 * CellMargin};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect.adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
        painter->save();
        // A wide glyph or a second name line that runs past the cell is cut here and doesn't paint
        // over the neighbours.
        painter->setClipRect(cell);
        // An alpha of 0x33 out of 0xFF lays white at 20 % over the background.
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(cell, QColor::fromRgba(0x33FFFFFF));

        const DrawnGlyph drawn = IconFont::ForGlyph(index.data(IconGrid::GlyphRole).toString(), m_icons);
        // The font comes with the glyph's text, so the size is set on that font and not on the
        // view's.
        QFont glyphFont = drawn.Font;
        glyphFont.setPixelSize(28);
        const QFontMetrics glyphMetrics(glyphFont);
        const QRect glyphRect(cell.left(), cell.top() + 8, cell.width(), glyphMetrics.height());
        painter->setFont(glyphFont);
        painter->setPen(Qt::white);
        painter->drawText(glyphRect, Qt::AlignHCenter | Qt::AlignTop, drawn.Text);

        QFont nameFont = option.font;
        nameFont.setPixelSize(10);
        painter->setFont(nameFont);
        painter->setPen(QColor::fromRgba(0xFF808080));
        const QFontMetrics nameMetrics(nameFont);
        const QStringList lines = NameLinesOf(index.data(Qt::DisplayRole).toString(), nameFont, cell.width());
        int top = glyphRect.bottom() + 1 + 4;
        for (const QString& line : lines) {
            painter->drawText(QRect(cell.left(), top, cell.width(), nameMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, line);
            top += nameMetrics.height();
        }
        painter->restore();
    }

private:
    // Breaks the name as the text layout would, but takes just the first line as broken. The
    // second line gets the whole rest of the name and is then cut: if the first break falls after
    // character 12, it is name.mid(12) fitted to the width. A name that fits on one line gives one
    // entry.
    static QStringList NameLinesOf(const QString& name, const QFont& font, int width)
    {
        QTextLayout layout(name, font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line has no extent until its width is set, so this comes before its start and
            // length are read.
            line.setLineWidth(width);
            if (lines.size() == NameLines - 1) {
                lines.append(QFontMetrics(font).elidedText(name.mid(line.textStart()), Qt::ElideRight, width));
                break;
            }
            // A space left at the break would push the centred line off the middle.
            lines.append(name.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines;
    }

    MdiIconMap& m_icons;
};

}

IconGrid::IconGrid(MdiIconMap& icons, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("IconGrid"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setGridSize({CellSize + 2 * CellMargin, CellSize + 2 * CellMargin});
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    DarkTheme::ShowBackgroundThrough(this);
    // The view doesn't take ownership of a delegate; the parent given here frees it.
    setItemDelegate(new IconCellDelegate(icons, this));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit IconClicked(IconOf(item)); });
}

void IconGrid::Add(const IconItem& icon)
{
    // Given the list as its parent, the item appends itself and belongs to the list, so clear()
    // deletes it.
    auto* item = new QListWidgetItem(icon.Name, this);
    item->setData(GlyphRole, icon.Glyph);
}

IconItem IconGrid::IconOf(const QListWidgetItem* item)
{
    // The reverse of Add(): it reads back the same two roles that were written there.
    return {item->data(Qt::DisplayRole).toString(), item->data(GlyphRole).toString()};
}
