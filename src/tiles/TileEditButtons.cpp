/*
 * Builds a row of three small icon buttons and joins their clicks into one signal that carries the
 * button's identity.
 */
#include "TileEditButtons.h"

#include "IconFont.h"
#include "MdiIconMap.h"

#include <QHBoxLayout>
#include <QToolButton>

TileEditButtons::TileEditButtons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TileEditButtons"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(AddButton(QStringLiteral("TileResizeButton"), QStringLiteral("resize"), tr("Resize tile"), Button::Resize));
    layout->addWidget(AddButton(QStringLiteral("TileEditButton"), QStringLiteral("pencil"), tr("Edit tile"), Button::Edit));
    layout->addWidget(AddButton(QStringLiteral("TileDeleteButton"), QStringLiteral("delete"), tr("Delete tile"), Button::Delete));
}

// The button is created without a parent; the caller's addWidget hands it to this widget, which
// then owns it.
QToolButton* TileEditButtons::AddButton(const QString& name, const QString& iconName, const QString& accessibleName,
                                        Button button)
{
    auto* tool = new QToolButton;
    tool->setObjectName(name);
    // An icon name without a glyph leaves the face blank, but the button still works.
    tool->setText(MdiIconMap::Shared().GetGlyph(iconName).value_or(QString()));
    QFont font(IconFont::Family());
    font.setPixelSize(14);
    tool->setFont(font);
    tool->setFixedSize(20, 20);
    // The text is an icon font glyph, so the readable name has to come from here.
    tool->setAccessibleName(accessibleName);
    tool->setToolTip(accessibleName);
    tool->setStyleSheet(QStringLiteral("QToolButton { color: white; background: #B0000000; border: 0; border-radius: 3px; }"));
    connect(tool, &QToolButton::clicked, this, [this, button] { emit Clicked(button); });
    return tool;
}
