#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// Holds work back until the watched widget has been painted once, so that it does not delay the
// first frame, and runs it right after that paint; from then on work runs at once.
class AfterFirstPaint : public QObject
{
public:
    explicit AfterFirstPaint(QWidget* watched);

    void Run(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunPending();

    bool m_painted = false;
    QList<std::function<void()>> m_pending;
};
