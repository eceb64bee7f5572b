#pragma once

#include "ClimateColors.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

class EntityStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TileViewModel;
class ToggleSwitch;

// The tile editor: one showing of it over a working copy of a tile's settings. Changing the
// entity or the icon leaves it for a picker; `ShowTileEditDialogAsync` then shows a new editor
// over the same copy, and writes the copy into the tile only when the user saves.
class TileEditorDialog : public QDialog
{
    Q_OBJECT

public:
    struct WorkingCopy
    {
        QString EntityId;
        std::optional<QString> CustomName;
        std::optional<QString> CustomIcon;  // a Material Design Icons name
        bool Animate = false;
        std::optional<QString> IconColors;
        bool ColorsOn = false;
    };

    enum class PendingAction { None, ChangeEntity, ChangeIcon, ResetIcon };

    TileEditorDialog(QWidget* parent, const WorkingCopy& copy, const EntityStore& store);

    PendingAction Pending() const { return m_pending; }
    // Reads the toggles and colour rows back into the copy; gives the name box's trimmed text.
    QString ReadBack(WorkingCopy& copy) const;

    // Completes when the user is done; the tile changes only on "Save", and nothing is stored.
    static QCoro::Task<void> ShowTileEditDialogAsync(QWidget* parent, const EntityStore& store,
                                                     std::shared_ptr<TileViewModel> tile);

    static QLabel* CreateSectionHeader(const QString& text);
    static QComboBox* CreateColorComboBox(const QColor& current);
    // Inserts one entry, a swatch and its name carrying the colour, at `index` of the list.
    static void CreateColorItem(QComboBox* box, int index, const QString& name, const QColor& color);
    static bool ColorsEqual(const QColor& first, const QColor& second);
    // The non-empty strings of the attribute's array, in order; empty for anything else.
    static QStringList ReadAttributeStringList(const std::optional<QString>& attributesJson, const QString& key);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddActionButton(const QString& name, const QString& text, PendingAction action);
    QWidget* BuildColorRows(const WorkingCopy& copy, const std::optional<QString>& attributesJson);

    PendingAction m_pending = PendingAction::None;
    bool m_isClimate = false;
    QLineEdit* m_nameBox = nullptr;
    ToggleSwitch* m_rotateToggle = nullptr;
    ToggleSwitch* m_colorsToggle = nullptr;
    QPushButton* m_changeEntityButton = nullptr;
    QList<std::pair<QString, QComboBox*>> m_colorRows;
};
