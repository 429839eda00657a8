/*
 * Holds one translation's verses in memory and answers queries by searching bytes.
 * buildBibleSearchIndex parses the books and appends verse after verse to parallel arrays; a
 * verse's position in them is what search returns and what hitAt, text and indexOf work with.
 * Verses must be appended in rising key order, because indexOf finds them by binary search. search
 * and indexOf fill caches from const methods without a lock, so concurrent calls need ordering
 * from outside.
 */
#include "features/bible/application/bible_search/bible_search_index.h"

#include "features/bible/application/bible_search/bible_search_folding.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include <QElapsedTimer>

#include <algorithm>
#include <string.h>

namespace {

// Whether `haystack` holds `needle`. memmem is glibc's vectorised search; every term
// starts with a space, which would make a first-character scan stop at every word.
bool searchBufferHolds(const char *haystack, size_t length, const QByteArray &needle)
{
    return memmem(haystack, length, needle.constData(), size_t(needle.size())) != nullptr;
}

// The verse text without a leading bracketed superscription. A verse that is nothing but
// its superscription has no body to search (the superscription split keeps such a text
// whole).
QString searchableBody(const QString &text)
{
    const WordStudyService::SuperscriptionSplit split = WordStudyService::splitSuperscription(text);
    if (split.superscription) {
        return split.text;
    }
    const QString trimmed = text.trimmed();
    // The first closing bracket must be the last character: "[A Psalm of David.]" has no body,
    // while "[a] b [c]" is kept.
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.indexOf(QLatin1Char(']')) == trimmed.size() - 1) {
        return QString();
    }
    return text;
}

} // namespace

// Relies on scan adding positions in rising order, which keeps `phraseHits` sorted.
bool BibleLocalHits::isPhraseHit(int position) const
{
    return std::binary_search(phraseHits.begin(), phraseHits.end(), position);
}

BibleSearchIndex::BibleSearchIndex(QString translationId, QList<BibleSearchBook> books)
    : m_translationId(std::move(translationId))
    , m_books(std::move(books))
{ }

// The three lists must grow together. An offset list has one entry more than there are verses,
// starting with 0: texts of 10 and 7 bytes give 0, 10, 17, so the second verse is bytes 10 up to
// 17. Offsets count UTF-8 bytes, not characters.
void BibleSearchIndex::appendVerse(qint32 key, const QString &text, const QString &folded)
{
    m_verseKeys.push_back(key);
    m_texts += text.toUtf8();
    m_textOffsets.push_back(quint32(m_texts.size()));
    m_folded += folded.toUtf8();
    m_foldedOffsets.push_back(quint32(m_folded.size()));
}

QString BibleSearchIndex::text(int position) const
{
    if (!validPosition(position)) {
        return QString();
    }
    const quint32 start = m_textOffsets[size_t(position)];
    // Both ends are verse boundaries, so no multi-byte character is cut.
    return QString::fromUtf8(m_texts.constData() + start, qsizetype(m_textOffsets[size_t(position) + 1] - start));
}

QString BibleSearchIndex::foldedText(int position) const
{
    if (!validPosition(position)) {
        return QString();
    }
    const quint32 start = m_foldedOffsets[size_t(position)];
    return QString::fromUtf8(m_folded.constData() + start, qsizetype(m_foldedOffsets[size_t(position) + 1] - start));
}

std::shared_ptr<const BibleLocalHits> BibleSearchIndex::search(const BibleSearchQuery &query) const
{
    const QString &key = query.key();
    for (auto it = m_results.begin(); it != m_results.end(); ++it) {
        if (it->first == key) {
            // Results are ordered from least to most recently used. Moving the found one to the
            // back turns A B C into B C A when A is asked for again.
            std::rotate(it, it + 1, m_results.end());
            return m_results.back().second;
        }
    }
    std::shared_ptr<const BibleLocalHits> result = scan(query);
    if (m_results.size() >= size_t(kCachedQueries)) {
        // The front is the result unused for longest; a caller still holding it keeps it alive.
        m_results.erase(m_results.begin());
    }
    m_results.emplace_back(key, result);
    return result;
}

