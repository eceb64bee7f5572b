#pragma once

#include "EntityCardBase.h"

#include <QPointer>

class QLineEdit;

// An alarm panel's state, a masked entry for its code and the four commands. The code goes with
// every command while it is in the entry, is never logged, and is wiped when the card is hidden
// or dropped.
class AlarmControlPanelCard : public EntityCardBase
{
    Q_OBJECT

public:
    ~AlarmControlPanelCard() override;

    PlainLabel* StateValue = nullptr;
    QPointer<QLineEdit> CodeBox;

    // One command, with "code" when one was entered, exactly as typed.
    QCoro::Task<void> SendAsync(const QString& service) const;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WipeCode();
};
