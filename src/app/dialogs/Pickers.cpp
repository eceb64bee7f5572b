#include "Pickers.h"

#include "DarkTheme.h"
#include "EntityListItemDelegate.h"
#include "EntityStore.h"
#include "FullSizeDialog.h"
#include "IconGrid.h"
#include "ModalDialog.h"
#include "SegoeIconCatalog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog owns the box through the row; the pointer returned is for connecting and reading.
// Call this before adding the list, since the last row added gets the spare height.
QLineEdit* AddSearchBox(FullSizeDialog& dialog, const QString& placeholder, const QString& accessibleName)
{
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("SearchBox"));
    box->setPlaceholderText(placeholder);
    box->setAccessibleName(accessibleName);
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(box);
    dialog.AddRow(row);
    return box;
}

bool Contains(const std::optional<QString>& text, const QString& query)
{
    // A missing text matches nothing, not even an empty query, so callers who want everything
    // listed have to test for an empty query themselves.
    return text && text->contains(query, Qt::CaseInsensitive);
}

// Closes the picker later, from the event loop: the dialog must not be destroyed inside the
// event that reported its closing.
void Dispose(QDialog* dialog)
{
    // Callers pass a QPointer, which turns into null if the dialog has already been destroyed.
    if (dialog)
        dialog->deleteLater();
}

}

QCoro::Task<std::optional<QString>> Pickers::ShowEntityPickerAsync(QWidget* parent, const EntityStore& store)
{
    EntityPickerState state;
    // The list is fetched before the wait and kept in the state; later filtering works on it and
    // doesn't go back to the store, so the entries don't change while the picker is open.
    state.Entities = store.ListEntities();

    state.Dialog = new FullSizeDialog(parent, QObject::tr("Choose an entity"));
    state.Dialog->setObjectName(QStringLiteral("EntityPicker"));
    state.SearchBox = AddSearchBox(*state.Dialog, QObject::tr("Search entities..."), QObject::tr("Search entities"));
    state.List = new QListWidget;
    state.List->setObjectName(QStringLiteral("EntityList"));
    state.List->setAccessibleName(QObject::tr("Entities"));
    state.List->setSelectionMode(QAbstractItemView::SingleSelection);
    state.List->setUniformItemSizes(true);
    state.List->setFrameShape(QFrame::NoFrame);
    DarkTheme::ShowBackgroundThrough(state.List);
    state.List->setItemDelegate(new EntityListItemDelegate(state.List));
    state.Dialog->AddRow(state.List);

    // An empty query fills the list for the first showing.
    FilterEntities(state, QString());

    // Declared after the state, so these connections end before the state does.
    QObject handlers;
    QObject::connect(state.SearchBox, &QLineEdit::textChanged, &handlers,
                     [&state](const QString& text) { FilterEntities(state, text.trimmed()); });
    QObject::connect(state.List, &QListWidget::itemClicked, &handlers, [&state](QListWidgetItem* item) {
        // The result has to be stored before accept(), which ends the wait.
        state.Result = item->data(EntityListItemDelegate::EntityIdRole).toString();
        state.Dialog->accept();
    });

    // The result code isn't needed: the back button and Escape leave Result unset, and that is
    // what tells them from a choice.
    co_await ModalDialog::ShowAsync(state.Dialog);
    Dispose(state.Dialog);
    co_return state.Result;
}

void Pickers::FilterEntities(EntityPickerState& state, const QString& query)
{
    // clear() deletes the items, so no pointer to an item may be kept across a change of the
    // search text.
    state.List->clear();
    int added = 0;
    for (const EntityRecord& record : std::as_const(state.Entities)) {
        // The limit counts matches, not records looked at: with 5000 entities, a single match at
        // the very end is still found, while a query that matches 400 stops at 300.
        if (added == MaxListedItems)
            break;
        if (query.isEmpty() || Contains(record.FriendlyName, query) || Contains(record.EntityId, query)) {
            CreateEntityListItem(state, record);
            ++added;
        }
    }
}

QListWidgetItem* Pickers::CreateEntityListItem(EntityPickerState& state, const EntityRecord& record)
{
    const QString id = record.EntityId.value_or(QString());
    const QString name = record.FriendlyName.value_or(QString());
    // A record without a name shows its id on both lines: "light.hall" over "light.hall". The list
    // owns the item from here on.
    auto* item = new QListWidgetItem(name.isEmpty() ? id : name, state.List);
    item->setData(EntityListItemDelegate::EntityIdRole, id);
    item->setData(Qt::AccessibleDescriptionRole, id);
    return item;
}

