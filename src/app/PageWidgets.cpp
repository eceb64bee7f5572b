/*
 * Builds preconfigured Qt widgets without a parent; the layout or scroll area that takes them in
 * becomes their owner.
 */
#include "PageWidgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>

QLabel* PageWidgets::MakeStatusLine(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* PageWidgets::MakeHeading(const QString& text, double scale)
{
    auto* heading = new QLabel(text);
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setBold(true);
    // Relative to the label's default font: 10 points at a scale of 1.2 become 12.
    font.setPointSizeF(font.pointSizeF() * scale);
    heading->setFont(font);
    return heading;
}

QProgressBar* PageWidgets::MakeProgressRing(const QString& name)
{
    auto* ring = new QProgressBar;
    ring->setObjectName(name);
    // Equal minimum and maximum make Qt show a moving busy bar instead of a percentage.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setMaximumHeight(6);
    ring->setVisible(false);
    return ring;
}

void PageWidgets::ScrollOver(QScrollArea* view, const QString& name, QWidget* content)
{
    view->setObjectName(name);
    view->setWidgetResizable(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content here.
    view->setWidget(content);
}
