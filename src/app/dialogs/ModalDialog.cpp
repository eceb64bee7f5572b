#include "ModalDialog.h"

#include <qcoro/qcorosignal.h>

QCoro::Task<int> ModalDialog::ShowAsync(QDialog* dialog)
{
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_return co_await qCoro(dialog, &QDialog::finished);
}
