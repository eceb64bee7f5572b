#pragma once

#include "IconItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

// The Material Design Icons names and their glyphs, read once from a map file of lines
// "name=HEX". The app uses the one shared map read from the file it ships; tests make their own
// from files of their choosing. Each part is published only once complete, so lookups never lock.
class MdiIconMap
{
public:
    explicit MdiIconMap(QString mapFile);
    ~MdiIconMap();
    MdiIconMap(const MdiIconMap&) = delete;
    MdiIconMap& operator=(const MdiIconMap&) = delete;

    // The map of the font that ships with the app; created on first use and never freed.
    static MdiIconMap& Shared();
    static QString ShippedMapFile();

    // Reads the file once. A missing or unreadable file leaves the map empty for the whole run.
    void EnsureLoaded();

    // The glyph of exactly that name (case-sensitive); none for a null or empty name, which is
    // answered without loading, and for a name the map lacks.
    std::optional<QString> GetGlyph(const std::optional<QString>& name);

    // Every entry sorted by name, code unit by code unit; built once, the same list every time.
    const QList<IconItem>& GetSortedEntries();

private:
    using GlyphTable = QHash<QString, QString>;

    static GlyphTable ReadMapFile(const QString& path);

    const QString m_mapFile;
    std::mutex SyncRoot;
    std::atomic<const GlyphTable*> Glyphs{nullptr};
    std::atomic<const QList<IconItem>*> SortedEntries{nullptr};
    std::unique_ptr<const GlyphTable> m_ownedGlyphs;
    std::unique_ptr<const QList<IconItem>> m_ownedSortedEntries;
};
