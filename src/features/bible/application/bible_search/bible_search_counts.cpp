/*
 * Turns count states into chip text, holds the two fixed edition lists, and merges what other
 * editions' indexes find into one list in verse order. The merge walks the also-match editions in
 * order, searches those whose index is already built, and joins results by verse tag, both with
 * each other and against the tags already shown. Nothing is loaded here, so an edition without a
 * built index simply adds nothing.
 */
#include "features/bible/application/bible_search/bible_search_counts.h"

#include "constants/bible_translations.h"

#include <QHash>

#include <algorithm>

QString bibleSearchCountText(const BibleSearchCount &count)
{
    switch (count.state) {
    case BibleSearchCountState::loading:
        return QStringLiteral("\u2026");
    case BibleSearchCountState::known:
        return QString::number(count.count);
    case BibleSearchCountState::unavailable:
        // Leaves the switch for the dash below, which also covers a value outside the enumeration.
        break;
    }
    return QStringLiteral("\u2013");
}

namespace BibleSearchEditions {

const QStringList &countEditions()
{
    static const QStringList ids = {QStringLiteral("esv"), QStringLiteral("kjv"), QStringLiteral("nasb"), QStringLiteral("bsb"),
        QStringLiteral("web"), QStringLiteral("nkjv"), QStringLiteral("csb")};
    return ids;
}

const QStringList &alsoMatchEditions()
{
    static const QStringList ids
        = {QStringLiteral("esv"), QStringLiteral("kjv"), QStringLiteral("nasb"), QStringLiteral("bsb"), QStringLiteral("web")};
    return ids;
}

QString label(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // An id missing from the table still gets a label: "xyz" becomes "XYZ".
    return entry && !entry->abbreviation.isEmpty() ? entry->abbreviation : translationId.toUpper();
}

QString verseTag(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace BibleSearchEditions

QList<BibleSearchAlsoMatch> computeBibleSearchAlsoMatches(const BibleSearchAlsoMatchInput &input)
{
    struct Entry
    {
        BibleSearchAlsoMatch match;
        qint32 sortKey;
    };
    std::vector<Entry> entries;
    // Maps a verse tag to its position in `entries`; a position stays good when the vector grows
    // and moves its elements, a pointer would not.
    QHash<QString, size_t> byTag;
    for (const QString &edition : BibleSearchEditions::alsoMatchEditions()) {
        if (edition == input.translationId) {
            continue;
        }
        const BibleSearchIndexPtr index = input.peekIndex ? input.peekIndex(edition) : nullptr;
        if (!index) {
            continue;
        }
        const QString label = BibleSearchEditions::label(edition);
        // Holding the shared result keeps the positions alive through the loop, whatever the
        // index's own cache drops.
        const auto hits = index->search(input.query);
        for (const int position : hits->hits) {
            const qint32 key = index->verseKeys()[size_t(position)];
            const BibleSearchBook &book = index->books().at(BibleSearchIndex::bookOrdinalOf(key));
            if ((input.testament && book.testament != *input.testament) || (input.bookId && book.id != *input.bookId)) {
                continue;
            }
            const int chapter = BibleSearchIndex::chapterOf(key);
            const int verse = BibleSearchIndex::verseOf(key);
            const QString tag = BibleSearchEditions::verseTag(book.id, chapter, verse);
            if (input.shown.contains(tag)) {
                continue;
            }
            if (const auto found = byTag.constFind(tag); found != byTag.constEnd()) {
                // The hit stays that of the first edition to match, and later ones add only their
                // label: a verse found in esv and then kjv is one entry with two labels.
                entries[*found].match.labels.append(label);
                continue;
            }
            std::optional<BibleSearchHit> hit;
            std::optional<QString> own;
            if (input.ownIndex) {
                const std::optional<int> ownPosition = input.ownIndex->indexOf(book.id, chapter, verse);
                if (!ownPosition) {
                    // The searched translation has no such verse, so there is no text of its own
                    // to show.
                    continue;
                }
                hit = input.ownIndex->hitAt(*ownPosition);
            } else {
                hit = index->hitAt(position);
                own = label;
            }
            byTag.insert(tag, entries.size());
            entries.push_back(Entry{BibleSearchAlsoMatch{*hit, {label}, own}, key});
        }
    }
    // The key is the one from the edition that matched first, so verse order across editions
    // relies on their indexes listing the books alike.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.sortKey < b.sortKey; });
    QList<BibleSearchAlsoMatch> matches;
    // Cutting after the sort keeps the earliest verses, not those of the first edition.
    for (size_t i = 0; i < entries.size() && i < size_t(BibleSearchEditions::kMaxAlsoMatches); ++i) {
        matches.append(std::move(entries[i].match));
    }
    return matches;
}
