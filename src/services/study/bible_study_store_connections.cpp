// Passages compared by the verses they cover rather than by id: the same study, linked
// studies, and the links of a verse range.

#include "services/study/bible_study_store.h"

#include "services/study/verse_range_key.h"

#include <QSet>

// Built anew from the held passages on each call, so a method that compares many ids takes one
// lookup and reuses it through its loop.
PassageRangeKeyLookup BibleStudyStore::rangeKeyLookup() const
{
    return PassageRangeKeyLookup(m_data.passages);
}

bool BibleStudyStore::isSamePassage(const QString &a, const QString &b) const
{
    if (a == b) {
        return true;
    }
    const PassageRangeKeyLookup keys = rangeKeyLookup();
    return keys.keyOf(a) == keys.keyOf(b);
}

// The direction of a link does not count: one stored from A to B answers true for (A, B) and for
// (B, A). Both ends are compared by range key, so a link made under another id of the same range
// counts too. addReference relies on this to refuse a second link.
bool BibleStudyStore::passagesConnected(const QString &a, const QString &b) const
{
    const PassageRangeKeyLookup keys = rangeKeyLookup();
    const QString ka = keys.keyOf(a);
    const QString kb = keys.keyOf(b);
    for (const ReferenceLink &link : m_data.references) {
        const QString from = keys.keyOf(link.fromPassageId);
        const QString to = keys.keyOf(link.toPassageId);
        if ((from == ka && to == kb) || (from == kb && to == ka)) {
            return true;
        }
    }
    return false;
}

QStringList BibleStudyStore::connectedRangeKeys(const QString &passageId) const
{
    const PassageRangeKeyLookup keys = rangeKeyLookup();
    const QString key = keys.keyOf(passageId);
    QStringList connected;
    QSet<QString> seen;
    for (const ReferenceLink &link : m_data.references) {
        const QString from = keys.keyOf(link.fromPassageId);
        const QString to = keys.keyOf(link.toPassageId);
        // Picks the end opposite the asked passage, or null when the link touches neither side.
        // The pointer aims at this round's locals, so the key is copied into the results before
        // the round ends.
        const QString *other = from == key ? &to : (to == key ? &from : nullptr);
        if (other && !seen.contains(*other)) {
            seen.insert(*other);
            connected.append(*other);
        }
    }
    return connected;
}

QList<LinkedPassage> BibleStudyStore::getReferencesForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse) const
{
    QList<LinkedPassage> linked;
    QSet<QString> seen;
    // Both ends are included, and a lastVerse below firstVerse gives an empty list. A passage
    // reached from several verses stays once, at the place where the lowest of them found it.
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        for (LinkedPassage &found : getReferencesForVerse(bookId, chapter, verse)) {
            // Taken before the move below, after which found can no longer be relied on to hold
            // its passage.
            const QString key = passageRangeKey(found.passage);
            if (!seen.contains(key)) {
                seen.insert(key);
                linked.append(std::move(found));
            }
        }
    }
    return linked;
}
