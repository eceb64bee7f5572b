#pragma once

#include "EntityCardBase.h"

// A camera's state, its motion detection when it reports one, and its attributes. No picture is
// loaded, and neither the access token nor the picture's address is ever shown.
class CameraCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    ToggleSwitch* MotionToggle = nullptr;
    QVBoxLayout* RowsPanel = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    QString StateLine() const;
    bool IsDetectingMotion() const;
    void FillRows();
    void MotionToggled(bool isOn);
};
