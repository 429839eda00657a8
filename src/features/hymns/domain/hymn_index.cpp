/*
 * Joins hymnals, appearances and authors into one lookup by hymn id. The hymnal table has to be
 * filled first, since an appearance knows only its hymnal's short code; author traditions are then
 * merged into the same sets, which drop duplicates. Lists are sorted once at the end, so later
 * reads are plain lookups.
 */
#include "features/hymns/domain/hymn_index.h"

#include "models/hymns/author_traditions.h"

#include <algorithm>

namespace {

bool hasText(const std::optional<QString> &url)
{
    return url && !url->isEmpty();
}

// Takes its own copy to sort. The names come from sets, whose iteration order is not fixed, so
// without the sort equal libraries could give differently ordered lists.
QStringList sortedByCodeUnits(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    return names;
}

} // namespace

HymnIndex HymnIndex::from(const HymnLibrary &library)
{
    QHash<QString, QString> traditionByHymnal;
    traditionByHymnal.reserve(library.hymnalSources.size());
    for (const HymnalSource &source : library.hymnalSources) {
        traditionByHymnal.insert(source.shortCode, source.tradition);
    }

    HymnIndex index;
    QHash<QString, QSet<QString>> traditions;
    for (const HymnalAppearance &appearance : library.appearances) {
        if (hasText(appearance.audioUrlPiano) || hasText(appearance.audioUrlOrgan)) {
            index.m_playableIds.insert(appearance.hymnId);
        }
        const auto tradition = traditionByHymnal.constFind(appearance.hymnalShortCode);
        if (tradition != traditionByHymnal.cend() && *tradition != QLatin1String("unknown")) {
            traditions[appearance.hymnId].insert(*tradition);
        }
    }
    for (const Hymn &hymn : library.hymns) {
        const QStringList fromAuthor = authorTraditions(hymn.author);
        if (!fromAuthor.isEmpty()) {
            // Looked up only when the author yields something, because operator[] would otherwise
            // leave an empty entry for the hymn.
            QSet<QString> &set = traditions[hymn.id];
            for (const QString &name : fromAuthor) {
                set.insert(name);
            }
        }
    }

    QSet<QString> all;
    index.m_traditionsByHymn.reserve(traditions.size());
    for (auto it = traditions.cbegin(); it != traditions.cend(); ++it) {
        all.unite(it.value());
        index.m_traditionsByHymn.insert(it.key(), sortedByCodeUnits(QStringList(it.value().cbegin(), it.value().cend())));
    }
    index.m_allTraditions = sortedByCodeUnits(QStringList(all.cbegin(), all.cend()));
    return index;
}

QStringList HymnIndex::traditionsFor(const QString &hymnId) const
{
    // value gives an empty list for an unknown id and adds no entry.
    return m_traditionsByHymn.value(hymnId);
}
