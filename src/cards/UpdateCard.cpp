/*
 * Reports whether an update is available and offers to install or skip it. BuildContent creates
 * the labels empty and lets RefreshContent fill them, so first display and later updates share one
 * path. Release notes come last and only when the record has a summary.
 */
#include "UpdateCard.h"

#include "PlainLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString CallDomain = QStringLiteral("update");
const QString InstalledVersion = QStringLiteral("installed_version");
const QString LatestVersion = QStringLiteral("latest_version");
}

bool UpdateCard::IsAvailable() const
{
    return Entity() && Entity()->State == QStringLiteral("on");
}

QString UpdateCard::Version(const QString& key) const
{
    const QString version = GetString(Attributes(), key);
    // Only a null version becomes the dash; an empty one is shown as it is.
    return version.isNull() ? QStringLiteral("—") : version;
}

void UpdateCard::BuildContent(QVBoxLayout* panel)
{
    StateText = MakeValueText(QString());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);

    panel->addWidget(MakeSectionHeader(QStringLiteral("Versions")));
    QVBoxLayout* rows = AddRowsPanel(panel, QStringLiteral("VersionsPanel"));
    InstalledValue = AddRow(rows, QStringLiteral("Installed"), QString());
    InstalledValue->setObjectName(QStringLiteral("InstalledValue"));
    LatestValue = AddRow(rows, QStringLiteral("Latest"), QString());
    LatestValue->setObjectName(QStringLiteral("LatestValue"));

    const QList<QPushButton*> buttons = MakeServiceButtons(
        CallDomain, {{"InstallButton", "Install update", "install"}, {"SkipButton", "Skip this version", "skip"}});
    // The index follows the order of the list above: a button put before "InstallButton" would be
    // the one enabled and disabled instead.
    InstallButton = buttons[0];
    for (QPushButton* button : buttons)
        panel->addWidget(button);
    // Has to run after all four members are set, since RefreshContent tests only StateText before
    // using the others.
    RefreshContent();

    const QString summary = GetString(Attributes(), QStringLiteral("release_summary"));
    if (summary.isEmpty())
        return;
    panel->addWidget(MakeSectionHeader(QStringLiteral("Release notes")));
    PlainLabel* notes = MakeSecondaryText(summary, 14);
    notes->setObjectName(QStringLiteral("ReleaseNotes"));
    panel->addWidget(notes);
}

void UpdateCard::RefreshContent()
{
    // The release notes stay as built.
    if (!StateText)
        return;
    StateText->setText(IsAvailable() ? QStringLiteral("Update available") : QStringLiteral("Up to date"));
    InstalledValue->setText(Version(InstalledVersion));
    LatestValue->setText(Version(LatestVersion));
    // Only the install button follows availability; the skip button is not switched here.
    InstallButton->setEnabled(IsAvailable());
}
