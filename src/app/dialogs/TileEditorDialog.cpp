/*
 * Fills the editor's widgets from a working copy and, once the dialog has closed, reads them back
 * into it. The constructor lays out the name, icon, entity and rotation sections, plus colour rows
 * when the domain is climate. Buttons that need a picker or an icon reset record a pending action
 * and close the dialog. The loop in `ShowTileEditDialogAsync` then reads the dialog back, acts on
 * that record and builds the next dialog from the changed copy. Rows and stored colours meet
 * through the normalised key of `ModeKey`.
 */
#include "TileEditorDialog.h"

#include "AttributeJson.h"
#include "DarkTheme.h"
#include "ElidingLabel.h"
#include "EntityIcons.h"
#include "EntityRecord.h"
#include "EntityStore.h"
#include "IconFont.h"
#include "MainPage.h"
#include "MdiIconMap.h"
#include "ModalDialog.h"
#include "Pickers.h"
#include "TileViewModel.h"
#include "ToggleSwitch.h"
#include "WindowSizeFollower.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString Climate = QStringLiteral("climate");
const QColor Grey = QColor::fromRgba(0xFFB0B0B0);

// An empty string counts as missing, so an empty friendly name, domain or custom icon falls back
// just as an absent one does.
bool IsSet(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

void Colour(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QLabel* MakeText(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // Names come from entity data; as plain text, a name such as "<b>Hall</b>" is shown literally
    // and not rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A switch that reads "On" or "Off" beside it and keeps its own accessible name.
ToggleSwitch* MakeOnOffSwitch(const QString& name, const QString& accessibleName, bool on)
{
    auto* toggle = new ToggleSwitch;
    toggle->setObjectName(name);
    auto show = [toggle, accessibleName](bool checked) {
        toggle->SetHeader(checked ? QObject::tr("On") : QObject::tr("Off"));
        toggle->setAccessibleName(accessibleName);
    };
    // The starting state is set before the connection exists, so `show` is called once by hand;
    // later changes reach it through the signal.
    toggle->SetIsOn(on);
    show(on);
    QObject::connect(toggle, &ToggleSwitch::toggled, toggle, show);
    return toggle;
}

// Gives the form under which a mode's colour is stored and looked up: " Heat_Cool " becomes
// "heat_cool". Reading and writing must both use it, or a saved colour would not find its row
// again.
QString ModeKey(const QString& mode)
{
    return mode.trimmed().toLower();
}

}

TileEditorDialog::TileEditorDialog(QWidget* parent, const WorkingCopy& copy, const EntityStore& store)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TileEditorDialog"));
    setWindowTitle(tr("Edit tile"));
    DarkTheme::Apply(this);

    // The store may hold no record for this id. The editor still opens: the id then stands in for
    // the name, the domain is worked out from the id, and there are no attributes to read.
    const std::optional<EntityRecord> record = store.GetEntity(copy.EntityId);
    const QString displayName = record && IsSet(record->FriendlyName) ? *record->FriendlyName : copy.EntityId;
    const QString domain = record && IsSet(record->Domain) ? *record->Domain : EntityRecord::DomainOfId(copy.EntityId);
    const std::optional<QString> attributes = record ? record->AttributesJson : std::nullopt;
    m_isClimate = domain == Climate;

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_nameBox = new QLineEdit(copy.CustomName.value_or(QString()));
    m_nameBox->setObjectName(QStringLiteral("NameBox"));
    // The entity's own name shows through while the box is empty, which matches the meaning of an
    // empty box: no custom name.
    m_nameBox->setPlaceholderText(displayName);
    m_nameBox->setAccessibleName(tr("Name"));
    layout->addWidget(CreateSectionHeader(tr("Name")));
    layout->addSpacing(4);
    layout->addWidget(m_nameBox);
    layout->addSpacing(12);

    // The preview shows what the tile will show: a custom name the map does not know draws nothing.
    const std::optional<QString> glyph = IsSet(copy.CustomIcon)
        ? MdiIconMap::Shared().GetGlyph(copy.CustomIcon)
        : EntityIcons::ResolveGlyph(copy.EntityId, domain, attributes);
    QLabel* preview = MakeText(QStringLiteral("IconPreview"), glyph.value_or(QString()));
    // The glyph is a character meant for the icon font, so the label needs that family to draw it.
    QFont previewFont(IconFont::Family());
    previewFont.setPixelSize(28);
    preview->setFont(previewFont);
    preview->setFixedWidth(40);
    preview->setAlignment(Qt::AlignCenter);
    Colour(preview, Qt::white);
    QLabel* caption = MakeText(QStringLiteral("IconCaption"), IsSet(copy.CustomIcon) ? *copy.CustomIcon : tr("Automatic icon"));
    Colour(caption, Grey);
    caption->setContentsMargins(8, 0, 0, 0);
    auto* iconRow = new QHBoxLayout;
    iconRow->setContentsMargins(0, 0, 0, 4);
    iconRow->addWidget(preview, 0, Qt::AlignVCenter);
    iconRow->addWidget(caption, 1, Qt::AlignVCenter);
    auto* iconButtons = new QHBoxLayout;
    iconButtons->setContentsMargins(0, 0, 0, 12);
    iconButtons->setSpacing(8);
    iconButtons->addWidget(AddActionButton(QStringLiteral("ChangeIconButton"), tr("Change icon"), PendingAction::ChangeIcon));
    iconButtons->addWidget(AddActionButton(QStringLiteral("ResetIconButton"), tr("Reset"), PendingAction::ResetIcon));
    iconButtons->addStretch(1);
    layout->addWidget(CreateSectionHeader(tr("Icon")));
    layout->addLayout(iconRow);
    layout->addLayout(iconButtons);

    auto* nameLine = new ElidingLabel(displayName);
    nameLine->setObjectName(QStringLiteral("EntityNameText"));
    QFont nameFont = nameLine->font();
    nameFont.setPixelSize(15);
    nameLine->setFont(nameFont);
    Colour(nameLine, Qt::white);
    auto* idLine = new ElidingLabel(copy.EntityId);
    idLine->setObjectName(QStringLiteral("EntityIdText"));
    QFont idFont = idLine->font();
    idFont.setPixelSize(11);
    idLine->setFont(idFont);
    Colour(idLine, Grey);
    idLine->setContentsMargins(0, 0, 0, 4);
    // Kept as a member because `showEvent` gives it the focus.
    m_changeEntityButton = AddActionButton(QStringLiteral("ChangeEntityButton"), tr("Change entity"), PendingAction::ChangeEntity);
    layout->addWidget(CreateSectionHeader(tr("Entity")));
    layout->addWidget(nameLine);
    layout->addWidget(idLine);
    layout->addWidget(m_changeEntityButton, 0, Qt::AlignLeft);

    m_rotateToggle = MakeOnOffSwitch(QStringLiteral("RotateToggle"), tr("Rotate icon when on"), copy.Animate);
    layout->addWidget(CreateSectionHeader(tr("Rotate icon when on")));
    layout->addSpacing(4);
    layout->addWidget(m_rotateToggle);

    // For other domains `m_colorsToggle` stays null and `m_colorRows` empty, so code that uses the
    // toggle must test `m_isClimate` first.
    if (m_isClimate) {
        m_colorsToggle = MakeOnOffSwitch(QStringLiteral("ColorsToggle"), tr("Customize icon colors"), copy.ColorsOn);
        // The rows are built even when the switch is off, so turning it on only has to reveal
        // them.
        QWidget* rows = BuildColorRows(copy, attributes);
        rows->setVisible(copy.ColorsOn);
        connect(m_colorsToggle, &ToggleSwitch::toggled, rows, &QWidget::setVisible);
        layout->addWidget(CreateSectionHeader(tr("Customize icon colors")));
        layout->addSpacing(4);
        layout->addWidget(m_colorsToggle);
        layout->addWidget(rows);
    }
    layout->addStretch(1);

    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("TileEditorScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidget(content);
    // Fitted again whenever the window changes shape, so that Save and Cancel stay inside it.
    WindowSizeFollower::Follow(parent ? parent->window() : nullptr, content, [scroller, content](QWidget* window) {
        // The 220 pixels are held back from the window's height, with a floor of 240: a window 900
        // high allows 680, while one 400 high would leave 180 and so gets 240. The minimum set
        // below is capped by the same value, so it cannot exceed the maximum.
        const int tallest = std::max(240, window ? window->height() - 220 : 240);
        scroller->setMaximumHeight(tallest);
        // Tall enough for its content where the window allows, so the colour rows need no scrolling.
        scroller->setMinimumHeight(std::min(content->sizeHint().height() + 120, tallest));
    });
    scroller->setMinimumWidth(320);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveButton"));
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* root = new QVBoxLayout(this);
    root->addWidget(ModalDialog::MakeTitle(windowTitle()));
    root->addWidget(scroller, 1);
    root->addWidget(buttons);
}

// Makes a button that ends this showing with `action` on record. The caller must place it in a
// layout, which gives it its parent.
QPushButton* TileEditorDialog::AddActionButton(const QString& name, const QString& text, PendingAction action)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons inside a dialog are auto-default and can be pressed by Enter; turned off, so
    // that Enter in the name box does not leave the editor for a picker.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action] {
        // Recorded before `reject()`, which closes the dialog. The result code is then the same as
        // for Cancel, and only `Pending()` tells the two apart.
        m_pending = action;
        reject();
    });
    return button;
}

