/*
 * Wraps a combo box and its header label, keeping no copy of the options or the selection: the
 * getters read the child widgets. Selection changes reach listeners through the box's own index
 * signal, except during a refill, which silences the box and reports the net change itself.
 */
#include "OptionList.h"

#include "PlainLabel.h"
#include "WheelNeedsFocus.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

OptionList::OptionList(const QString& header, QWidget* parent)
    : QWidget(parent)
    , m_header(new PlainLabel(header, this))
    , m_box(new QComboBox(this))
{
    m_header->setObjectName(QStringLiteral("Header"));
    m_box->setObjectName(QStringLiteral("Box"));
    WheelNeedsFocus(m_box);
    // The width hint then doesn't depend on the longest option.
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Read as Qt reads a combo box on Linux: named by its chosen option, labelled by the header
    // (without a choice, named by the header).
    m_header->setBuddy(m_box);
    m_header->setVisible(!header.isEmpty());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_box);
    setFocusProxy(m_box);
    connect(m_box, &QComboBox::currentIndexChanged, this, &OptionList::SelectionChanged);
}

QString OptionList::Header() const
{
    return m_header->text();
}

void OptionList::SetHeader(const QString& header)
{
    m_header->setText(header);
    m_header->setVisible(!header.isEmpty());
}

void OptionList::SetItems(const QStringList& items)
{
    const bool hadSelection = m_box->currentIndex() >= 0;
    {
        // Adding to an empty combo box makes Qt select its first option; unblocked, listeners
        // would hear of that passing selection.
        const QSignalBlocker blocker(m_box);
        m_box->clear();
        m_box->addItems(items);
        m_box->setCurrentIndex(-1);
    }
    // The selection always ends as none, so it has changed only if there was one before.
    if (hadSelection)
        emit SelectionChanged();
}

QStringList OptionList::Items() const
{
    QStringList items;
    for (int i = 0; i < m_box->count(); ++i)
        items.append(m_box->itemText(i));
    return items;
}

int OptionList::SelectedIndex() const
{
    return m_box->currentIndex();
}

void OptionList::SetSelectedIndex(int index)
{
    // With three options, 3 and -2 both become -1.
    m_box->setCurrentIndex(index >= 0 && index < m_box->count() ? index : -1);
}

std::optional<QString> OptionList::SelectedItem() const
{
    // Tells no selection apart from a chosen option whose text is empty.
    if (m_box->currentIndex() < 0)
        return std::nullopt;
    return m_box->currentText();
}