// A verse matches when it holds a word beginning with each term, in whatever order. Positions come
// out rising and without duplicates, as isPhraseHit needs.
std::shared_ptr<const BibleLocalHits> BibleSearchIndex::scan(const BibleSearchQuery &query) const
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    auto result = std::make_shared<BibleLocalHits>();

    // One term per distinct word, longest first, so that most verses fail the first test.
    QStringList distinct;
    for (const QString &word : query.words()) {
        if (!distinct.contains(word)) {
            distinct.append(word);
        }
    }
    std::stable_sort(distinct.begin(), distinct.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    std::vector<QByteArray> terms;
    terms.reserve(size_t(distinct.size()));
    for (const QString &word : distinct) {
        // The leading space ties a term to the start of a word: " love" is found in " loved " but
        // not in " beloved ".
        terms.push_back(QByteArray(1, ' ') + word.toUtf8());
    }
    const std::optional<QByteArray> phrase = query.phrase() ? std::optional<QByteArray>(query.phrase()->toUtf8()) : std::nullopt;
    // Without quotes the phrase only marks hits; with them a verse lacking it is dropped.
    const bool phraseRequired = query.quoted() && phrase.has_value();

    const int count = verseCount();
    const char *base = m_folded.constData();
    const auto consider = [&](int position) {
        const char *verse = base + m_foldedOffsets[size_t(position)];
        const size_t length = m_foldedOffsets[size_t(position) + 1] - m_foldedOffsets[size_t(position)];
        // Starts at 1 because the caller has already found term 0 in this verse. With no terms the
        // loop does not run and the phrase alone decides.
        for (size_t t = 1; t < terms.size(); ++t) {
            if (!searchBufferHolds(verse, length, terms[t])) {
                return;
            }
        }
        const bool isPhrase = phrase && searchBufferHolds(verse, length, *phrase);
        if (phraseRequired && !isPhrase) {
            return;
        }
        result->hits.push_back(position);
        if (isPhrase) {
            result->phraseHits.push_back(position);
        }
    };

    // With nothing to seek by, every verse is looked at, and all are hits unless a phrase is
    // required.
    if (terms.empty()) {
        for (int position = 0; position < count; ++position) {
            consider(position);
        }
    } else {
        // The first term is sought through the whole buffer at once rather than verse by
        // verse: the verses it skips are exactly those that lack it. No match can run
        // from one verse into the next, since every boundary is two spaces and no term
        // holds two spaces.
        const QByteArray &first = terms.front();
        const size_t total = size_t(m_folded.size());
        size_t from = 0;
        int position = 0;
        while (from < total && position < count) {
            const void *found = memmem(base + from, total - from, first.constData(), size_t(first.size()));
            if (!found) {
                break;
            }
            const quint32 at = quint32(static_cast<const char *>(found) - base);
            // The verse whose bytes hold `at`: the last one starting at or before it.
            const auto next = std::upper_bound(m_foldedOffsets.begin() + position + 1, m_foldedOffsets.end(), at);
            // With offsets 0, 20, 45, 60 and a match at byte 25, the first offset beyond it is 45
            // at index 2, so the verse is 1. The search can start after `position`, since earlier
            // offsets cannot lie beyond the match.
            position = int(next - m_foldedOffsets.begin()) - 1;
            consider(position);
            // Goes on at the next verse, so a term repeated within one verse does not report it
            // twice.
            from = m_foldedOffsets[size_t(position) + 1];
            ++position;
        }
    }
    // The time is that of the scan itself; a result served again from the cache still carries it.
    result->elapsed = std::chrono::microseconds(stopwatch.nsecsElapsed() / 1000);
    return result;
}

