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

bool IsSet(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

}  // namespace

TileViewModel::TileViewModel(QObject* parent)
    : QObject(parent)
    , iconBrush_(QColor::fromRgba(0xFFFFFFFF))
{
}

void TileViewModel::Announce(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        emit PropertyChanged(QString::fromLatin1(name));
}

void TileViewModel::SetAnimateOnActive(bool animate)
{
    animateOnActive_ = animate;
    Announce({"AnimateOnActive", "IconSpinning"});
}

void TileViewModel::SetSize(TileSize size)
{
    size_ = size;
    Announce({"Size", "CellColumnSpan", "CellRowSpan", "TextVisibility", "IconHorizontalAlignment", "IconRowSpan",
              "CornerVisibility"});
}

int TileViewModel::CellColumnSpan() const
{
    return TileSpans::ColumnSpan(size_);
}

int TileViewModel::CellRowSpan() const
{
    return TileSpans::RowSpan(size_);
}

Visibility TileViewModel::TextVisibility() const
{
    return VisibleWhen(size_ != TileSize::Small);
}

Qt::Alignment TileViewModel::IconHorizontalAlignment() const
{
    return size_ == TileSize::Small ? Qt::AlignHCenter : Qt::AlignLeft;
}

int TileViewModel::IconRowSpan() const
{
    return size_ == TileSize::Small ? 3 : 1;
}

void TileViewModel::SetTitle(const QString& title)
{
    title_ = title;
    Announce({"Title"});
}

void TileViewModel::SetStateText(const QString& stateText)
{
    stateText_ = stateText;
    Announce({"StateText"});
}

void TileViewModel::SetCornerText(const std::optional<QString>& cornerText)
{
    cornerText_ = cornerText;
    Announce({"CornerText", "CornerVisibility"});
}

Visibility TileViewModel::CornerVisibility() const
{
    return VisibleWhen(IsSet(cornerText_) && size_ != TileSize::Small);
}

void TileViewModel::SetGlyph(const std::optional<QString>& glyph)
{
    glyph_ = glyph;
    Announce({"Glyph"});
}

void TileViewModel::SetIconBrush(const QBrush& brush)
{
    iconBrush_ = brush;
    Announce({"IconBrush"});
}

ThemeBrush* TileViewModel::AccentBrush() const
{
    return AppTheme::TileBrush();
}

void TileViewModel::SetIsAddTile(bool isAddTile)
{
    isAddTile_ = isAddTile;
    Announce({"IsAddTile", "ContentVisibility", "AddTileVisibility", "EditOverlayVisibility"});
}

void TileViewModel::SetIsEditing(bool isEditing)
{
    isEditing_ = isEditing;
    Announce({"IsEditing", "EditOverlayVisibility"});
}

Visibility TileViewModel::ContentVisibility() const
{
    return VisibleWhen(!isAddTile_);
}

Visibility TileViewModel::AddTileVisibility() const
{
    return VisibleWhen(isAddTile_);
}

Visibility TileViewModel::EditOverlayVisibility() const
{
    return VisibleWhen(isEditing_ && !isAddTile_);
}

void TileViewModel::ApplyEntity(const std::optional<EntityRecord>& record, MdiIconMap& icons)
{
    const QString domain = record ? record->EffectiveDomain() : EntityRecord::DomainOfId(entityId_);
    QString name = entityId_;
    if (record)
        name = IsSet(record->FriendlyName) ? *record->FriendlyName : record->EntityId.value_or(QString());
    const std::optional<QString> automaticGlyph = record
        ? EntityIcons::ResolveGlyph(record->EntityId, domain, record->AttributesJson, icons)
        : EntityIcons::ResolveGlyph(entityId_, domain, std::nullopt, icons);
    const QString stateText = record ? TilePresentation::FormatStateText(domain, record->State, record->AttributesJson)
                                     : QStringLiteral("unavailable");
    const std::optional<QString> state = record ? record->State : std::nullopt;
    const StateColors::IconStatus status = StateColors::GetStatus(domain, state);
    const QBrush statusBrush = StateColors::BrushOf(status);

    entityName_ = name;
    Announce({"EntityName"});
    SetTitle(IsSet(customName_) ? *customName_ : name);
    SetStateText(stateText);
    SetCornerText(record && domain == Climate ? TilePresentation::PrettifyState(record->State) : std::nullopt);

    std::optional<QString> customGlyph = IsSet(customIcon_) ? icons.GetGlyph(customIcon_) : std::nullopt;
    SetGlyph(customGlyph ? customGlyph : automaticGlyph);

    if (domain == Climate) {
        const std::optional<QColor> custom = ClimateColors::GetIconColor(iconColors_, state);
        SetIconBrush(custom ? QBrush(*custom) : ClimateBrushes::ForState(state, statusBrush));
    } else {
        SetIconBrush(statusBrush);
    }

    isActive_ = status == StateColors::IconStatus::Active;
    Announce({"IconSpinning"});
}
