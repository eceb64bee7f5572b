#pragma once

#include "EntityCardBase.h"

// Whether an update is available, the installed and latest versions, the release notes, and the
// buttons that install the update or skip its version.
class UpdateCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    PlainLabel* InstalledValue = nullptr;
    PlainLabel* LatestValue = nullptr;
    QPushButton* InstallButton = nullptr;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    bool IsAvailable() const;
    QString Version(const QString& key) const;
};
