#include "ModalDialog.h"

#include "DialogOverlay.h"
#include "PageWidgets.h"

#include <QLabel>

#include <qcoro/qcorosignal.h>

QCoro::Task<int> ModalDialog::ShowAsync(QDialog* dialog)
{
    if (!dialog->parentWidget())
        co_return co_await ShowWindowAsync(dialog);
    // The overlay gives the dialog back to its parent as it closes, before the wait ends.
    auto* overlay = new DialogOverlay(dialog);
    overlay->Open();
    co_return co_await qCoro(dialog, &QDialog::finished);
}

QCoro::Task<int> ModalDialog::ShowWindowAsync(QDialog* dialog)
{
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_return co_await qCoro(dialog, &QDialog::finished);
}

QLabel* ModalDialog::MakeTitle(const QString& title)
{
    QLabel* heading = PageWidgets::MakeHeading(title, 1.3);
    heading->setObjectName(QStringLiteral("TitleText"));
    return heading;
}
