#pragma once

#include <QDialog>
#include <qcoro/qcorotask.h>

// Shows a dialog window-modal without blocking the event loop.
class ModalDialog
{
public:
    // Opens the dialog and completes with its result code once it has closed. The caller keeps
    // the dialog alive until then; a dialog destroyed while open leaves the task waiting for ever,
    // so nothing after the wait runs against freed controls.
    static QCoro::Task<int> ShowAsync(QDialog* dialog);
};
