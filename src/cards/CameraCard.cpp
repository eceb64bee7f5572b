/*
 * Shows a camera's state, a motion detection switch and the remaining attributes. BuildContent
 * creates the widgets; RefreshContent updates the state and switch in place and rebuilds the rows.
 * The switch works both ways: a user's flip becomes a service call, while a refresh sets it inside
 * an UpdatingScope, which MotionToggled checks through IsUpdating().
 */
#include "CameraCard.h"

#include "PlainLabel.h"
#include "ToggleSwitch.h"

#include <QVBoxLayout>

namespace {
const QString MotionDetection = QStringLiteral("motion_detection");
}

QString CameraCard::StateLine() const
{
    return Entity() && Entity()->State && !Entity()->State->isEmpty() ? Humanize(*Entity()->State)
                                                                     : QStringLiteral("—");
}

bool CameraCard::IsDetectingMotion() const
{
    return GetBool(MotionDetection, false);
}

void CameraCard::BuildContent(QVBoxLayout* panel)
{
    StateText = MakeValueText(StateLine());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);
    // The attribute's presence at build time decides whether there is a switch. Without it
    // MotionToggle stays null, and a later refresh does not add one.
    if (Attributes().contains(MotionDetection)) {
        MotionToggle = MakeToggle(QStringLiteral("Motion detection"), IsDetectingMotion(),
                                  [this](bool isOn) { MotionToggled(isOn); });
        MotionToggle->setObjectName(QStringLiteral("MotionToggle"));
        panel->addWidget(MotionToggle);
    }
    panel->addWidget(MakeSectionHeader(QStringLiteral("Attributes")));
    RowsPanel = AddRowsPanel(panel, QStringLiteral("RowsPanel"));
    FillRows();
}

void CameraCard::RefreshContent()
{
    if (StateText)
        StateText->setText(StateLine());
    if (MotionToggle) {
        // Without this scope, setting the switch could reach MotionToggled and send the entity's
        // own value back as a command.
        const UpdatingScope updating(*this);
        MotionToggle->SetIsOn(IsDetectingMotion());
    }
    if (RowsPanel)
        RebuildRows(RowsPanel, [this](QVBoxLayout*) { FillRows(); });
}

// Motion detection gets no row because the switch already shows it.
void CameraCard::FillRows()
{
    // "access_token" is hidden by the table itself as well; the picture's address carries it too.
    AddAttributeRows(RowsPanel, {MotionDetection, QStringLiteral("access_token")});
}

void CameraCard::MotionToggled(bool isOn)
{
    if (IsUpdating() || !Context())
        return;
    StartServiceCall(QStringLiteral("camera"),
                     isOn ? QStringLiteral("enable_motion_detection") : QStringLiteral("disable_motion_detection"));
}
