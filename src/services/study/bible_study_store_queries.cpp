// What a passage, a topic, a verse or a chapter carries, read afresh from the current lists
// on every call: nothing is cached, so an answer is never older than the last change.

#include "services/study/bible_study_store.h"

#include "services/bible/bible_text_source.h"
#include "services/study/verse_range_key.h"
#include "utils/errors.h"

#include <QSet>

#include <algorithm>

namespace {

// The book of a passage's reference against the one asked for: lower-cased, each blank a
// hyphen, nothing trimmed ("1 John" is "1-john"). Compared in place, since the reader asks
// this of every stored passage for every verse it shows.
bool sameContainingBook(const QString &stored, const QString &asked)
{
    // Folding turns one character into exactly one character, so names of different length can
    // never match, and the loop below may index both strings with the same `i`.
    if (stored.size() != asked.size()) {
        return false;
    }
    // Both sides go through the fold, so a blank and a hyphen are equal whichever side holds them:
    // stored "1 John" matches asked "1-john" as well as "1 JOHN".
    const auto fold = [](QChar c) { return c == QLatin1Char(' ') ? QLatin1Char('-') : c.toLower(); };
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (fold(stored[i]) != fold(asked[i])) {
            return false;
        }
    }
    return true;
}

// Blanks and hyphens stay distinct here: "john" matches "John", but "1-john" does not match "1
// John". The caller has to pass the book in the form the stored side uses.
bool sameBookIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A reference lies within one chapter and both of its ends count. With verseStart 16 and verseEnd
// 18, verse 17 is held and 19 is not; without a verseEnd the end falls back to verseStart, so 16
// alone is held.
bool referenceHolds(const BibleReference &ref, int chapter, int verse)
{
    return ref.chapter == chapter && ref.verseStart <= verse && verse <= ref.verseEnd.value_or(ref.verseStart);
}

} // namespace

// Scans the list in stored order, so the first passage with the id answers. The caller gets a
// copy, which later changes to the store do not reach.
std::optional<BiblePassage> BibleStudyStore::getPassageById(const QString &passageId) const
{
    for (const BiblePassage &passage : m_data.passages) {
        if (passage.id == passageId) {
            return passage;
        }
    }
    return std::nullopt;
}

QList<StudyNote> BibleStudyStore::getNotesForPassage(const QString &passageId) const
{
    QList<StudyNote> notes;
    for (const StudyNote &note : m_data.notes) {
        if (note.passageId == passageId) {
            notes.append(note);
        }
    }
    return notes;
}

// Picks the note with the greatest updatedAt. The comparison is strict, so on a tie the note
// earlier in the list stays: times 5, 9, 9 give the second note.
std::optional<StudyNote> BibleStudyStore::getNoteForPassage(const QString &passageId) const
{
    // Points into m_data.notes, so that one note is copied at the return instead of one per better
    // match. Nothing alters the list during the loop.
    const StudyNote *newest = nullptr;
    for (const StudyNote &note : m_data.notes) {
        if (note.passageId == passageId && (!newest || note.updatedAt > newest->updatedAt)) {
            newest = &note;
        }
    }
    return newest ? std::optional<StudyNote>(*newest) : std::nullopt;
}

// Walks the topics rather than the passage's ids, so the result has the stored order of the
// topics, not the order they were attached in. An id without a stored topic drops out.
QList<Topic> BibleStudyStore::getTopicsForPassage(const QString &passageId) const
{
    const QStringList *ids = m_data.passageTopics.find(passageId);
    QList<Topic> topics;
    if (!ids) {
        return topics;
    }
    for (const Topic &topic : m_data.topics) {
        if (ids->contains(topic.id)) {
            topics.append(topic);
        }
    }
    return topics;
}

// The map tells which passages carry the topic, the passage list gives their order. An id that the
// map names but no stored passage has adds nothing to the result.
QList<BiblePassage> BibleStudyStore::getPassagesForTopic(const QString &topicId) const
{
    QSet<QString> ids;
    for (const PassageTopicMap::Entry &entry : m_data.passageTopics) {
        if (entry.second.contains(topicId)) {
            ids.insert(entry.first);
        }
    }
    QList<BiblePassage> passages;
    if (ids.isEmpty()) {
        return passages;
    }
    for (const BiblePassage &passage : m_data.passages) {
        if (ids.contains(passage.id)) {
            passages.append(passage);
        }
    }
    return passages;
}

// Counts map entries without looking at m_data.passages, so the number can exceed the size of
// getPassagesForTopic() when the map names a passage that is not stored.
int BibleStudyStore::getPassageCountForTopic(const QString &topicId) const
{
    int count = 0;
    for (const PassageTopicMap::Entry &entry : m_data.passageTopics) {
        if (entry.second.contains(topicId)) {
            ++count;
        }
    }
    return count;
}