// Adds one row per entry of the entity's `hvac_modes`, in that order. A row starts from the mode's
// default colour, which a stored colour with the same key replaces. The boxes belong to the panel;
// `m_colorRows` only points at them for `ReadBack`.
QWidget* TileEditorDialog::BuildColorRows(const WorkingCopy& copy, const std::optional<QString>& attributesJson)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ColorRows"));
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 4, 0, 0);
    const std::optional<ClimateColors::IconColorMap> stored = ClimateColors::ParseIconColors(copy.IconColors);
    for (const QString& mode : ReadAttributeStringList(attributesJson, QStringLiteral("hvac_modes"))) {
        QColor color = ClimateColors::GetDefaultColor(mode);
        if (stored) {
            for (const auto& [key, value] : *stored) {
                if (key == ModeKey(mode))
                    color = ClimateColors::ParseHexColor(value, color);
            }
        }
        auto* row = new QGridLayout;
        row->setContentsMargins(0, 2, 0, 2);
        row->setColumnStretch(0, 1);
        // `replace` changes a string in place, so it works on a copy: "fan_only" becomes "fan
        // only" for the label, while `mode` keeps its raw form for the property and for
        // `m_colorRows`.
        QLabel* label = MakeText(QStringLiteral("ColorLabel"), MainPage::CapitalizeWords(QString(mode).replace(u'_', u' ')));
        Colour(label, Qt::white);
        QComboBox* box = CreateColorComboBox(color);
        box->setProperty("mode", mode);
        box->setAccessibleName(label->text());
        row->addWidget(label, 0, 0, Qt::AlignVCenter);
        row->addWidget(box, 0, 1, Qt::AlignVCenter);
        rows->addLayout(row);
        m_colorRows.append({mode, box});
    }
    return panel;
}

void TileEditorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each round of the editor is a new dialog, so the focus also lands here after a return from a
    // picker, not in the name box.
    m_changeEntityButton->setFocus(Qt::OtherFocusReason);
}

// Runs after every close, Cancel included; the caller decides whether the copy is used. The name
// is returned and not written to `copy`, since the caller turns an empty one into no name.
QString TileEditorDialog::ReadBack(WorkingCopy& copy) const
{
    copy.Animate = m_rotateToggle->IsOn();
    // For an entity of another domain the copy's colours stay as they were, so passing from a
    // climate entity to a light and back does not lose them.
    if (m_isClimate) {
        copy.ColorsOn = m_colorsToggle->IsOn();
        if (copy.ColorsOn) {
            ClimateColors::IconColorMap colors;
            // Keeps the keys unique: modes "Heat" and "heat" share the key "heat", and the later
            // row's colour replaces the earlier one.
            auto put = [&colors](const QString& key, const QString& value) {
                for (auto& entry : colors) {
                    if (entry.first == key)
                        return void(entry.second = value);
                }
                colors.append({key, value});
            };
            for (const auto& [mode, box] : m_colorRows) {
                const QVariant tag = box->currentData();
                // An empty selection, or an entry that carries no colour, adds nothing here; a
                // colour already stored for that mode is then kept by the merge below.
                if (box->currentIndex() < 0 || tag.typeId() != QMetaType::QColor)
                    continue;
                put(ModeKey(mode), ClimateColors::ToHex(tag.value<QColor>()));
            }
            // Colours stored for modes that have no row now (the entity lost them, or is not
            // cached) are kept, not silently dropped.
            if (const auto stored = ClimateColors::ParseIconColors(copy.IconColors)) {
                // The rows win over what was stored. With rows for heat and cool and stored
                // colours for heat and dry, the result holds heat and cool from the rows, then the
                // stored dry.
                for (const auto& [key, value] : *stored) {
                    if (std::none_of(colors.cbegin(), colors.cend(), [&key](const auto& entry) { return entry.first == key; }))
                        colors.append({key, value});
                }
            }
            copy.IconColors = ClimateColors::FormatIconColors(colors.isEmpty() ? std::nullopt : std::optional(colors));
        } else {
            // Switched off means no colours at all: the copy forgets them, even when the editor
            // closes only to open a picker.
            copy.IconColors = std::nullopt;
        }
    }
    return m_nameBox->text().trimmed();
}

