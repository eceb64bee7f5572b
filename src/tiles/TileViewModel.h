#pragma once

#include "EntityRecord.h"
#include "MdiIconMap.h"
#include "ThemeBrush.h"
#include "TileSize.h"
#include "Visibility.h"

#include <QBrush>
#include <QObject>
#include <QString>
#include <optional>

// One tile of a dashboard grid: the stored tile's settings and what the tile shows. Every write
// stores the value, then announces each property it affects through PropertyChanged, in a fixed
// order and also when the value did not change.
class TileViewModel : public QObject
{
    Q_OBJECT

public:
    explicit TileViewModel(QObject* parent = nullptr);

    // Stored settings; their writes announce nothing until the next ApplyEntity shows them.
    QString EntityId() const { return entityId_; }
    void SetEntityId(const QString& entityId) { entityId_ = entityId; }
    std::optional<QString> CustomName() const { return customName_; }
    void SetCustomName(const std::optional<QString>& name) { customName_ = name; }
    std::optional<QString> CustomIcon() const { return customIcon_; }
    void SetCustomIcon(const std::optional<QString>& icon) { customIcon_ = icon; }
    std::optional<QString> IconColors() const { return iconColors_; }
    void SetIconColors(const std::optional<QString>& iconColors) { iconColors_ = iconColors; }

    bool AnimateOnActive() const { return animateOnActive_; }
    void SetAnimateOnActive(bool animate);
    bool IconSpinning() const { return animateOnActive_ && isActive_; }

    TileSize Size() const { return size_; }
    void SetSize(TileSize size);
    int CellColumnSpan() const;
    int CellRowSpan() const;
    Visibility TextVisibility() const;
    Qt::Alignment IconHorizontalAlignment() const;
    int IconRowSpan() const;

    QString EntityName() const { return entityName_; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString StateText() const { return stateText_; }
    void SetStateText(const QString& stateText);
    std::optional<QString> CornerText() const { return cornerText_; }
    void SetCornerText(const std::optional<QString>& cornerText);
    Visibility CornerVisibility() const;

    // One Material Design Icons character, or none when no icon is known.
    std::optional<QString> Glyph() const { return glyph_; }
    void SetGlyph(const std::optional<QString>& glyph);
    QBrush IconBrush() const { return iconBrush_; }
    void SetIconBrush(const QBrush& brush);
    // The shared tile background; it recolours itself, so it is never announced.
    ThemeBrush* AccentBrush() const;

    bool IsAddTile() const { return isAddTile_; }
    void SetIsAddTile(bool isAddTile);
    bool IsEditing() const { return isEditing_; }
    void SetIsEditing(bool isEditing);
    Visibility ContentVisibility() const;
    Visibility AddTileVisibility() const;
    Visibility EditOverlayVisibility() const;

    // Shows the entity's record, or its absence (the entity is not cached).
    void ApplyEntity(const std::optional<EntityRecord>& record, MdiIconMap& icons = MdiIconMap::Shared());

signals:
    void PropertyChanged(const QString& name);

private:
    void Announce(std::initializer_list<const char*> names);

    QString entityId_;
    std::optional<QString> customName_;
    std::optional<QString> customIcon_;
    std::optional<QString> iconColors_;
    bool animateOnActive_ = false;
    bool isActive_ = false;
    TileSize size_ = TileSize::Medium;
    QString entityName_;
    QString title_;
    QString stateText_;
    std::optional<QString> cornerText_;
    std::optional<QString> glyph_;
    QBrush iconBrush_;
    bool isAddTile_ = false;
    bool isEditing_ = false;
};
