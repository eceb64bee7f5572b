#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;
class QPushButton;

// Shows a dialog inside its parent's window, whatever the window manager: the dialog centred over
// the page, the page behind it dimmed and taking no clicks or keys. Tab stays inside the dialog.
// Return in the dialog presses its default button, as in a dialog window. The overlay lasts while
// the dialog is shown; on closing, the dialog goes back to its parent, hidden, and focus to where
// it was.
class DialogOverlay : public QWidget
{
    Q_OBJECT

public:
    // Takes the dialog (which has a parent) into the overlay, over the parent's window.
    explicit DialogOverlay(QDialog* dialog);
    ~DialogOverlay() override;

    // Shows the overlay and the dialog in it, with focus on the dialog's first control, or on its
    // default button when that first control is another button.
    void Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fit();
    void Centre();
    void FocusFirstControl();
    // Presses the dialog's default button for a Return or Enter that reached the dialog; false
    // when it has none.
    bool PressDefaultButton();
    void GiveBack();

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_parent;
    Qt::WindowFlags m_flags;
    QPointer<QWidget> m_focusBefore;
    // The default button the dialog opened with.
    QPointer<QPushButton> m_defaultButton;
};
