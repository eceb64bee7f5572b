/*
 * Combines an entity's record with the tile's stored settings into what the tile shows, and
 * announces the results. ApplyEntity works out name, glyph, state text, corner text and icon
 * colour, and hands them to the setters, which store first and announce afterwards. Visibilities
 * and spans are not stored but derived on request from the size and the add and edit flags. So
 * each setter also lists the derived properties its field feeds, and a new derived property has to
 * be added to those lists.
 */
#include "TileViewModel.h"

#include "AppTheme.h"
#include "ClimateBrushes.h"
#include "ClimateColors.h"
#include "EntityIcons.h"
#include "StateColors.h"
#include "TilePresentation.h"
#include "TileSpans.h"

namespace {

const QString Climate = QStringLiteral("climate");

Visibility VisibleWhen(bool shown)
{
    return shown ? Visibility::Visible : Visibility::Collapsed;
}

// Empty counts as absent, so a cleared custom name or icon falls back to the entity's own.
bool IsSet(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

}  // namespace

TileViewModel::TileViewModel(QObject* parent)
    : QObject(parent)
    , m_iconBrush(QColor::fromRgba(0xFFFFFFFF))
{
}

// Listeners run inside this loop. Callers store their value first, so a listener may read the new
// value at the first name already.
void TileViewModel::Announce(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        emit PropertyChanged(QString::fromLatin1(name));
}

void TileViewModel::SetAnimateOnActive(bool animate)
{
    m_animateOnActive = animate;
    Announce({"AnimateOnActive", "IconSpinning"});
}

void TileViewModel::SetSize(TileSize size)
{
    m_size = size;
    Announce({"Size", "CellColumnSpan", "CellRowSpan", "TextVisibility", "IconHorizontalAlignment", "IconRowSpan",
              "CornerVisibility"});
}

int TileViewModel::CellColumnSpan() const
{
    return TileSpans::ColumnSpan(m_size);
}

int TileViewModel::CellRowSpan() const
{
    return TileSpans::RowSpan(m_size);
}

Visibility TileViewModel::TextVisibility() const
{
    return VisibleWhen(m_size != TileSize::Small);
}

Qt::Alignment TileViewModel::IconHorizontalAlignment() const
{
    return m_size == TileSize::Small ? Qt::AlignHCenter : Qt::AlignLeft;
}

int TileViewModel::IconRowSpan() const
{
    // Small has no title or state rows in use, so the icon spans all three.
    return m_size == TileSize::Small ? 3 : 1;
}

void TileViewModel::SetTitle(const QString& title)
{
    m_title = title;
    Announce({"Title"});
}

void TileViewModel::SetStateText(const QString& stateText)
{
    m_stateText = stateText;
    Announce({"StateText"});
}

void TileViewModel::SetCornerText(const std::optional<QString>& cornerText)
{
    m_cornerText = cornerText;
    Announce({"CornerText", "CornerVisibility"});
}

Visibility TileViewModel::CornerVisibility() const
{
    return VisibleWhen(IsSet(m_cornerText) && m_size != TileSize::Small);
}

void TileViewModel::SetGlyph(const std::optional<QString>& glyph)
{
    m_glyph = glyph;
    Announce({"Glyph"});
}

void TileViewModel::SetIconBrush(const QBrush& brush)
{
    m_iconBrush = brush;
    Announce({"IconBrush"});
}

ThemeBrush* TileViewModel::AccentBrush() const
{
    return AppTheme::TileBrush();
}

void TileViewModel::SetIsAddTile(bool isAddTile)
{
    m_isAddTile = isAddTile;
    Announce({"IsAddTile", "ContentVisibility", "AddTileVisibility", "EditOverlayVisibility"});
}

void TileViewModel::SetIsEditing(bool isEditing)
{
    m_isEditing = isEditing;
    Announce({"IsEditing", "EditOverlayVisibility"});
}

Visibility TileViewModel::ContentVisibility() const
{
    return VisibleWhen(!m_isAddTile);
}

Visibility TileViewModel::AddTileVisibility() const
{
    return VisibleWhen(m_isAddTile);
}

Visibility TileViewModel::EditOverlayVisibility() const
{
    // The add tile has nothing to edit, so it stays without edit buttons while the grid is being
    // edited.
    return VisibleWhen(m_isEditing && !m_isAddTile);
}

void TileViewModel::ApplyEntity(const std::optional<EntityRecord>& record, MdiIconMap& icons)
{
    const QString domain = record ? record->EffectiveDomain() : EntityRecord::DomainOfId(m_entityId);
    QString name = m_entityId;
    // The friendly name wins, then the record's id; a record with neither gives an empty name.
    if (record)
        name = IsSet(record->FriendlyName) ? *record->FriendlyName : record->EntityId.value_or(QString());
    const std::optional<QString> automaticGlyph = record
        ? EntityIcons::ResolveGlyph(record->EntityId, domain, record->AttributesJson, icons)
        : EntityIcons::ResolveGlyph(m_entityId, domain, std::nullopt, icons);
    // A missing record reads "unavailable", while a record without a state reads "unknown".
    const QString stateText = record ? TilePresentation::FormatStateText(domain, record->State, record->AttributesJson)
                                     : QStringLiteral("unavailable");
    const std::optional<QString> state = record ? record->State : std::nullopt;
    const StateColors::IconStatus status = StateColors::GetStatus(domain, state);
    const QBrush statusBrush = StateColors::BrushOf(status);

    m_entityName = name;
    Announce({"EntityName"});
    SetTitle(IsSet(m_customName) ? *m_customName : name);
    SetStateText(stateText);
    // A climate tile's state line holds the temperature, so its mode goes in the corner:
    // "heat_cool" shows as "Heat cool". Passing none elsewhere clears a corner left from an
    // earlier entity.
    SetCornerText(record && domain == Climate ? TilePresentation::PrettifyState(record->State) : std::nullopt);

    std::optional<QString> customGlyph = IsSet(m_customIcon) ? icons.GetGlyph(m_customIcon) : std::nullopt;
    // A custom icon for which the map has no glyph gives way to the automatic one.
    SetGlyph(customGlyph ? customGlyph : automaticGlyph);

    if (domain == Climate) {
        // A custom colour for this state comes first; otherwise the climate brushes decide, given
        // the status brush. Other domains ignore the custom colours.
        const std::optional<QColor> custom = ClimateColors::GetIconColor(m_iconColors, state);
        SetIconBrush(custom ? QBrush(*custom) : ClimateBrushes::ForState(state, statusBrush));
    } else {
        SetIconBrush(statusBrush);
    }

    // Until this write IconSpinning still answers for the previous state, so it is announced last.
    m_isActive = status == StateColors::IconStatus::Active;
    Announce({"IconSpinning"});
}
