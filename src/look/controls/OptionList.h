#pragma once

#include <QWidget>
#include <optional>

class PlainLabel;
class QComboBox;

// A header above a list of options of which one or none is selected. Unlike a bare QComboBox,
// filling the list selects nothing by itself. `SelectionChanged` follows every change of the
// selection, whether the user picked an option or the code set it. The header is the box's buddy,
// so assistive technology reads the box by the header as well as by its chosen option.
class OptionList : public QWidget
{
    Q_OBJECT

public:
    explicit OptionList(const QString& header = QString(), QWidget* parent = nullptr);

    QString Header() const;
    void SetHeader(const QString& header);

    // Replaces the options; the selection becomes none.
    void SetItems(const QStringList& items);
    QStringList Items() const;

    int SelectedIndex() const;
    // Any index outside the options selects none.
    void SetSelectedIndex(int index);
    std::optional<QString> SelectedItem() const;

    // The list the user opens; also reachable by its object name "Box".
    QComboBox* Box() const { return m_box; }

signals:
    void SelectionChanged();

private:
    PlainLabel* m_header;
    QComboBox* m_box;
};
