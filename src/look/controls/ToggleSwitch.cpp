/*
 * Paints an on/off switch by hand over QAbstractButton, which supplies the clicks, the keyboard
 * handling and the checked state. The header lives in the button's text and is repeated as the
 * accessible name, so both must change together. The track constants feed the size hint as well as
 * the painting, which keeps the two in step.
 */
#include "ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int TrackWidth = 40;
constexpr int TrackHeight = 20;
constexpr int KnobInset = 4;
constexpr int HeaderGap = 12;
}

ToggleSwitch::ToggleSwitch(const QString& header, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setText(header);
    setAccessibleName(header);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ToggleSwitch::SetHeader(const QString& header)
{
    setText(header);
    setAccessibleName(header);
    updateGeometry();
}

QSize ToggleSwitch::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : HeaderGap + metrics.horizontalAdvance(text());
    // The 4 extra pixels leave two above and two below the track, where the focus ring goes.
    return QSize(TrackWidth + textWidth, qMax(TrackHeight, metrics.height()) + 4);
}

QRect ToggleSwitch::TrackRect() const
{
    return QRect(0, (height() - TrackHeight) / 2, TrackWidth, TrackHeight);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect track = TrackRect();
    const qreal radius = track.height() / 2.0;
    const QColor foreground = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              QPalette::WindowText);

    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
    } else {
        painter.setPen(QPen(foreground, 1.5));
        painter.setBrush(Qt::NoBrush);
    }
    // Moving in by half of the 1.5 pen width keeps the outline inside the track.
    painter.drawRoundedRect(QRectF(track).adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);

    const int knob = track.height() - 2 * KnobInset;
    // QRect::right() is the last pixel inside, hence the + 1. With a 40 by 20 track the knob is 20
    // - 8 = 12 wide and starts at 4 when off and at 39 - 4 - 12 + 1 = 24 when on, 4 pixels from
    // either end.
    const int knobX = isChecked() ? track.right() - KnobInset - knob + 1 : track.left() + KnobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? palette().color(QPalette::HighlightedText) : foreground);
    painter.drawEllipse(QRect(knobX, track.top() + KnobInset, knob, knob));

    if (!text().isEmpty()) {
        painter.setPen(foreground);
        const QRect textRect(track.right() + 1 + HeaderGap, 0, width() - track.width() - HeaderGap, height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(track).adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
}
