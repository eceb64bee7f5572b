#include "DatePicker.h"

#include "IconFont.h"
#include "SegoeGlyphs.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
// The edit's minimum stands for "no date": it is shown as the unset text and never sent.
const QDate Unset(1752, 9, 14);
}

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QDateEdit(this))
    , m_clear(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setCalendarPopup(true);
    m_edit->setKeyboardTracking(false);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setMinimumDate(Unset);
    m_edit->setSpecialValueText(QStringLiteral("—"));
    m_clear->setObjectName(QStringLiteral("Clear"));
    IconFont::ShowOn(m_clear, SegoeGlyphs::Clear, 16);
    m_clear->setAccessibleName(tr("Clear date"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_clear);
    setFocusProxy(m_edit);
    Show(std::nullopt);
    connect(m_edit, &QDateEdit::dateChanged, this, &DatePicker::Edit_DateChanged);
    connect(m_clear, &QToolButton::clicked, this, [this] { SetDate(std::nullopt); });
}

void DatePicker::SetDate(const std::optional<QDate>& date)
{
    const std::optional<QDate> next = date && date->isValid() && *date > Unset ? date : std::nullopt;
    Show(next);
    if (next == m_date)
        return;
    m_date = next;
    emit DateChanged(m_date);
}

void DatePicker::Show(const std::optional<QDate>& date)
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setDate(date.value_or(Unset));
    m_clear->setEnabled(date.has_value());
}

void DatePicker::Edit_DateChanged(QDate date)
{
    SetDate(date == Unset ? std::nullopt : std::optional<QDate>(date));
}
