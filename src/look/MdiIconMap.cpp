#include "MdiIconMap.h"

#include "HexNumber.h"

#include <QFile>
#include <QStringView>
#include <algorithm>

namespace {

bool IsCodePoint(quint32 value)
{
    return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// Skips lines without a name before the "=" or without a code after it, and codes that are not
// Unicode code points; a later line with the same name replaces the earlier one.
void AddLine(QStringView line, QHash<QString, QString>& glyphs)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 1 || equals > line.size() - 2)
        return;
    const std::optional<quint32> code = ParseHex32(line.sliced(equals + 1));
    if (!code || !IsCodePoint(*code))
        return;
    const char32_t codePoint = *code;
    glyphs.insert(line.first(equals).toString(), QString::fromUcs4(&codePoint, 1));
}

}  // namespace

MdiIconMap::MdiIconMap(QString mapFile)
    : m_mapFile(std::move(mapFile))
{
}

MdiIconMap::~MdiIconMap() = default;

MdiIconMap& MdiIconMap::Shared()
{
    static MdiIconMap* const shared = new MdiIconMap(ShippedMapFile());
    return *shared;
}

QString MdiIconMap::ShippedMapFile()
{
    return QStringLiteral(":/Assets/Fonts/mdi-map.txt");
}

MdiIconMap::GlyphTable MdiIconMap::ReadMapFile(const QString& path)
{
    GlyphTable glyphs;
    QFile file(path);
    if (!file.exists())
        return glyphs;
    // A file that cannot be read leaves the map empty: the app goes on without tile icons
    // rather than failing at its first tile, and does not try the file again at every refresh.
    if (!file.open(QIODevice::ReadOnly))
        return glyphs;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return glyphs;

    const QString text = QString::fromUtf8(bytes);
    const QStringView all(text);
    glyphs.reserve(text.count(u'\n') + 1);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        AddLine(all.sliced(start, end - start), glyphs);
        // A line ends with a line feed, a carriage return, or both.
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return glyphs;
}

void MdiIconMap::EnsureLoaded()
{
    if (Glyphs.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(SyncRoot);
    if (Glyphs.load(std::memory_order_acquire))
        return;
    m_ownedGlyphs = std::make_unique<const GlyphTable>(ReadMapFile(m_mapFile));
    Glyphs.store(m_ownedGlyphs.get(), std::memory_order_release);
}

std::optional<QString> MdiIconMap::GetGlyph(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return std::nullopt;
    EnsureLoaded();
    const GlyphTable& glyphs = *Glyphs.load(std::memory_order_acquire);
    const auto found = glyphs.constFind(*name);
    if (found == glyphs.constEnd())
        return std::nullopt;
    return *found;
}

const QList<IconItem>& MdiIconMap::GetSortedEntries()
{
    EnsureLoaded();
    if (const QList<IconItem>* sorted = SortedEntries.load(std::memory_order_acquire))
        return *sorted;
    std::lock_guard lock(SyncRoot);
    if (const QList<IconItem>* sorted = SortedEntries.load(std::memory_order_acquire))
        return *sorted;

    const GlyphTable& glyphs = *Glyphs.load(std::memory_order_acquire);
    auto entries = std::make_unique<QList<IconItem>>();
    entries->reserve(glyphs.size());
    for (auto entry = glyphs.constBegin(); entry != glyphs.constEnd(); ++entry)
        entries->append(IconItem(entry.key(), entry.value()));
    // QString's operator< compares UTF-16 code units: "a-b" before "ab", upper before lower case.
    std::sort(entries->begin(), entries->end(),
              [](const IconItem& a, const IconItem& b) { return a.Name < b.Name; });
    m_ownedSortedEntries = std::move(entries);
    SortedEntries.store(m_ownedSortedEntries.get(), std::memory_order_release);
    return *m_ownedSortedEntries;
}
