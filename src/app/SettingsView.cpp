/*
 * Builds the settings page as one scrolling column and keeps its texts, toggles and dashboard rows
 * in step with the saved settings and the entity store. The constructor creates the widgets once
 * with the changing texts empty; Fill then loads the values and can be called again to refresh
 * them. Edits go the other way, from a widget into AppSettings, and accent changes are also
 * applied to the theme at once. A flag shared by Fill and the two accent savers keeps loading from
 * being taken for an edit.
 */
#include "SettingsView.h"

#include "AppSettings.h"
#include "AppTheme.h"
#include "EntityStore.h"
#include "HaHttp.h"
#include "PageWidgets.h"
#include "ToggleSwitch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* MakeText(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Lets the user select and copy values such as the version or the server URL.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* MakeHeading(const QString& text)
{
    QLabel* heading = PageWidgets::MakeHeading(text, 1.2);
    // The space above sets each section apart from the one before it.
    heading->setContentsMargins(0, 12, 0, 0);
    return heading;
}

QPushButton* MakeButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

}

SettingsView::SettingsView(QWidget* parent)
    : QScrollArea(parent)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);

    layout->addWidget(MakeHeading(tr("Settings")));
    VersionText = MakeText(QStringLiteral("VersionText"));
    layout->addWidget(VersionText);

    layout->addWidget(MakeHeading(tr("Appearance")));
    SystemAccentToggle = new ToggleSwitch(tr("Use the system accent colour"));
    SystemAccentToggle->setObjectName(QStringLiteral("SystemAccentToggle"));
    layout->addWidget(SystemAccentToggle);
    AccentTilesToggle = new ToggleSwitch(tr("Tiles in the accent colour"));
    AccentTilesToggle->setObjectName(QStringLiteral("AccentTilesToggle"));
    layout->addWidget(AccentTilesToggle);

    layout->addWidget(MakeHeading(tr("Entities")));
    // Pointers to the members, so that the loop can assign the labels themselves. They get their
    // object names afterwards, as the loop has none to give.
    for (QLabel** text : {&EntityCountText, &LightCountText, &SensorCountText, &LastSyncText}) {
        *text = MakeText(QString());
        layout->addWidget(*text);
    }
    EntityCountText->setObjectName(QStringLiteral("EntityCountText"));
    LightCountText->setObjectName(QStringLiteral("LightCountText"));
    SensorCountText->setObjectName(QStringLiteral("SensorCountText"));
    LastSyncText->setObjectName(QStringLiteral("LastSyncText"));

    layout->addWidget(MakeHeading(tr("Server")));
    ServerUrlText = MakeText(QStringLiteral("ServerUrlText"));
    ServerUrlText->setWordWrap(true);
    layout->addWidget(ServerUrlText);
    ChangeUrlButton = MakeButton(QStringLiteral("ChangeUrlButton"), tr("Change URL"));
    layout->addWidget(ChangeUrlButton);
    // Placed right below the Change URL button, since the editor takes that button's place when it
    // opens.
    BuildUrlEditor(layout);
    SyncNowButton = MakeButton(QStringLiteral("SyncNowButton"), tr("Sync now"));
    layout->addWidget(SyncNowButton);
    ReauthButton = MakeButton(QStringLiteral("ReauthButton"), tr("Re-authenticate"));
    layout->addWidget(ReauthButton);
    ForgetButton = MakeButton(QStringLiteral("ForgetButton"), tr("Forget saved login"));
    layout->addWidget(ForgetButton);

    layout->addWidget(MakeHeading(tr("Dashboards")));
    // The rows have a container of their own, so SetDashboards can empty its layout without
    // touching the rest of the column.
    DashboardList = new QWidget;
    DashboardList->setObjectName(QStringLiteral("DashboardList"));
    auto* list = new QVBoxLayout(DashboardList);
    list->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DashboardList);

    layout->addWidget(MakeHeading(tr("Backup")));
    ExportButton = MakeButton(QStringLiteral("ExportButton"), tr("Export backup"));
    layout->addWidget(ExportButton);
    ImportButton = MakeButton(QStringLiteral("ImportButton"), tr("Import backup"));
    layout->addWidget(ImportButton);

    SettingsProgress = PageWidgets::MakeProgressRing(QStringLiteral("SettingsProgress"));
    layout->addWidget(SettingsProgress);
    SettingsStatusText = PageWidgets::MakeStatusLine(QStringLiteral("SettingsStatusText"));
    layout->addWidget(SettingsStatusText);
    // Takes up the spare height, so the sections stay at the top of a tall window.
    layout->addStretch(1);

    // Comes last, when the column is complete: the scroll area takes over the content widget, and
    // with it all the widgets added above.
    PageWidgets::ScrollOver(this, QStringLiteral("SettingsView"), content);
}

void SettingsView::BuildUrlEditor(QVBoxLayout* layout)
{
    UrlEditPanel = new QWidget;
    UrlEditPanel->setObjectName(QStringLiteral("UrlEditPanel"));
    auto* row = new QHBoxLayout(UrlEditPanel);
    row->setContentsMargins(0, 0, 0, 0);
    UrlEditBox = new QLineEdit;
    UrlEditBox->setObjectName(QStringLiteral("UrlEditBox"));
    UrlEditBox->setAccessibleName(tr("Server URL"));
    UrlEditBox->setPlaceholderText(QStringLiteral("http://homeassistant.local:8123"));
    row->addWidget(UrlEditBox, 1);
    SaveUrlButton = MakeButton(QStringLiteral("SaveUrlButton"), tr("Save"));
    row->addWidget(SaveUrlButton);
    // Starts closed, matching the visible Change URL button; from here on ShowUrlEditor switches
    // the two together.
    UrlEditPanel->setVisible(false);
    layout->addWidget(UrlEditPanel);
}

