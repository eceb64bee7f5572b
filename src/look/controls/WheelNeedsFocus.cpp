#include "WheelNeedsFocus.h"

#include <QEvent>
#include <QWidget>

namespace {
class UnfocusedWheelPasser : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        // Handled here but left unaccepted: the application then offers it to the parents.
        event->ignore();
        return true;
    }
};
}

void WheelNeedsFocus(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new UnfocusedWheelPasser(control));
}