std::optional<VerseNote> BibleStudyStore::getVerseNoteById(const QString &verseNoteId) const
{
    for (const VerseNote &note : m_data.verseNotes) {
        if (note.id == verseNoteId) {
            return note;
        }
    }
    return std::nullopt;
}

QList<VerseNoteAppearance> BibleStudyStore::getAllAppearancesForNote(const QString &verseNoteId) const
{
    QList<VerseNoteAppearance> appearances;
    for (const VerseNoteAppearance &appearance : m_data.verseNoteAppearances) {
        if (appearance.noteId == verseNoteId) {
            appearances.append(appearance);
        }
    }
    return appearances;
}

// The book is compared exactly, letter case included, unlike in the verse queries below. The
// caller must pass the id just as the marks hold it.
QList<Markup> BibleStudyStore::getReaderMarksForChapter(const QString &bookId, int chapter) const
{
    QList<Markup> marks;
    for (const Markup &mark : m_data.markups) {
        if (mark.chapter == chapter && mark.bookId == bookId) {
            marks.append(mark);
        }
    }
    return marks;
}

QList<ReferenceLink> BibleStudyStore::getReferencesForPassage(const QString &passageId) const
{
    QList<ReferenceLink> links;
    QSet<QString> seen;
    for (const ReferenceLink &link : m_data.references) {
        if (link.fromPassageId != passageId && link.toPassageId != passageId) {
            continue;
        }
        // The end that is not the passage asked for. For a link from a passage to itself this is
        // that same passage.
        const QString &other = link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
        // Joined by a character no id holds, so that no two different links share a key.
        const QString key = QStringList{other, referenceTypeName(link.type), link.fromVerseNoteId.value_or(QString()),
            link.toVerseNoteId.value_or(QString())}
                                .join(QChar(0));
        // The key holds no direction. Asked for A, a link A to B and a later one B to A of the
        // same type, both without verse notes, share a key, and the one stored first is returned.
        // A different type keeps both.
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        links.append(link);
    }
    return links;
}

QList<BiblePassage> BibleStudyStore::getPassagesContainingVerse(const QString &book, int chapter, int verse) const
{
    QList<BiblePassage> passages;
    for (const BiblePassage &passage : m_data.passages) {
        // The number test comes first because it is cheap and fails for most of a large list; the
        // book names are then compared only for passages that hold the verse.
        if (referenceHolds(passage.reference, chapter, verse) && sameContainingBook(passage.reference.book, book)) {
            passages.append(passage);
        }
    }
    return passages;
}

// Passages over the same verse can share topics, so `seen` keeps the first occurrence. With topics
// stored as A, B, C, a first passage carrying A and B and a second carrying B and C give A, B, C.
QList<Topic> BibleStudyStore::getTopicsForVerse(const QString &book, int chapter, int verse) const
{
    QList<Topic> topics;
    QSet<QString> seen;
    for (const BiblePassage &passage : getPassagesContainingVerse(book, chapter, verse)) {
        for (const Topic &topic : getTopicsForPassage(passage.id)) {
            if (!seen.contains(topic.id)) {
                seen.insert(topic.id);
                topics.append(topic);
            }
        }
    }
    return topics;
}

QList<StudyNote> BibleStudyStore::getNotesForVerse(const QString &book, int chapter, int verse) const
{
    // The passages' own verse lists, with the book compared by case only: they hold the
    // book's display name.
    QSet<QString> passageIds;
    // The verse list decides here, not the passage's own reference as in
    // getPassagesContainingVerse(). A passage with an empty verse list therefore contributes no
    // notes, even if its reference covers the verse.
    for (const BiblePassage &passage : m_data.passages) {
        for (const BibleVerse &stored : passage.verses) {
            if (referenceHolds(stored.reference, chapter, verse) && sameBookIgnoringCase(stored.reference.book, book)) {
                passageIds.insert(passage.id);
                break;
            }
        }
    }
    QList<StudyNote> notes;
    if (passageIds.isEmpty()) {
        return notes;
    }
    // One walk over the notes against the id set keeps their stored order and returns each stored
    // note once, however many passages hold the verse.
    for (const StudyNote &note : m_data.notes) {
        if (passageIds.contains(note.passageId)) {
            notes.append(note);
        }
    }
    return notes;
}

