#pragma once

#include "EntityRecord.h"
#include "IconItem.h"
#include "MdiIconMap.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class EntityStore;
class FullSizeDialog;
class IconGrid;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

// The dialogs that ask the user for an entity, an icon or a line of text. Each call builds a new
// modal dialog inside the window of `parent`, shows it once and drops it; a picker gives what the user
// tapped, or nothing when the user backs out.
class Pickers
{
public:
    // The entity list and the Material Design Icons grid never show more entries than this.
    static constexpr int MaxListedItems = 300;

    struct EntityPickerState
    {
        std::optional<QString> Result;
        QPointer<FullSizeDialog> Dialog;
        QListWidget* List = nullptr;
        QLineEdit* SearchBox = nullptr;
        QList<EntityRecord> Entities;
    };

    struct MdiIconPickerState
    {
        std::optional<QString> Result;
        QPointer<FullSizeDialog> Dialog;
        QLineEdit* SearchBox = nullptr;
        IconGrid* Icons = nullptr;
        const QList<IconItem>* SortedEntries = nullptr;
    };

    // The id of the entity tapped among those cached in `store`.
    static QCoro::Task<std::optional<QString>> ShowEntityPickerAsync(QWidget* parent, const EntityStore& store);
    // Refills the list with the first entities whose name or id contains `query`, ignoring case.
    static void FilterEntities(EntityPickerState& state, const QString& query);
    static QListWidgetItem* CreateEntityListItem(EntityPickerState& state, const EntityRecord& record);

    // The Segoe glyph of the dashboard icon clicked; `icons` draws it.
    static QCoro::Task<std::optional<QString>> ShowIconPickerAsync(QWidget* parent, MdiIconMap& icons = MdiIconMap::Shared());
    // The name (not the glyph) of the Material Design Icon clicked.
    static QCoro::Task<std::optional<QString>> ShowMdiIconPickerAsync(QWidget* parent, MdiIconMap& icons = MdiIconMap::Shared());
    static void FilterMdiIcons(MdiIconPickerState& state, const QString& query);

    // The trimmed text entered when the primary button closes the prompt; a blank entry gives
    // the initial text when there is one, else "Dashboard". Any other way out gives nothing.
    static QCoro::Task<std::optional<QString>> ShowTextInputAsync(QWidget* parent, QString title,
                                                                 std::optional<QString> initialText, QString primaryText);
};
