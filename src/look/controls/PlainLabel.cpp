#include "PlainLabel.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <cmath>

namespace {
// The width a wrapping label asks for when it is free to choose, in average characters.
constexpr int PreferredCharacters = 40;
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
}

QSizeF PlainLabel::LayOut(QTextLayout& layout, qreal width) const
{
    // Line feeds in a value start new lines.
    layout.setText(QString(text()).replace(u'\n', QChar::LineSeparator));
    layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, std::max(height, qreal(fontMetrics().height()))};
}

QSize PlainLabel::Padding() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + 2 * margin(), margins.top() + margins.bottom() + 2 * margin()};
}

QSize PlainLabel::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    // Free to choose, the label asks for its text on one line of at most some forty characters.
    // Once laid out it asks for the height its lines take at the width it was given: a layout
    // that adds up hints, as one aligned to the top does, then cuts none of the text off.
    QTextLayout layout;
    const qreal longest = LayOut(layout, fontMetrics().averageCharWidth() * PreferredCharacters).width();
    const int preferred = int(std::ceil(longest)) + Padding().width();
    return {preferred, heightForWidth(testAttribute(Qt::WA_Resized) ? width() : preferred)};
}

QSize PlainLabel::minimumSizeHint() const
{
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    // One character a line at the narrowest; the height follows the width it is given.
    return QSize(fontMetrics().maxWidth(), fontMetrics().height()) + Padding();
}

bool PlainLabel::hasHeightForWidth() const
{
    return wordWrap() || QLabel::hasHeightForWidth();
}

int PlainLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    QTextLayout layout;
    const QSize padding = Padding();
    return int(std::ceil(LayOut(layout, std::max(1, width - padding.width())).height())) + padding.height();
}

void PlainLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // A new width changes the height the lines need.
    if (wordWrap() && event->size().width() != event->oldSize().width())
        updateGeometry();
}

void PlainLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout layout;
    const QSizeF text = LayOut(layout, room.width());
    qreal top = room.top();
    if (alignment() & Qt::AlignBottom)
        top = room.bottom() + 1 - text.height();
    else if (alignment() & Qt::AlignVCenter)
        top = room.top() + (room.height() - text.height()) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(room.left(), top));
}
