#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Keeps what is sized from a window in step with it: calls `fit` with the window now and again
// after every resize of it (a tablet turned, a window dragged larger), for as long as `owner` lives.
// Without a window, `fit` is called once with none.
class WindowSizeFollower : public QObject
{
    Q_OBJECT

public:
    using Fit = std::function<void(QWidget* window)>;

    static void Follow(QWidget* window, QObject* owner, Fit fit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowSizeFollower(QWidget* window, QObject* owner, Fit fit);

    QPointer<QWidget> m_window;
    Fit m_fit;
};