std::optional<BibleSearchHit> BibleSearchIndex::hitAt(int position, bool isPhrase) const
{
    if (!validPosition(position)) {
        return std::nullopt;
    }
    const qint32 key = m_verseKeys[size_t(position)];
    const BibleSearchBook &book = m_books.at(bookOrdinalOf(key));
    // The phrase mark is taken from the caller, not worked out here.
    return BibleSearchHit{book.id, book.name, chapterOf(key), verseOf(key), text(position), isPhrase};
}

std::optional<int> BibleSearchIndex::indexOf(const QString &bookId, int chapter, int verse) const
{
    // Built at the first lookup and then kept, which relies on the book list staying as it is.
    if (!m_bookPositions) {
        m_bookPositions.emplace();
        for (int ordinal = 0; ordinal < m_books.size(); ++ordinal) {
            m_bookPositions->insert(m_books.at(ordinal).id, ordinal);
        }
    }
    const auto ordinal = m_bookPositions->constFind(bookId);
    // A number of a thousand or more would name another verse's key.
    if (ordinal == m_bookPositions->constEnd() || chapter < 0 || chapter > 999 || verse < 0 || verse > 999) {
        return std::nullopt;
    }
    // Must match the formula in buildBibleSearchIndex: ordinal 42, chapter 3, verse 16 gives
    // 42003016.
    const qint32 key = qint32(*ordinal * 1'000'000 + chapter * 1'000 + verse);
    const auto found = std::lower_bound(m_verseKeys.begin(), m_verseKeys.end(), key);
    // lower_bound gives the first key not below the one sought, which may belong to a later verse.
    if (found == m_verseKeys.end() || *found != key) {
        return std::nullopt;
    }
    return int(found - m_verseKeys.begin());
}

BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input)
{
    BibleSearchIndex index(input.translationId, input.books);
    for (int ordinal = 0; ordinal < input.books.size(); ++ordinal) {
        // Raw books pair with `books` by place. One that is missing or empty is skipped but keeps
        // its ordinal, so the keys of later books do not shift.
        const BibleSearchRawBook raw = ordinal < input.rawBooks.size() ? input.rawBooks.at(ordinal) : BibleSearchRawBook();
        if (std::holds_alternative<std::monostate>(raw)) {
            continue;
        }
        const Json book = std::holds_alternative<QString>(raw) ? parseJson(std::get<QString>(raw)) : parseJson(std::get<QByteArray>(raw));
        for (const Json &chapter : JsonRead::requiredList(JsonRead::requireObject(book, "book"), "chapters")) {
            const qint64 chapterNumber = JsonRead::requiredInt(JsonRead::requireObject(chapter, "chapter"), "number");
            for (const Json &verse : JsonRead::requiredList(chapter, "verses")) {
                const qint64 verseNumber = JsonRead::requiredInt(JsonRead::requireObject(verse, "verse"), "number");
                const QString text = JsonRead::optionalString(verse, "text").value_or(QString());
                const QString cleaned = WordStudyService::cleanDisplayText(searchableBody(text));
                // Keys hold chapters and verses below a thousand; any other number would
                // land on another verse's key.
                if (cleaned.isEmpty() || chapterNumber < 0 || chapterNumber > 999 || verseNumber < 0 || verseNumber > 999) {
                    continue;
                }
                // The same cleaned text is stored and folded, so what is searched is what is
                // shown. Nothing sorts afterwards: the rising key order comes from the order of
                // chapters and verses in the JSON.
                index.appendVerse(qint32(ordinal * 1'000'000 + chapterNumber * 1'000 + verseNumber), cleaned, normalizeForSearch(cleaned));
            }
        }
    }
    // No verse is added after this, so the spare room left by growth is given back.
    index.m_texts.squeeze();
    index.m_folded.squeeze();
    index.m_textOffsets.shrink_to_fit();
    index.m_foldedOffsets.shrink_to_fit();
    index.m_verseKeys.shrink_to_fit();
    return index;
}