// Works in three steps: find the passages holding the verse, collect the links that touch them,
// then resolve each link's other end. The result follows the stored order of the links.
QList<LinkedPassage> BibleStudyStore::getReferencesForVerse(const QString &book, int chapter, int verse) const
{
    QList<LinkedPassage> linked;
    const QList<BiblePassage> holding = getPassagesContainingVerse(book, chapter, verse);
    if (holding.isEmpty()) {
        return linked;
    }
    QSet<QString> ids;
    for (const BiblePassage &passage : holding) {
        ids.insert(passage.id);
    }
    // The links first, then only their other ends looked up: a verse has few links, the
    // store many passages.
    struct Candidate
    {
        // Both pointers lead into m_data.references, so a candidate is valid only as long as that
        // list is unchanged. The function neither waits nor modifies the store, and the candidates
        // do not outlive it.
        const ReferenceLink *link;
        const QString *other;
        bool outgoing;
    };
    QList<Candidate> candidates;
    QSet<QString> wanted;
    for (const ReferenceLink &link : m_data.references) {
        // When both ends hold the verse, the "from" side decides: the link counts as outgoing and
        // its toPassageId is the other end.
        const bool outgoing = ids.contains(link.fromPassageId);
        if (!outgoing && !ids.contains(link.toPassageId)) {
            continue;
        }
        const QString &other = outgoing ? link.toPassageId : link.fromPassageId;
        candidates.append(Candidate{&link, &other, outgoing});
        wanted.insert(other);
    }
    if (candidates.isEmpty()) {
        return linked;
    }
    QHash<QString, const BiblePassage *> byId;
    for (const BiblePassage &passage : m_data.passages) {
        // The first stored passage of an id answers for it.
        if (wanted.contains(passage.id) && !byId.contains(passage.id)) {
            byId.insert(passage.id, &passage);
        }
    }
    QSet<QString> seenRanges;
    for (const Candidate &candidate : candidates) {
        const auto other = byId.constFind(*candidate.other);
        if (other == byId.constEnd()) {
            continue;
        }
        // Repeats are judged by range key, not by passage id, so two passages with equal keys give
        // one entry, the one whose link is stored first. A link whose other end is not stored was
        // skipped above and does not use up a range.
        const QString range = passageRangeKey(**other);
        if (seenRanges.contains(range)) {
            continue;
        }
        seenRanges.insert(range);
        linked.append(LinkedPassage{*candidate.link, **other, candidate.outgoing});
    }
    return linked;
}

// An appearance is listed once even if several of its verses match, and is left out when its note
// is not stored.
QList<VerseNoteOnVerse> BibleStudyStore::getVerseNoteAppearancesForVerse(const QString &bookId, int chapter, int verse) const
{
    QList<VerseNoteOnVerse> found;
    // Built at the first appearance on the verse: most verses show none.
    std::optional<QHash<QString, const VerseNote *>> notesById;
    for (const VerseNoteAppearance &appearance : m_data.verseNoteAppearances) {
        const bool onVerse = std::any_of(appearance.verses.begin(), appearance.verses.end(),
            [&](const VerseRef &ref) { return ref.chapter == chapter && ref.verse == verse && sameBookIgnoringCase(ref.bookId, bookId); });
        if (!onVerse) {
            continue;
        }
        if (!notesById) {
            // The optional tells "not built yet" from "built but empty", so a store without verse
            // notes does not rebuild the table at every further appearance.
            notesById.emplace();
            notesById->reserve(m_data.verseNotes.size());
            for (const VerseNote &note : m_data.verseNotes) {
                notesById->insert(note.id, &note);
            }
        }
        const auto note = notesById->constFind(appearance.noteId);
        if (note != notesById->constEnd()) {
            found.append(VerseNoteOnVerse{**note, appearance});
        }
    }
    return found;
}

QList<CommentaryEntry> BibleStudyStore::getCommentariesForVerse(const QString &bookName, int chapter, int verse) const
{
    QList<CommentaryEntry> entries;
    // Only the lookup uses the normalized name; the entries carry the name as the caller passed
    // it.
    const QString book = CommentaryCompactIndex::normalizedBookName(bookName);
    for (const CommentaryCompactIndexPtr &index : m_commentaryIndexes) {
        const QList<CommentaryCompactEntry> passages = index->passages(book, chapter, verse);
        // Numbering restarts for each index. The entry id also contains the index's id, which
        // keeps first entries of different indexes apart.
        int n = 0;
        for (const CommentaryCompactEntry &passage : passages) {
            entries.append(commentaryEntry(*index, passage, bookName, chapter, verse, ++n));
        }
    }
    return entries;
}

// The id joins index id, book, chapter, verse and running number: index "a", John 3:16, second
// entry gives "a-John-3-16-2". The id changes if `n` does, so callers must count in a stable
// order.
CommentaryEntry BibleStudyStore::commentaryEntry(
    const CommentaryCompactIndex &index, const CommentaryCompactEntry &entry, const QString &bookName, int chapter, int verse, int n)
{
    return CommentaryEntry{QStringLiteral("%1-%2-%3-%4-%5").arg(index.id, bookName).arg(chapter).arg(verse).arg(n),
        commentaryCategoryFromLabel(index.category), index.author, entry.work, entry.text, bookName, chapter, verse, index.portraitPath,
        index.period, index.source, index.sourceUrl};
}

