#pragma once

#include "TileCollection.h"
#include "TileEditButtons.h"

#include <QFrame>

class QLabel;
class QPushButton;
class SpinningIcon;

// One tile on a grid: its icon, title, state line and corner text over the shared tile colour,
// kept up to date from its view model's change notifications. A tap on it, or Enter or Space while
// it has the keyboard focus, is reported. In edit mode it shows its edit buttons; the add tile
// shows only its add button.
class TileView : public QFrame
{
    Q_OBJECT

public:
    explicit TileView(TileCollection::Item item, QWidget* parent = nullptr);

    const TileCollection::Item& Item() const { return m_item; }
    SpinningIcon* Icon() const { return m_icon; }

signals:
    void Tapped();
    void ButtonClicked(TileEditButtons::Button button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const QString& property);
    void PaintBackground();
    // Most tiles never enter edit mode and only one is the add tile: their buttons are made the
    // first time they are shown, so that a dashboard starts without hundreds of hidden buttons.
    QPushButton* AddButton();
    TileEditButtons* EditButtons();
    void PlaceButtons();

    TileCollection::Item m_item;
    SpinningIcon* m_icon;
    QLabel* m_title;
    QLabel* m_state;
    QLabel* m_corner;
    QPushButton* m_addButton = nullptr;
    TileEditButtons* m_editButtons = nullptr;
};