void SettingsView::Fill(const EntityStore& store, const QList<Dashboard>& dashboards)
{
    VersionText->setText(QStringLiteral("Version ") + FourPartVersion(QCoreApplication::applicationVersion()));
    FillCounts(store);
    const std::optional<QString> url = AppSettings::BaseUrl();
    // A URL that was never saved and one saved as empty both show the placeholder.
    ServerUrlText->setText(url && !url->isEmpty() ? *url : QStringLiteral("(not set)"));
    ShowUrlEditor(false);
    SetDashboards(dashboards);
    // setChecked can emit the same change signal as a click. The flag makes the accent savers
    // return early, so loading the first toggle neither writes settings nor applies the theme
    // while the second still shows its old state.
    _suppressToggleEvents = true;
    SystemAccentToggle->setChecked(AppSettings::UseSystemAccent());
    AccentTilesToggle->setChecked(AppSettings::UseAccentTiles());
    _suppressToggleEvents = false;
    SettingsStatusText->clear();
}

// Reads the store and the saved sync time anew, so it can be called alone after a sync without
// resetting the URL editor or the status line as Fill would.
void SettingsView::FillCounts(const EntityStore& store)
{
    EntityCountText->setText(QString::number(store.CountAll()) + QStringLiteral(" entities total"));
    LightCountText->setText(QString::number(store.CountByDomain(QStringLiteral("light"))) + QStringLiteral(" lights"));
    SensorCountText->setText(QString::number(store.CountByDomain(QStringLiteral("sensor")))
                             + QStringLiteral(" sensors"));
    LastSyncText->setText(QStringLiteral("Last sync: ") + AppSettings::FormatLastSync(AppSettings::LastSync()));
}

void SettingsView::SetDashboards(const QList<Dashboard>& dashboards)
{
    QLayout* list = DashboardList->layout();
    // Taking index 0 moves the remaining items up, until takeAt returns null for the empty layout.
    // A layout item does not own its widget, so the row and the item are deleted separately;
    // deleting the row also removes its title and button.
    while (QLayoutItem* item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Dashboard& dashboard : dashboards) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(dashboard.Title);
        title->setTextFormat(Qt::PlainText);
        rowLayout->addWidget(title, 1);
        QPushButton* remove = MakeButton(QStringLiteral("DeleteDashboardButton"), tr("Delete"));
        // Every row's button reads just "Delete", so the accessible name adds the title to tell
        // them apart for a screen reader.
        remove->setAccessibleName(tr("Delete %1").arg(dashboard.Title));
        remove->setProperty("dashboardId", dashboard.Id);
        // The lambda gets its own copy of the id, because the dashboard reference ends with the
        // loop step while the button lives on.
        const qint64 id = dashboard.Id;
        connect(remove, &QPushButton::clicked, this, [this, id] { emit DeleteDashboardRequested(id); });
        rowLayout->addWidget(remove);
        list->addWidget(row);
    }
}

void SettingsView::OpenUrlEditor()
{
    // Loaded from the settings on each opening, so text left over from an abandoned edit does not
    // come back.
    UrlEditBox->setText(AppSettings::BaseUrl().value_or(QString()));
    ShowUrlEditor(true);
    // The box must be visible before it can take the focus, so the panel is shown first.
    UrlEditBox->setFocus(Qt::OtherFocusReason);
}

// Returns the normalised URL that was saved, or nullopt for a blank box. In that case the stored
// URL is unchanged and the editor stays open for another try.
std::optional<QString> SettingsView::SaveUrl()
{
    const QString url = HaHttp::NormalizeBaseUrl(UrlEditBox->text());
    // A box of blanks is as empty as an empty one.
    if (url.trimmed().isEmpty()) {
        SettingsStatusText->setText(QStringLiteral("Please enter a server URL."));
        return std::nullopt;
    }
    AppSettings::SetBaseUrl(url);
    ServerUrlText->setText(url);
    ShowUrlEditor(false);
    SettingsStatusText->setText(QStringLiteral("Server URL saved."));
    return url;
}

void SettingsView::SaveAccentTiles()
{
    if (_suppressToggleEvents)
        return;
    // Saved before the theme is applied, so that ApplyAccent runs with the new choice already in
    // the settings.
    AppSettings::SetUseAccentTiles(AccentTilesToggle->isChecked());
    AppTheme::ApplyAccent();
}

void SettingsView::SaveSystemAccent()
{
    if (_suppressToggleEvents)
        return;
    AppSettings::SetUseSystemAccent(SystemAccentToggle->isChecked());
    AppTheme::ApplyAccent();
}

void SettingsView::SetSyncBusy(bool busy)
{
    SyncNowButton->setEnabled(!busy);
    // Sync and export share this one bar, so the latest call of either decides whether it shows.
    SettingsProgress->setVisible(busy);
}

void SettingsView::SetExportBusy(bool busy)
{
    ExportButton->setEnabled(!busy);
    SettingsProgress->setVisible(busy);
}

void SettingsView::SetStatus(const QString& text)
{
    SettingsStatusText->setText(text);
}

void SettingsView::ShowUrlEditor(bool shown)
{
    // The panel and the button that opens it are never shown together; changing one alone would
    // break that.
    UrlEditPanel->setVisible(shown);
    ChangeUrlButton->setVisible(!shown);
}

QString SettingsView::FourPartVersion(const QString& version)
{
    QStringList numbers;
    for (const QString& part : version.split(u'.', Qt::SkipEmptyParts).mid(0, 4))
        numbers.append(QString::number(part.toUInt()));
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.join(u'.');
}
