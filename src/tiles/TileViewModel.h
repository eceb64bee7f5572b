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
    QString EntityId() const { return m_entityId; }
    void SetEntityId(const QString& entityId) { m_entityId = entityId; }
    std::optional<QString> CustomName() const { return m_customName; }
    void SetCustomName(const std::optional<QString>& name) { m_customName = name; }
    std::optional<QString> CustomIcon() const { return m_customIcon; }
    void SetCustomIcon(const std::optional<QString>& icon) { m_customIcon = icon; }
    std::optional<QString> IconColors() const { return m_iconColors; }
    void SetIconColors(const std::optional<QString>& iconColors) { m_iconColors = iconColors; }

    bool AnimateOnActive() const { return m_animateOnActive; }
    void SetAnimateOnActive(bool animate);
    bool IconSpinning() const { return m_animateOnActive && m_isActive; }

    TileSize Size() const { return m_size; }
    void SetSize(TileSize size);
    int CellColumnSpan() const;
    int CellRowSpan() const;
    Visibility TextVisibility() const;
    Qt::Alignment IconHorizontalAlignment() const;
    int IconRowSpan() const;

    QString EntityName() const { return m_entityName; }
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    QString StateText() const { return m_stateText; }
    void SetStateText(const QString& stateText);
    std::optional<QString> CornerText() const { return m_cornerText; }
    void SetCornerText(const std::optional<QString>& cornerText);
    Visibility CornerVisibility() const;

    // One Material Design Icons character, or none when no icon is known.
    std::optional<QString> Glyph() const { return m_glyph; }
    void SetGlyph(const std::optional<QString>& glyph);
    QBrush IconBrush() const { return m_iconBrush; }
    void SetIconBrush(const QBrush& brush);
    // The shared tile background; it recolours itself, so it is never announced.
    ThemeBrush* AccentBrush() const;

    bool IsAddTile() const { return m_isAddTile; }
    void SetIsAddTile(bool isAddTile);
    bool IsEditing() const { return m_isEditing; }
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

    QString m_entityId;
    std::optional<QString> m_customName;
    std::optional<QString> m_customIcon;
    std::optional<QString> m_iconColors;
    bool m_animateOnActive = false;
    bool m_isActive = false;
    TileSize m_size = TileSize::Medium;
    QString m_entityName;
    QString m_title;
    QString m_stateText;
    std::optional<QString> m_cornerText;
    std::optional<QString> m_glyph;
    QBrush m_iconBrush;
    bool m_isAddTile = false;
    bool m_isEditing = false;
};