// Gives one result per hymnal appearance of each hymn whose reference covers the verse: a hymn in
// three hymnals gives three results, a hymn in none gives one. Two covering references to the same
// hymn each give their own set.
QList<HymnLookupResult> BibleStudyStore::getHymnsForVerse(const QString &bookId, int chapter, int verse) const
{
    QList<HymnLookupResult> results;
    if (!m_hymnLibrary) {
        return results;
    }
    const HymnLibrary &library = *m_hymnLibrary;
    // Built at the first reference that covers the verse: most verses have none.
    struct Lookups
    {
        QHash<QString, const Hymn *> hymns;
        QHash<QString, const HymnalSource *> hymnals;
        QHash<QString, const Tune *> tunes;
    };
    std::optional<Lookups> lookups;
    for (const HymnScriptureRef &ref : library.scriptureRefs) {
        if (!ref.covers(bookId, chapter, verse)) {
            continue;
        }
        if (!lookups) {
            lookups.emplace();
            for (const Hymn &hymn : library.hymns) {
                lookups->hymns.insert(hymn.id, &hymn);
            }
            for (const HymnalSource &hymnal : library.hymnalSources) {
                lookups->hymnals.insert(hymnal.shortCode, &hymnal);
            }
            for (const Tune &tune : library.tunes) {
                lookups->tunes.insert(tune.shortCode, &tune);
            }
        }
        // value() yields a null pointer for an unknown id, so a reference to a hymn the library
        // does not hold is skipped.
        const Hymn *hymn = lookups->hymns.value(ref.hymnId);
        if (!hymn) {
            continue;
        }
        QList<HymnExternalLink> links;
        for (const HymnExternalLink &link : library.externalLinks) {
            if (link.hymnId == hymn->id) {
                links.append(link);
            }
        }
        // Stable, so links with equal sortOrder keep the library's order.
        std::stable_sort(
            links.begin(), links.end(), [](const HymnExternalLink &a, const HymnExternalLink &b) { return a.sortOrder < b.sortOrder; });
        bool inHymnal = false;
        for (const HymnalAppearance &appearance : library.appearances) {
            if (appearance.hymnId != hymn->id) {
                continue;
            }
            inHymnal = true;
            HymnLookupResult result{*hymn, ref};
            // An unknown hymnal code does not drop the result: the field keeps its initial value
            // and the number and audio are still filled in. The tune below is treated the same
            // way.
            if (const HymnalSource *hymnal = lookups->hymnals.value(appearance.hymnalShortCode)) {
                result.hymnal = *hymnal;
            }
            if (appearance.tuneShortCode) {
                if (const Tune *tune = lookups->tunes.value(*appearance.tuneShortCode)) {
                    result.tune = *tune;
                }
            }
            result.hymnNumber = appearance.hymnNumber;
            result.audioUrl = appearance.audioUrl;
            result.pianoAudioUrl = appearance.audioUrlPiano;
            result.organAudioUrl = appearance.audioUrlOrgan;
            result.externalLinks = links;
            results.append(std::move(result));
        }
        // Without this, a hymn that is in no hymnal would vanish although its reference covers the
        // verse. Its result has the hymn, reference and links, but no hymnal details.
        if (!inHymnal) {
            HymnLookupResult result{*hymn, ref};
            result.externalLinks = links;
            results.append(std::move(result));
        }
    }
    return results;
}

bool BibleStudyStore::hasStudyForVerse(const QString &bookId, int chapter, int verse) const
{
    // Commentaries and the verse lists of passages are keyed by the book's display name.
    QString bookName = bookId;
    BibleTextSource &source = text();
    if (source.isBibleLoaded(QStringLiteral("kjv"))) {
        try {
            // If the book has no metadata, or StateError is thrown, bookName stays equal to bookId
            // and the checks below still run with it.
            if (const std::optional<BibleBookMeta> meta = source.getBookMeta(bookId, QStringLiteral("kjv"))) {
                bookName = meta->name;
            }
        } catch (const StateError &) { }
    }
    // References and hymns are asked by id, commentaries and notes by display name. `||` stops at
    // the first list that is not empty, so the later queries run only when the earlier ones found
    // nothing.
    return !getCommentariesForVerse(bookName, chapter, verse).isEmpty() || !getReferencesForVerse(bookId, chapter, verse).isEmpty()
        || !getHymnsForVerse(bookId, chapter, verse).isEmpty() || !getNotesForVerse(bookName, chapter, verse).isEmpty();
}
