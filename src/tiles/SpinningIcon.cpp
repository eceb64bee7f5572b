/*
 * Paints the label's text turned by a stored angle: setting the angle schedules a repaint, and
 * painting falls back to the plain label at angle 0.
 */
#include "SpinningIcon.h"

#include <QPainter>

SpinningIcon::SpinningIcon(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void SpinningIcon::SetAngle(double degrees)
{
    m_angle = degrees;
    update();
}

void SpinningIcon::paintEvent(QPaintEvent* event)
{
    if (m_angle == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRectF area = contentsRect();
    // Painter rotation turns about the origin, so the centre becomes the origin for it.
    painter.translate(area.center());
    painter.rotate(m_angle);
    painter.translate(-area.center());
    painter.drawText(area, int(alignment()), text());
}
