#pragma once

#include <QWidget>

class QToolButton;

// The row of buttons a tile shows in edit mode: resize, edit and delete.
class TileEditButtons : public QWidget
{
    Q_OBJECT

public:
    enum class Button { Add, Resize, Edit, Delete };

    explicit TileEditButtons(QWidget* parent = nullptr);

signals:
    void Clicked(TileEditButtons::Button button);

private:
    QToolButton* AddButton(const QString& name, const QString& iconName, const QString& accessibleName, Button button);
};