QCoro::Task<std::optional<QString>> Pickers::ShowIconPickerAsync(QWidget* parent, MdiIconMap& icons)
{
    // The click handler writes to this local by reference; it stays valid through the wait because
    // it lives in the coroutine's frame.
    std::optional<QString> result;
    QPointer<FullSizeDialog> dialog = new FullSizeDialog(parent, QObject::tr("Choose an icon"));
    dialog->setObjectName(QStringLiteral("IconPicker"));
    QLineEdit* searchBox = AddSearchBox(*dialog, QObject::tr("Search icons..."), QObject::tr("Search icons"));
    auto* grid = new IconGrid(icons);
    dialog->AddRow(grid);

    const QList<IconItem>& catalogue = SegoeIconCatalog::Icons();
    // No limit applies here; the whole catalogue is listed.
    for (const IconItem& icon : catalogue)
        grid->Add(icon);

    QObject handlers;
    QObject::connect(searchBox, &QLineEdit::textChanged, &handlers, [grid, &catalogue](const QString& text) {
        const QString query = text.trimmed();
        grid->clear();
        for (const IconItem& icon : catalogue) {
            // An empty query is contained in any name, so clearing the box brings the full
            // catalogue back.
            if (icon.Name.contains(query, Qt::CaseInsensitive))
                grid->Add(icon);
        }
    });
    QObject::connect(grid, &IconGrid::IconClicked, &handlers, [&result, dialog](const IconItem& icon) {
        result = icon.Glyph;
        dialog->accept();
    });

    co_await ModalDialog::ShowAsync(dialog);
    Dispose(dialog);
    co_return result;
}

QCoro::Task<std::optional<QString>> Pickers::ShowMdiIconPickerAsync(QWidget* parent, MdiIconMap& icons)
{
    MdiIconPickerState state;
    // This points at the map's own list instead of a copy, so the map must outlive the picker and
    // leave that list in place while it is open.
    state.SortedEntries = &icons.GetSortedEntries();

    state.Dialog = new FullSizeDialog(parent, QObject::tr("Choose an icon"));
    state.Dialog->setObjectName(QStringLiteral("MdiIconPicker"));
    state.SearchBox = AddSearchBox(*state.Dialog, QObject::tr("Search icons..."), QObject::tr("Search icons"));
    state.Icons = new IconGrid(icons);
    state.Dialog->AddRow(state.Icons);

    FilterMdiIcons(state, QString());

    QObject handlers;
    QObject::connect(state.SearchBox, &QLineEdit::textChanged, &handlers,
                     [&state](const QString& text) { FilterMdiIcons(state, text.trimmed()); });
    QObject::connect(state.Icons, &IconGrid::IconClicked, &handlers, [&state](const IconItem& icon) {
        // The tile editor stores this name and looks up its glyph in the map when it draws the
        // icon.
        state.Result = icon.Name;
        state.Dialog->accept();
    });

    co_await ModalDialog::ShowAsync(state.Dialog);
    Dispose(state.Dialog);
    co_return state.Result;
}

void Pickers::FilterMdiIcons(MdiIconPickerState& state, const QString& query)
{
    state.Icons->clear();
    int added = 0;
    for (const IconItem& icon : *state.SortedEntries) {
        if (added == MaxListedItems)
            break;
        // The empty query is let through first, which lists the first 300 entries in the map's
        // sorted order.
        if (!query.isEmpty() && !icon.Name.contains(query, Qt::CaseInsensitive))
            continue;
        state.Icons->Add(icon);
        ++added;
    }
}

QCoro::Task<std::optional<QString>> Pickers::ShowTextInputAsync(QWidget* parent, QString title,
                                                               std::optional<QString> initialText, QString primaryText)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("TextInputDialog"));
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(ModalDialog::MakeTitle(title));
    auto* box = new QLineEdit(initialText.value_or(QString()));
    box->setObjectName(QStringLiteral("TextInputBox"));
    box->setPlaceholderText(QObject::tr("Dashboard name"));
    box->setAccessibleName(QObject::tr("Dashboard name"));
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox;
    QPushButton* primary = buttons->addButton(primaryText, QDialogButtonBox::AcceptRole);
    primary->setObjectName(QStringLiteral("PrimaryButton"));
    QPushButton* cancel = buttons->addButton(QObject::tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    // Once the button is in the dialog, so that the dialog knows its default button.
    primary->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    const int closedWith = co_await ModalDialog::ShowAsync(dialog);
    const QString entered = box->text().trimmed();
    Dispose(dialog);
    if (closedWith != QDialog::Accepted)
        co_return std::nullopt;
    if (!entered.isEmpty())
        co_return entered;
    co_return initialText ? *initialText : QStringLiteral("Dashboard");
}
