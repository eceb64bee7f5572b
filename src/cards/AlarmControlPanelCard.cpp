#include "AlarmControlPanelCard.h"

#include "PlainLabel.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString CallDomain = QStringLiteral("alarm_control_panel");
const QString CodeHeader = QStringLiteral("Code (if required)");

struct Command
{
    const char* ObjectName;
    const char* Text;
    const char* Service;
};
constexpr Command Commands[] = {
    {"ArmHomeButton", "Arm home", "alarm_arm_home"},
    {"ArmAwayButton", "Arm away", "alarm_arm_away"},
    {"ArmNightButton", "Arm night", "alarm_arm_night"},
    {"DisarmButton", "Disarm", "alarm_disarm"},
};
}

AlarmControlPanelCard::~AlarmControlPanelCard()
{
    WipeCode();
}

void AlarmControlPanelCard::BuildContent(QVBoxLayout* panel)
{
    StateValue = MakeValueText(HumanizedStateOrUnknown());
    StateValue->setObjectName(QStringLiteral("StateValue"));
    panel->addWidget(StateValue);

    auto* header = new PlainLabel(CodeHeader);
    panel->addWidget(header);
    CodeBox = new QLineEdit;
    CodeBox->setObjectName(QStringLiteral("CodeBox"));
    CodeBox->setAccessibleName(CodeHeader);
    // Password mode also keeps the code out of the clipboard, undo and input-method learning.
    CodeBox->setEchoMode(QLineEdit::Password);
    CodeBox->setPlaceholderText(QStringLiteral("••••"));
    CodeBox->setContentsMargins(0, 4, 0, 4);
    CodeBox->installEventFilter(this);
    header->setBuddy(CodeBox);
    panel->addWidget(CodeBox);

    // One per line, all four always, whatever the panel's state or features.
    for (const Command& command : Commands) {
        const QString service = QLatin1String(command.Service);
        QPushButton* button = MakeButton(QLatin1String(command.Text), [this, service] { StartAction(SendAsync(service)); });
        button->setObjectName(QLatin1String(command.ObjectName));
        panel->addWidget(button);
    }
}

void AlarmControlPanelCard::RefreshContent()
{
    // The code entry keeps what was typed.
    if (StateValue)
        StateValue->setText(HumanizedStateOrUnknown());
}

QCoro::Task<void> AlarmControlPanelCard::SendAsync(const QString& service) const
{
    QJsonObject data;
    if (CodeBox && !CodeBox->text().isEmpty())
        data.insert(QStringLiteral("code"), CodeBox->text());
    return CallServiceAsync(CallDomain, service, data);
}

bool AlarmControlPanelCard::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog is hidden when it closes: the code does not stay behind for the next user.
    if (watched == CodeBox && event->type() == QEvent::Hide)
        WipeCode();
    return EntityCardBase::eventFilter(watched, event);
}

void AlarmControlPanelCard::WipeCode()
{
    if (CodeBox)
        CodeBox->clear();
}
