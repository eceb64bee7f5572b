/*
 * Puts one fixed set of dark colours over the application's palette and hands it to the whole
 * application or to a single widget tree. Both ways go through the same palette function, so a
 * colour changed there changes everywhere. A separate helper makes the fill of a scroll area
 * transparent, so whatever lies behind it shows.
 */
#include "DarkTheme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

QPalette DarkTheme::Palette()
{
    // Starts from the current palette, so roles not set below, such as Highlight, keep their
    // colour. Calling this again after the dark palette was installed gives the same result.
    QPalette palette = QApplication::palette();
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    // The values are ARGB: FF is full opacity and 2B, or 43 of 255, goes to red, green and blue
    // alike, which gives a dark grey.
    const QColor box = QColor::fromRgba(0xFF2B2B2B);
    // Inactive gets the same colours as Active, so a window does not change its look when it loses
    // the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Qt::black);
        palette.setColor(group, QPalette::WindowText, white);
        palette.setColor(group, QPalette::Base, box);
        palette.setColor(group, QPalette::AlternateBase, QColor::fromRgba(0xFF202020));
        palette.setColor(group, QPalette::Text, white);
        palette.setColor(group, QPalette::PlaceholderText, QColor::fromRgba(0xFF9A9A9A));
        palette.setColor(group, QPalette::Button, QColor::fromRgba(0xFF333333));
        palette.setColor(group, QPalette::ButtonText, white);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::ToolTipBase, box);
        palette.setColor(group, QPalette::ToolTipText, white);
        palette.setColor(group, QPalette::Link, QColor::fromRgba(0xFF6CB4FF));
        palette.setColor(group, QPalette::LinkVisited, QColor::fromRgba(0xFFB48CFF));
    }
    // The bevel shades of frames, lines and scroll bars, from light to dark.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Light, QColor::fromRgba(0xFF5A5A5A));
        palette.setColor(group, QPalette::Midlight, QColor::fromRgba(0xFF464646));
        palette.setColor(group, QPalette::Mid, QColor::fromRgba(0xFF262626));
        palette.setColor(group, QPalette::Dark, QColor::fromRgba(0xFF1A1A1A));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    // Disabled controls keep the dark surfaces, but their text turns grey to set them apart from
    // the white of usable ones.
    const QColor disabledText = QColor::fromRgba(0xFF6E6E6E);
    palette.setColor(QPalette::Disabled, QPalette::Window, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, box);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(0xFF262626));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

void DarkTheme::ApplyToApplication()
{
    // Fusion draws every control from the palette alone, so no desktop theme shows through.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(Palette());
}

void DarkTheme::Apply(QWidget* widget)
{
    widget->setPalette(Palette());
    // A child widget does not normally fill its own background, so without this the palette's
    // window colour might not be painted.
    widget->setAutoFillBackground(true);
}

void DarkTheme::ShowBackgroundThrough(QAbstractScrollArea* view)
{
    QPalette palette = view->palette();
    // Changes only Base, the role that item views fill with; text and selection colours stay.
    palette.setColor(QPalette::Base, Qt::transparent);
    view->setPalette(palette);
    // The viewport is a widget of its own in front of the view, so its fill has to be switched off
    // as well.
    view->viewport()->setAutoFillBackground(false);
}
