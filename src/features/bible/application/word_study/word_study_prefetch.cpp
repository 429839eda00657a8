/*
 * Keeps lookup maps ready for the chapters in the reading window and answers word queries from
 * them without waiting. prefetchWindow drops what left the window, then marks each new chapter and
 * starts its requests. The coroutines come back through apply, which may defer the write, so the
 * chapter mark is tested both after the wait and inside the change. The marks thus serve two ends:
 * they stop repeated requests and decide whether a late reply may still be stored.
 */
#include "features/bible/application/word_study/word_study_prefetch.h"

#include "features/bible/application/word_study/word_token_gestures.h"
#include "utils/async.h"

#include <QRegularExpression>

WordStudyPrefetch::WordStudyPrefetch(WordStudyPrefetchDeps deps)
    : m_deps(std::move(deps))
    , m_self(std::make_shared<WordStudyPrefetch *>(this))
{ }

// Running coroutines and deferred changes share ownership of the slot, so it outlives this object
// and they read null instead of a dangling address.
WordStudyPrefetch::~WordStudyPrefetch()
{
    *m_self = nullptr;
}

// The verse number must stay the last part of the key, since eviction cuts at the last bar to get
// the chapter key back.
QString WordStudyPrefetch::verseKey(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    return chapterKey(translationId, bookId, chapter) + QLatin1Char('|') + QString::number(verse);
}

QString WordStudyPrefetch::chapterKey(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

void WordStudyPrefetch::prefetchWindow(const QString &translationId, const QList<PrefetchChapter> &window)
{
    QList<const PrefetchChapter *> chapters;
    QStringList keys;
    QHash<QString, int> positions;
    chapters.reserve(window.size());
    keys.reserve(window.size());
    // Each key gets one slot, so the entries X, Y, X leave two chapters: the second X at position
    // 0 and Y at position 1. The stored pointers refer into `window`, which must stay unchanged
    // during the call.
    for (const PrefetchChapter &entry : window) {
        const QString key = chapterKey(translationId, entry.bookId, entry.chapter);
        const auto it = positions.constFind(key);
        if (it != positions.constEnd()) {
            chapters[it.value()] = &entry;
            continue;
        }
        positions.insert(key, int(chapters.size()));
        chapters.append(&entry);
        keys.append(key);
    }

    // Both sides hold distinct keys, so equal sizes with every new key already marked means the
    // same set. A window that only changes its order therefore evicts nothing.
    bool changed = m_alignmentChapters.size() != keys.size();
    for (qsizetype i = 0; !changed && i < keys.size(); ++i) {
        changed = !m_alignmentChapters.contains(keys[i]);
    }
    if (changed) {
        ++m_evictionRuns;
        for (auto it = m_alignmentChapters.begin(); it != m_alignmentChapters.end();) {
            it = positions.contains(*it) ? std::next(it) : m_alignmentChapters.erase(it);
        }
        for (auto it = m_verseAlignments.begin(); it != m_verseAlignments.end();) {
            const QString &key = it.key();
            // Cutting at the last bar turns "T|B|3|16" into "T|B|3", the form used in `positions`.
            // The translation is part of the key, so switching translation drops all maps of the
            // former one.
            const bool inside = positions.contains(key.left(key.lastIndexOf(QLatin1Char('|'))));
            it = inside ? std::next(it) : m_verseAlignments.erase(it);
        }
    }
    for (const PrefetchChapter *entry : chapters) {
        prefetchChapterAlignment(entry->bookId, entry->chapter, translationId, entry->verses);
    }

    if (!isLatinWordStudyTranslation(translationId)) {
        return;
    }
    // Latin marks are trimmed only when the window is in a Latin translation; in another
    // translation they stay as they were. Dropping a mark lets the chapter be asked again later,
    // while the forms already found remain.
    for (auto it = m_latinChapters.begin(); it != m_latinChapters.end();) {
        it = positions.contains(*it) ? std::next(it) : m_latinChapters.erase(it);
    }
    for (const PrefetchChapter *entry : chapters) {
        prefetchLatinChapterData(entry->bookId, entry->chapter, translationId, entry->verses);
    }
}

void WordStudyPrefetch::prefetchChapterAlignment(
    const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses)
{
    const QString chapterId = chapterKey(translationId, bookId, chapter);
    if (m_alignmentChapters.contains(chapterId)) {
        return;
    }
    // The mark is set before any request starts: a further call while replies are pending returns
    // early, and fetchVerse finds the mark when its reply arrives.
    m_alignmentChapters.insert(chapterId);
    if (!m_deps.alignVerseTokens) {
        return;
    }
    for (const BibleVerseData &verse : verses) {
        const QString key = verseKey(translationId, bookId, chapter, verse.number);
        if (m_verseAlignments.contains(key)) {
            continue;
        }
        fireAndForget(fetchVerse(m_self, chapterId, key, bookId, chapter, translationId, verse.number), QStringLiteral("BibleScreen"));
    }
}

void WordStudyPrefetch::prefetchLatinChapterData(
    const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses)
{
    const QString chapterId = chapterKey(translationId, bookId, chapter);
    if (m_latinChapters.contains(chapterId)) {
        return;
    }
    m_latinChapters.insert(chapterId);
    if (!m_deps.formsWithEntries) {
        return;
    }
    // Static, so the pattern is compiled once. Matches keep their case and repeats: "In principio,
    // in" yields "In", "principio" and "in".
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-zÀ-ÿ]+"));
    QStringList forms;
    for (const BibleVerseData &verse : verses) {
        for (auto it = latinWord.globalMatch(verse.text); it.hasNext();) {
            forms.append(it.next().captured(0));
        }
    }
    fireAndForget(fetchLatin(m_self, chapterId, forms), QStringLiteral("BibleScreen"));
}