QCoro::Task<void> TileEditorDialog::ShowTileEditDialogAsync(QWidget* parent, const EntityStore& store,
                                                            std::shared_ptr<TileViewModel> tile)
{
    // The owner can be destroyed during any wait, so it is held by a guarded pointer and tested
    // after each one; if it is gone, the edit ends with the tile unchanged.
    QPointer<QWidget> owner(parent);
    // A copy of the store, because a reference might not outlive the waits of this coroutine.
    // Every round, the picker and the final save thus work from the same entities.
    const EntityStore entities = store;
    // The colour switch has no setting of its own on the tile: it starts on exactly when the tile
    // has stored colours.
    WorkingCopy copy{tile->EntityId(), tile->CustomName(), tile->CustomIcon(), tile->AnimateOnActive(),
                     tile->IconColors(), IsSet(tile->IconColors())};
    for (;;) {
        QPointer<TileEditorDialog> dialog = new TileEditorDialog(owner, copy, entities);
        const int closedWith = co_await ModalDialog::ShowAsync(dialog);
        // The widgets hold the user's input, so they are read before the dialog is released. This
        // happens for pending actions too, so that unsaved edits carry over to the next round.
        const QString name = dialog->ReadBack(copy);
        const PendingAction action = dialog->Pending();
        dialog->deleteLater();
        if (!owner)
            co_return;
        const std::optional<QString> keptName = name.isEmpty() ? std::nullopt : std::optional(name);
        // Tested before the result code, because the action buttons also close with a rejection.
        // Without a pending action, anything but Accepted is a cancel and leaves the tile alone.
        if (action == PendingAction::None) {
            if (closedWith != QDialog::Accepted)
                co_return;
            tile->SetEntityId(copy.EntityId);
            tile->SetCustomName(keptName);
            tile->SetCustomIcon(copy.CustomIcon);
            tile->SetAnimateOnActive(copy.Animate);
            tile->SetIconColors(copy.IconColors);
            // Comes after the setters, so that the record handed over belongs to the entity id the
            // tile now has.
            tile->ApplyEntity(entities.GetEntity(copy.EntityId));
            tile->SetIsEditing(true);
            co_return;
        }
        copy.CustomName = keptName;
        if (action == PendingAction::ChangeEntity) {
            const std::optional<QString> id = co_await Pickers::ShowEntityPickerAsync(owner, entities);
            if (!owner)
                co_return;
            // Backing out of the picker keeps the old entity, and the loop shows the editor again
            // with everything else as entered.
            if (IsSet(id))
                copy.EntityId = *id;
        } else if (action == PendingAction::ChangeIcon) {
            const std::optional<QString> icon = co_await Pickers::ShowMdiIconPickerAsync(owner);
            if (!owner)
                co_return;
            if (IsSet(icon))
                copy.CustomIcon = icon;
        } else {
            // Only `ResetIcon` gets here. It needs no picker: the next round opens with the
            // automatic icon.
            copy.CustomIcon = std::nullopt;
        }
    }
}

QLabel* TileEditorDialog::CreateSectionHeader(const QString& text)
{
    QLabel* header = MakeText(QStringLiteral("SectionHeader"), text);
    QFont font = header->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    header->setFont(font);
    Colour(header, QColor::fromRgba(0xFF9AD0FF));
    header->setContentsMargins(0, 6, 0, 2);
    return header;
}

// Lists the known swatches and selects the one equal to `current`. A colour that matches none gets
// its own "Custom" entry at the top, so opening and saving the editor does not change it.
QComboBox* TileEditorDialog::CreateColorComboBox(const QColor& current)
{
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("ColorBox"));
    box->setMinimumWidth(150);
    int marked = -1;
    for (const ClimateColors::Swatch& swatch : ClimateColors::Swatches()) {
        CreateColorItem(box, box->count(), swatch.Name, swatch.Color);
        if (ColorsEqual(swatch.Color, current))
            marked = box->count() - 1;
    }
    if (marked < 0) {
        CreateColorItem(box, 0, tr("Custom"), current);
        marked = 0;
    }
    box->setCurrentIndex(marked);
    return box;
}

// The colour travels as the entry's user data, which is what `ReadBack` takes from the selected
// entry; the pixmap is only for display.
void TileEditorDialog::CreateColorItem(QComboBox* box, int index, const QString& name, const QColor& color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    box->insertItem(index, QIcon(swatch), name, color);
}

bool TileEditorDialog::ColorsEqual(const QColor& first, const QColor& second)
{
    // Compares the 8-bit RGBA values, since `QColor`'s own equality also tells apart colour
    // models, such as the same red given as RGB and as HSV.
    return first.rgba() == second.rgba();
}

// An attribute of ["off", "", 3, "heat"] gives "off" and "heat"; duplicates are kept, so a mode
// listed twice gets two rows.
QStringList TileEditorDialog::ReadAttributeStringList(const std::optional<QString>& attributesJson, const QString& key)
{
    QStringList items;
    const std::optional<QJsonObject> attributes = AttributeJson::Parse(attributesJson);
    if (!attributes || !attributes->value(key).isArray())
        return items;
    for (const QJsonValue& item : attributes->value(key).toArray()) {
        if (item.isString() && !item.toString().isEmpty())
            items.append(item.toString());
    }
    return items;
}
