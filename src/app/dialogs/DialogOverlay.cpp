#include "DialogOverlay.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The veil over the page behind an open dialog: black at 60 %.
const QColor Dimmed = QColor::fromRgba(0x99000000);

QPushButton* DefaultButton(QDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(dialog) && button->isEnabled())
            return button;
    }
    return nullptr;
}

// Return or Enter as a dialog takes it to press its default button.
bool IsDefaultKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier);
}

}

DialogOverlay::DialogOverlay(QDialog* dialog)
    : QWidget(dialog->parentWidget()->window())
    , m_dialog(dialog)
    , m_parent(dialog->parentWidget())
    , m_flags(dialog->windowFlags())
{
    setObjectName(QStringLiteral("DialogOverlay"));
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);

    // A sub-window keeps Tab inside itself, as a dialog window does.
    m_dialog->setParent(this, Qt::SubWindow);
    // A window paints its background; inside the overlay the dialog must, or the veil shows through.
    m_dialog->setAutoFillBackground(true);
    // A window is announced by its title; inside the overlay the dialog is no window, so it
    // carries its title as its name.
    if (m_dialog->accessibleName().isEmpty())
        m_dialog->setAccessibleName(m_dialog->windowTitle());
    m_dialog->installEventFilter(this);
    connect(m_dialog, &QDialog::finished, this, &DialogOverlay::GiveBack);
    connect(m_dialog, &QObject::destroyed, this, &QObject::deleteLater);
    // The dialog goes with its parent, as it did before it came into the overlay.
    connect(m_parent, &QObject::destroyed, this, [this] { delete this; });
}

DialogOverlay::~DialogOverlay()
{
    if (m_dialog)
        m_dialog->disconnect(this);
}

void DialogOverlay::Open()
{
    m_focusBefore = parentWidget()->focusWidget();
    Fit();
    show();
    raise();
    m_dialog->open();
    // After showing: a button box names its default button as it is shown.
    m_defaultButton = DefaultButton(m_dialog);
    FocusFirstControl();
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        Fit();
    } else if (watched == m_dialog && event->type() == QEvent::LayoutRequest) {
        Fit();
    } else if (watched == m_dialog && event->type() == QEvent::Resize) {
        Centre();
    } else if (watched == m_dialog && event->type() == QEvent::KeyPress
               && IsDefaultKey(*static_cast<QKeyEvent*>(event))) {
        return PressDefaultButton();
    }
    return false;
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Dimmed);
    if (m_dialog) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(m_dialog->geometry().adjusted(-1, -1, 0, 0));
    }
}

void DialogOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void DialogOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void DialogOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void DialogOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    // What the dialog leaves of a key stops here, short of the page.
    event->accept();
}

void DialogOverlay::Fit()
{
    // Sized to its content as a dialog window is, but never past the window.
    m_dialog->resize(m_dialog->sizeHint().expandedTo(m_dialog->minimumSizeHint()).boundedTo(size()));
    Centre();
}

void DialogOverlay::Centre()
{
    m_dialog->move((width() - m_dialog->width()) / 2, (height() - m_dialog->height()) / 2);
    update();
}

void DialogOverlay::FocusFirstControl()
{
    // A control the dialog chose as it was shown keeps the focus.
    if (m_dialog->isAncestorOf(m_dialog->focusWidget()))
        return;
    for (QWidget* widget = m_dialog->nextInFocusChain(); widget != m_dialog; widget = widget->nextInFocusChain()) {
        if (m_dialog->isAncestorOf(widget) && widget->isVisibleTo(m_dialog) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus)) {
            // As a dialog window does: Return or Space would press a first control that is a
            // button, so the default button (a confirmation's Cancel) takes the focus instead.
            QPushButton* defaultButton = qobject_cast<QPushButton*>(widget) ? m_defaultButton.data() : nullptr;
            (defaultButton ? defaultButton : widget)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    m_dialog->setFocus(Qt::OtherFocusReason);
}

bool DialogOverlay::PressDefaultButton()
{
    // A dialog window gives the default back to its default button once the focus leaves the
    // other buttons. Inside the window the dialog is no window, so Qt never gives it back and a
    // default button that once had the focus stays without it. A key that reaches the dialog
    // here was taken by no focused button: the default button takes it.
    if (!m_defaultButton || !m_defaultButton->isVisibleTo(m_dialog))
        return false;
    if (m_defaultButton->isEnabled())
        m_defaultButton->click();
    return true;
}

void DialogOverlay::GiveBack()
{
    m_dialog->removeEventFilter(this);
    hide();
    m_dialog->setParent(m_parent, m_flags);
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    deleteLater();
}
