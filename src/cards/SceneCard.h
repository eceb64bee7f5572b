#pragma once

#include "EntityCardBase.h"

// An "Activate" button and the entities the scene includes, as they were when the card was built.
class SceneCard : public EntityCardBase
{
    Q_OBJECT

protected:
    void BuildContent(QVBoxLayout* panel) override;

private:
    void ActivateButton_Click();
};
