/*
 * The whole text is kept apart from the shown one, and the cut is worked out again from it
 * whenever the text, the size or the font changes.
 */
#include "ElidingLabel.h"

#include <QEvent>

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SetFullText(text);
}

void ElidingLabel::SetFullText(const QString& text)
{
    m_fullText = text;
    // Assistive tools get the whole text, even while the label shows a cut one.
    setAccessibleName(text);
    Elide();
}

QSize ElidingLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Elide();
}

void ElidingLabel::Elide()
{
    const int width = contentsRect().width();
    // With no width to measure against, the whole text is set.
    setText(width > 0 ? fontMetrics().elidedText(m_fullText, Qt::ElideRight, width) : m_fullText);
}
