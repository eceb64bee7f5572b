#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What assistive technology reads of an option list's box: a combo box named by the list's
// header, whose value is the chosen option; pressing it opens the options. (Qt's own combo box
// reads its current option as its name on Linux.)
class OptionListAccessible : public QAccessibleWidget
{
public:
    explicit OptionListAccessible(QComboBox* box);

    // Registers the interface for the box of every option list; later calls change nothing.
    static void Install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* Box() const;
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
