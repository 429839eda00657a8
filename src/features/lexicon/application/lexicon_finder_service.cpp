/*
 * Answers the three kinds of finder search: original-language words or Strong's numbers, English
 * renderings, and single verses with their tagged words. The first two wait for the finder index
 * and read from it; the third parses a reference and walks the tagged books, Greek before Hebrew.
 * Blank text is answered without loading the index. The service keeps no results between calls,
 * just the dependencies its constructor completes.
 */
#include "features/lexicon/application/lexicon_finder_service.h"

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"

#include <set>

namespace {

// The Greek text first: a New Testament reference finds its verse there.
const QStringList &corpora()
{
    static const QStringList list{LexemeTaggedBook::kGreek, LexemeTaggedBook::kHebrew};
    return list;
}

// The lemma a typed Strong's number names: Greek when the index has it, else Hebrew; a
// number with its letter ("H25") names that corpus's only.
const FinderLemma *lemmaOfNumber(const LexiconFinderIndex &index, const QString &text)
{
    for (const QChar prefix : {QLatin1Char('G'), QLatin1Char('H')}) {
        const QString id = normalizeStrongId(text, prefix);
        // Text that gives no id is not a number, so the second letter is not tried and original()
        // goes on to its text search. "25" is tried with G first and with H only if the index
        // lacks that lemma.
        if (id.isEmpty()) {
            return nullptr;
        }
        if (const FinderLemma *lemma = index.lemma(id)) {
            return lemma;
        }
    }
    return nullptr;
}

} // namespace

LexiconFinderService &LexiconFinderService::instance()
{
    static LexiconFinderService service;
    return service;
}

LexiconFinderService::LexiconFinderService()
    : LexiconFinderService(LexiconFinderServiceDeps{})
{ }

LexiconFinderService::LexiconFinderService(LexiconFinderServiceDeps deps)
    : m_deps(std::move(deps))
{
    // The methods call these three without a check, so each one left empty gets its default here.
    if (!m_deps.finderIndex) {
        m_deps.finderIndex = [] { return LexiconFinderIndex::load(); };
    }
    if (!m_deps.books) {
        m_deps.books = &LexemeTaggedBook::instance();
    }
    if (!m_deps.verseText) {
        m_deps.verseText = [](QString bookId, int chapter, int verse, QString translationId) {
            return BibleJsonService::instance().getVerse(std::move(bookId), chapter, verse, std::move(translationId));
        };
    }
}

Task<QList<FinderLemma>> LexiconFinderService::original(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        co_return QList<FinderLemma>();
    }
    auto loading = m_deps.finderIndex();
    const std::shared_ptr<const LexiconFinderIndex> index = co_await loading;
    // The lemma is copied into the answer while `index` still holds the data the pointer came
    // from. A number that neither corpus has falls through to the text search.
    if (const FinderLemma *lemma = lemmaOfNumber(*index, trimmed)) {
        co_return QList<FinderLemma>{*lemma};
    }
    co_return index->searchOriginal(trimmed);
}

Task<FinderEnglishResult> LexiconFinderService::english(QString text, QString translationId)
{
    FinderEnglishResult result;
    // The answer carries the query in this form, so " Love " comes back as "love", also when
    // nothing is found.
    result.query = text.trimmed().toLower();
    if (result.query.isEmpty()) {
        co_return result;
    }
    auto loading = m_deps.finderIndex();
    const std::shared_ptr<const LexiconFinderIndex> index = co_await loading;
    for (const EnglishRendering &rendering : index->searchEnglish(result.query, translationId)) {
        const FinderLemma *lemma = index->lemma(rendering.strong);
        // A rendering whose lemma the index lacks is left out, as there would be nothing to show
        // for it.
        if (!lemma) {
            continue;
        }
        FinderEnglishHit hit{*lemma, rendering.count};
        // The count is tested before the language: a Hebrew lemma rendered this way twice is
        // listed as rare, one with 3 goes to the Hebrew group. Within a group the order of
        // searchEnglish() is kept.
        if (rendering.count <= 2) {
            result.rare.append(std::move(hit));
        } else if (lemma->id.startsWith(QLatin1Char('H'))) {
            result.hebrew.append(std::move(hit));
        } else {
            result.greek.append(std::move(hit));
        }
    }
    co_return result;
}

Task<std::optional<FinderVerseResult>> LexiconFinderService::verse(QString text, QString translationId)
{
    const std::optional<ParsedBibleReference> reference = BibleReferenceParser::parse(text);
    if (!reference) {
        co_return std::nullopt;
    }
    for (const QString &corpus : corpora()) {
        auto loading = m_deps.books->book(reference->bookId, corpus);
        const LexemeBookVerses verses = co_await loading;
        // Points into the list that `verses` holds, so `verses` has to stay in scope until the
        // tokens are copied.
        const LexemeVerse *found = nullptr;
        for (const LexemeVerse &verse : *verses) {
            if (verse.chapter == reference->chapter && verse.verse == reference->verseStart) {
                found = &verse;
                break;
            }
        }
        // The next corpus is tried when this one lacks the verse, not just when it lacks the whole
        // book.
        if (!found) {
            continue;
        }
        FinderVerseResult result;
        result.bookId = reference->bookId;
        result.chapter = reference->chapter;
        result.verse = reference->verseStart;
        for (const LexemeToken &token : found->tokens) {
            result.words.append(FinderVerseWord{token});
        }
        // Fetched only once a tagged verse is found: a verse without tagging gives no result, even
        // if the translation has its text.
        auto fetching = m_deps.verseText(reference->bookId, reference->chapter, reference->verseStart, translationId);
        result.text = co_await fetching;
        co_return result;
    }
    co_return std::nullopt;
}

// The lists that book() returns are dereferenced unchecked, so a book without tagging must come as
// an empty list, not as null. The result here is different: it is null when neither corpus has
// verses, and a caller has to test for that.
Task<LexemeBookVerses> LexiconFinderService::firstTaggedBook(QString bookId)
{
    for (const QString &corpus : corpora()) {
        auto loading = m_deps.books->book(bookId, corpus);
        const LexemeBookVerses verses = co_await loading;
        if (!verses->isEmpty()) {
            co_return verses;
        }
    }
    co_return LexemeBookVerses();
}

// The corpus is chosen by book, not by chapter: if the first one with verses for the book lacks
// the chapter, the answer is empty and the other is not asked.
Task<QList<int>> LexiconFinderService::taggedVerses(QString bookId, int chapter)
{
    auto finding = firstTaggedBook(bookId);
    const LexemeBookVerses verses = co_await finding;
    if (!verses) {
        co_return QList<int>();
    }
    // The set sorts the numbers and drops repeats: verses met as 3, 1, 3 come out as 1, 3.
    std::set<int> numbers;
    for (const LexemeVerse &verse : *verses) {
        if (verse.chapter == chapter) {
            numbers.insert(verse.verse);
        }
    }
    co_return QList<int>(numbers.begin(), numbers.end());
}
