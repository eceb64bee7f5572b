#pragma once

#include <QTime>
#include <QWidget>

class QTimeEdit;

// A time of day on a 24-hour clock ("HH:mm"), midnight until the code or the user sets another.
// `TimeChanged` follows every change, whether the user made it or the code set it, and the user's
// first choice, even of the time the picker already holds.
class TimePicker : public QWidget
{
    Q_OBJECT

public:
    explicit TimePicker(QWidget* parent = nullptr);

    QTime Time() const { return m_time; }
    // An invalid time is ignored, and so is any while the user is typing a time that has not
    // gone out yet.
    void SetTime(QTime time);

    // Reachable by its object name "Edit" too.
    QTimeEdit* Edit() const { return m_edit; }

signals:
    void TimeChanged(QTime time);

private:
    void Choose(QTime time);
    void Apply(QTime time);

    QTimeEdit* m_edit;
    QTime m_time{0, 0};
    bool m_chosen = false; // the user has chosen a time
    bool m_typed = false;  // the user has typed since the edit last finished
};
