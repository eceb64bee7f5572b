#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QDateEdit;
class QToolButton;

// A calendar date that may be unset. The user picks a date in the edit or its calendar popup and
// unsets it with the clear button; an unset picker shows "—". `DateChanged` follows every change,
// whether the user made it or the code set it.
class DatePicker : public QWidget
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    std::optional<QDate> Date() const { return m_date; }
    // An invalid date, or one before the earliest the edit can show, unsets the picker. Ignored
    // while the user is typing a date that has not gone out yet.
    void SetDate(const std::optional<QDate>& date);

    // Reachable by their object names "Edit" and "Clear" too.
    QDateEdit* Edit() const { return m_edit; }
    QToolButton* ClearButton() const { return m_clear; }

signals:
    void DateChanged(const std::optional<QDate>& date);

private:
    void Edit_DateChanged(QDate date);
    void Choose(const std::optional<QDate>& date);
    void Show(const std::optional<QDate>& date);

    QDateEdit* m_edit;
    QToolButton* m_clear;
    std::optional<QDate> m_date;
    bool m_typed = false; // the edit shows the user's typing, not yet taken as a date
};
