#include "TileView.h"

#include "AppTheme.h"
#include "IconFont.h"
#include "IconSpin.h"
#include "SpinningIcon.h"
#include "ThemeBrush.h"
#include "TileViewModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel* MakeText(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}

TileView::TileView(TileCollection::Item item, QWidget* parent)
    : QFrame(parent)
    , item_(std::move(item))
    , icon_(new SpinningIcon(this))
    , title_(MakeText(QStringLiteral("TileTitle"), this))
    , state_(MakeText(QStringLiteral("TileState"), this))
    , corner_(MakeText(QStringLiteral("TileCorner"), this))
{
    setObjectName(QStringLiteral("Tile"));
    setAutoFillBackground(true);
    icon_->setObjectName(QStringLiteral("TileIcon"));
    icon_->setFont(QFont(IconFont::Family()));
    title_->setWordWrap(true);
    corner_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(corner_, 0, 1);
    layout->addWidget(title_, 1, 0, 1, 2);
    layout->addWidget(state_, 2, 0, 1, 2);
    layout->setRowStretch(0, 1);

    PaintBackground();
    connect(AppTheme::TileBrush(), &ThemeBrush::Changed, this, &TileView::PaintBackground);
    connect(item_.get(), &TileViewModel::PropertyChanged, this, &TileView::Show);
    Show(QString());
}

void TileView::PaintBackground()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AppTheme::TileBrush()->Color());
    setPalette(colours);
}

void TileView::Show(const QString&)
{
    const TileViewModel& tile = *item_;
    auto* layout = static_cast<QGridLayout*>(this->layout());
    const bool small = tile.TextVisibility() == Visibility::Collapsed;

    layout->removeWidget(icon_);
    if (small)
        layout->addWidget(icon_, 0, 0, 3, 2, Qt::AlignCenter);
    else
        layout->addWidget(icon_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    QFont font = icon_->font();
    font.setPixelSize(small ? 28 : 36);
    icon_->setFont(font);
    icon_->setText(tile.Glyph().value_or(QString()));
    QPalette colours = icon_->palette();
    colours.setBrush(QPalette::WindowText, tile.IconBrush());
    icon_->setPalette(colours);
    IconSpin::OnIsSpinningChanged(icon_, tile.IconSpinning());

    title_->setText(tile.Title());
    state_->setText(tile.StateText());
    corner_->setText(tile.CornerText().value_or(QString()));
    title_->setVisible(!small);
    state_->setVisible(!small);
    corner_->setVisible(tile.CornerVisibility() == Visibility::Visible);
    setAccessibleName(tile.Title());
}

void TileView::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Tapped();
}
