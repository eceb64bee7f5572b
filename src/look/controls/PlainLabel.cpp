#include "PlainLabel.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {
// The width a wrapping label asks for when it is free to choose, in average characters.
constexpr int PreferredCharacters = 40;
// The widths a label is asked about while its panel is laid out: the one it prefers, the one it
// gets, and the few more the panel tries while it settles.
constexpr std::size_t KeptWidths = 8;

// Where the word from `start` ends, given the end of its line laid out by words with no room: the
// line then holds just that word and the blanks after it, or the blanks a line starts with.
int WordEnd(const QString& text, int start, int lineEnd)
{
    int end = lineEnd;
    while (end > start && text.at(end - 1).isSpace() && text.at(end - 1).decompositionTag() != QChar::NoBreak)
        --end;
    return end > start ? end : lineEnd;
}
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
}

void PlainLabel::FollowText() const
{
    if (text() == m_laidOutText && font() == m_laidOutFont && alignment() == m_laidOutAlignment)
        return;
    m_laidOutText = text();
    m_laidOutFont = font();
    m_laidOutAlignment = alignment();
    // Line feeds in a value start new lines.
    m_shownText = QString(m_laidOutText).replace(u'\n', QChar::LineSeparator);
    m_lines = {};
    m_sizes.clear();
}

QSizeF PlainLabel::TextSize(qreal width) const
{
    FollowText();
    const auto known = std::find_if(m_sizes.begin(), m_sizes.end(), [width](const auto& size) { return size.first == width; });
    if (known != m_sizes.end())
        return known->second;
    const QSizeF size = LaidOut(width).Size;
    if (m_sizes.size() == KeptWidths)
        m_sizes.erase(m_sizes.begin());
    m_sizes.emplace_back(width, size);
    return size;
}

const PlainLabel::Lines& PlainLabel::LaidOut(qreal width) const
{
    FollowText();
    if (!m_lines.Layout || m_lines.Width != width)
        m_lines = LayOut(width);
    return m_lines;
}

PlainLabel::Lines PlainLabel::LayOut(qreal width) const
{
    Lines lines{width, {}, std::make_unique<QTextLayout>(m_shownText, font())};
    QTextLayout& layout = *lines.Layout;
    QTextOption byWords(alignment() & Qt::AlignHorizontal_Mask);
    byWords.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextOption anywhere = byWords;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    QTextOption wordsOnly = byWords;
    wordsOnly.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(byWords);
    // Qt finds that a line's first word is wider than the line only after measuring all the rest
    // of the word, and then lays the line out again breaking anywhere: a word of many lines costs
    // the square of its length. So a line whose first word has more characters than the line
    // likely holds is broken anywhere at once, and laid out again at word boundaries when that
    // word ends on the line after all; either way the line breaks where Qt would break it. A word
    // ends where the layout itself may break a line, which a QTextBoundaryFinder does not tell: it
    // breaks Hangul without blanks at every syllable, the layout only at blanks. Laid out by words
    // with no room, a line holds just its first word, in the time that word takes however long,
    // and that end holds for every line the word spans.
    const int likelyFit = int(width / std::max(qreal(1), QFontMetricsF(font()).averageCharWidth())) + 1;
    int wordEnd = 0;
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const int start = line.textStart();
        if (start >= wordEnd) {
            layout.setTextOption(wordsOnly);
            line.setLineWidth(0);
            wordEnd = WordEnd(m_shownText, start, start + line.textLength());
        }
        const bool longWord = wordEnd - start > likelyFit;
        layout.setTextOption(longWord ? anywhere : byWords);
        line.setLineWidth(width);
        if (longWord && start + line.textLength() >= wordEnd) {
            layout.setTextOption(byWords);
            line.setLineWidth(width);
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    layout.setTextOption(byWords);
    lines.Size = {widest, std::max(height, qreal(fontMetrics().height()))};
    return lines;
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
    const qreal longest = TextSize(fontMetrics().averageCharWidth() * PreferredCharacters).width();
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
    const QSize padding = Padding();
    return int(std::ceil(TextSize(std::max(1, width - padding.width())).height())) + padding.height();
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
    const Lines& lines = LaidOut(room.width());
    qreal top = room.top();
    if (alignment() & Qt::AlignBottom)
        top = room.bottom() + 1 - lines.Size.height();
    else if (alignment() & Qt::AlignVCenter)
        top = room.top() + (room.height() - lines.Size.height()) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    lines.Layout->draw(&painter, QPointF(room.left(), top));
}