// The strings are taken by value because the coroutine can outlast the caller's references while
// it is suspended.
Task<> WordStudyPrefetch::fetchVerse(std::shared_ptr<WordStudyPrefetch *> self, QString chapterKey, QString verseKey, QString bookId,
    int chapter, QString translationId, int verse)
{
    VerseAlignmentMap map;
    try {
        auto task = (*self)->m_deps.alignVerseTokens(bookId, chapter, translationId, verse);
        map = co_await task;
    } catch (...) {
        // The verse has no map until its chapter is requested again.
        co_return;
    }
    // The slot is read again after the wait, as the object may have been destroyed in the
    // meantime.
    WordStudyPrefetch *prefetch = *self;
    if (!prefetch || !prefetch->m_alignmentChapters.contains(chapterKey)) {
        co_return;
    }
    // updateState may run this after the frame, when the object may be gone or the chapter
    // evicted, so the lambda repeats both tests rather than relying on the ones above.
    prefetch->apply([self, chapterKey, verseKey, map] {
        WordStudyPrefetch *target = *self;
        if (target && target->m_alignmentChapters.contains(chapterKey)) {
            target->m_verseAlignments.insert(verseKey, map);
        }
    });
}

Task<> WordStudyPrefetch::fetchLatin(std::shared_ptr<WordStudyPrefetch *> self, QString chapterKey, QStringList forms)
{
    QSet<QString> found;
    try {
        auto task = (*self)->m_deps.formsWithEntries(forms);
        found = co_await task;
    } catch (...) {
        // The chapter stays marked after a failure, so its forms are not asked for again until it
        // has left a Latin window and come back.
        co_return;
    }
    WordStudyPrefetch *prefetch = *self;
    if (!prefetch || !prefetch->m_latinChapters.contains(chapterKey)) {
        co_return;
    }
    prefetch->apply([self, chapterKey, found] {
        WordStudyPrefetch *target = *self;
        if (target && target->m_latinChapters.contains(chapterKey)) {
            QSet<QString> grown = target->m_latinForms;
            grown.unite(found);
            target->m_latinForms = std::move(grown);
        }
    });
}

void WordStudyPrefetch::apply(std::function<void()> change)
{
    if (m_deps.updateState) {
        m_deps.updateState(std::move(change));
    } else {
        change();
    }
}

std::optional<QString> WordStudyPrefetch::strongForVerseToken(
    const QString &bookId, int chapter, const QString &normalizedWord, int occurrence, const QString &translationId, int verse) const
{
    return strongInVerse(verseAlignment(translationId, bookId, chapter, verse), normalizedWord, occurrence);
}

// The pointer leads into m_verseAlignments, and inserting or erasing there can invalidate it. Use
// it at once and do not keep it across a window change or an arriving reply.
const VerseAlignmentMap *WordStudyPrefetch::verseAlignment(
    const QString &translationId, const QString &bookId, int chapter, int verse) const
{
    const auto entry = m_verseAlignments.constFind(verseKey(translationId, bookId, chapter, verse));
    return entry == m_verseAlignments.constEnd() ? nullptr : &entry.value();
}

std::optional<QString> WordStudyPrefetch::strongInVerse(const VerseAlignmentMap *map, const QString &normalizedWord, int occurrence)
{
    if (!map) {
        return std::nullopt;
    }
    // With only "word|0" in the map, occurrence 2 misses "word|2" and takes the value of "word|0".
    // A word with neither key has no number.
    auto it = map->constFind(normalizedWord + QLatin1Char('|') + QString::number(occurrence));
    if (it == map->constEnd()) {
        it = map->constFind(normalizedWord + QStringLiteral("|0"));
    }
    if (it == map->constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

bool WordStudyPrefetch::latinTokenHasData(const QString &word) const
{
    // Leaves before normalising, which spares that work for each word while no forms are known.
    if (m_latinForms.isEmpty()) {
        return false;
    }
    // The word must be brought to the same form as the stored ones, or the lookup misses; lower
    // case stands in when no normaliser is given.
    return m_latinForms.contains(m_deps.normalizeLatin ? m_deps.normalizeLatin(word) : word.toLower());
}
