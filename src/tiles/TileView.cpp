/*
 * Draws one tile from its view model and reports mouse, keyboard and button input as signals. The
 * constructor builds the labels and the grid once; Show then re-reads the whole view model on each
 * PropertyChanged, whatever the name, so no property needs a handler of its own. The add and edit
 * buttons are made on first use, lie outside the layout and are placed by PlaceButtons, both when
 * made and when the tile is resized. The background follows the shared theme brush through a
 * separate connection.
 */
#include "TileView.h"

#include "AppTheme.h"
#include "IconFont.h"
#include "IconSpin.h"
#include "SpinningIcon.h"
#include "TileAccessible.h"
#include "ThemeBrush.h"
#include "TileViewModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

QLabel* MakeText(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Keeps a name such as "<b>Lamp</b>" literal instead of having it rendered as markup.
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}

TileView::TileView(TileCollection::Item item, QWidget* parent)
    : QFrame(parent)
    , m_item(std::move(item))
    , m_icon(new SpinningIcon(this))
    , m_title(MakeText(QStringLiteral("TileTitle"), this))
    , m_state(MakeText(QStringLiteral("TileState"), this))
    , m_corner(MakeText(QStringLiteral("TileCorner"), this))
{
    setObjectName(QStringLiteral("Tile"));
    // Without this a child widget leaves its background unpainted, and the colour set in
    // PaintBackground would not show.
    setAutoFillBackground(true);
    // Tiles are the app's main controls: reachable by Tab and read as buttons.
    setFocusPolicy(Qt::StrongFocus);
    TileAccessible::Install();
    m_icon->setObjectName(QStringLiteral("TileIcon"));
    m_icon->setFont(QFont(IconFont::Family()));
    m_title->setWordWrap(true);
    m_corner->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_corner, 0, 1);
    layout->addWidget(m_title, 1, 0, 1, 2);
    layout->addWidget(m_state, 2, 0, 1, 2);
    // Row 0 takes the spare height, which pushes title and state to the bottom edge. The icon is
    // added in Show, because its cell depends on the size.
    layout->setRowStretch(0, 1);

    PaintBackground();
    connect(AppTheme::TileBrush(), &ThemeBrush::Changed, this, &TileView::PaintBackground);
    connect(m_item.get(), &TileViewModel::PropertyChanged, this, &TileView::Show);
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
    const TileViewModel& tile = *m_item;
    auto* layout = static_cast<QGridLayout*>(this->layout());
    const bool small = tile.TextVisibility() == Visibility::Collapsed;

    // Takes the icon out of its old cell before adding it again; it stays a child of the tile. A
    // small tile centres it over all three rows and both columns, other sizes put it top left.
    layout->removeWidget(m_icon);
    if (small)
        layout->addWidget(m_icon, 0, 0, 3, 2, Qt::AlignCenter);
    else
        layout->addWidget(m_icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    QFont font = m_icon->font();
    font.setPixelSize(small ? 28 : 36);
    m_icon->setFont(font);
    m_icon->setText(tile.Glyph().value_or(QString()));
    QPalette colours = m_icon->palette();
    colours.setBrush(QPalette::WindowText, tile.IconBrush());
    m_icon->setPalette(colours);
    IconSpin::OnIsSpinningChanged(m_icon, tile.IconSpinning());

    m_title->setText(tile.Title());
    m_state->setText(tile.StateText());
    m_corner->setText(tile.CornerText().value_or(QString()));
    // Set for small tiles too, whose hidden labels leave a screen reader nothing else to read.
    setAccessibleName(tile.Title());
    setAccessibleDescription(tile.StateText());

    const bool content = tile.ContentVisibility() == Visibility::Visible;
    m_icon->setVisible(content);
    m_title->setVisible(content && !small);
    m_state->setVisible(content && !small);
    const bool editButtons = tile.EditOverlayVisibility() == Visibility::Visible;
    // The edit buttons take the corner's place.
    m_corner->setVisible(content && !editButtons && tile.CornerVisibility() == Visibility::Visible);
    const bool addTile = tile.AddTileVisibility() == Visibility::Visible;
    if (addTile) {
        QPushButton* add = AddButton();
        const DrawnGlyph glyph = IconFont::ForGlyph(tile.Glyph());
        QFont addFont = glyph.Font;
        addFont.setPixelSize(32);
        add->setFont(addFont);
        add->setText(glyph.Text);
        add->show();
        add->raise();
    } else if (m_addButton) {
        // Tests the pointer rather than calling AddButton(), which would create a button just to
        // hide it.
        m_addButton->hide();
    }
    if (editButtons) {
        EditButtons()->show();
        m_editButtons->raise();
    } else if (m_editButtons) {
        m_editButtons->hide();
    }
}

// Both lie over the tile's content, outside its layout.
QPushButton* TileView::AddButton()
{
    if (!m_addButton) {
        m_addButton = new QPushButton(this);
        m_addButton->setObjectName(QStringLiteral("AddTileButton"));
        m_addButton->setAccessibleName(tr("Add tile"));
        m_addButton->setFlat(true);
        m_addButton->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 0; background: transparent; }"));
        connect(m_addButton, &QPushButton::clicked, this, [this] { emit ButtonClicked(TileEditButtons::Button::Add); });
        PlaceButtons();
    }
    return m_addButton;
}

TileEditButtons* TileView::EditButtons()
{
    if (!m_editButtons) {
        m_editButtons = new TileEditButtons(this);
        connect(m_editButtons, &TileEditButtons::Clicked, this, &TileView::ButtonClicked);
        PlaceButtons();
    }
    return m_editButtons;
}

// The add button fills the tile; the edit buttons keep their preferred size, 2 pixels from the top
// and right edges. In a tile 200 wide, buttons 60 wide start at x = 138.
void TileView::PlaceButtons()
{
    if (m_addButton)
        m_addButton->setGeometry(rect());
    if (m_editButtons) {
        const QSize buttons = m_editButtons->sizeHint();
        m_editButtons->setGeometry(width() - buttons.width() - 2, 2, buttons.width(), buttons.height());
    }
}

void TileView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceButtons();
}

void TileView::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A press that is dragged off the tile before the release is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Tapped();
}

void TileView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Auto-repeat is left out so that holding the key down taps once.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()) {
        emit Tapped();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TileView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame: white, as the tile's texts are.
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 2));
    // A 2 pixel pen paints 1 pixel to either side of its line, so the inset of 1 keeps the whole
    // frame inside the tile.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
