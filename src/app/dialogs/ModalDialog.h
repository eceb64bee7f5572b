#pragma once

#include <QDialog>
#include <qcoro/qcorotask.h>

class QLabel;

// Shows a dialog modal without blocking the event loop.
class ModalDialog
{
public:
    // Opens the dialog inside its parent's window (see DialogOverlay) and completes with its result
    // code once it has closed. The caller keeps the dialog alive until then; a dialog destroyed while
    // open leaves the task waiting for ever, so nothing after the wait runs against freed controls.
    static QCoro::Task<int> ShowAsync(QDialog* dialog);
    // The same for a dialog that is a window of its own, window-modal over its parent's window.
    static QCoro::Task<int> ShowWindowAsync(QDialog* dialog);
    // The heading a dialog shown inside the window puts above its content, since it has no
    // title bar to show its title.
    static QLabel* MakeTitle(const QString& title);
};
