/*
 * Builds concordance rows for a Strong's number, one row per verse that contains it, by scanning
 * tagged books in the order the query lists them. Paging runs across the whole book list: load
 * keeps a running count of matching verses and hands forBook the part of the page that falls in
 * each book. Counting uses the same unit, a verse, so its total matches an unlimited load from
 * offset zero over the same books.
 */
#include "features/lexicon/application/lexicon_concordance.h"

#include "services/bible/bible_json_service.h"

#include <QHash>

#include <algorithm>

LexiconConcordance &LexiconConcordance::instance()
{
    static LexiconConcordance concordance;
    return concordance;
}

LexiconConcordance::LexiconConcordance()
    : LexiconConcordance(LexiconConcordanceDeps{})
{ }

LexiconConcordance::LexiconConcordance(LexiconConcordanceDeps deps)
    : m_deps(std::move(deps))
{
    // Only dependencies left empty get the process-wide services, so a caller can replace either
    // one alone.
    if (!m_deps.books) {
        m_deps.books = &LexemeTaggedBook::instance();
    }
    if (!m_deps.chapterScripture) {
        m_deps.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            return BibleJsonService::instance().getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
    }
}

Task<QList<LexemeOccurrence>> LexiconConcordance::load(LexiconConcordanceQuery query)
{
    const std::optional<int> end = query.limit ? std::optional<int>(query.offset + *query.limit) : std::nullopt;
    int running = 0;
    QList<LexemeOccurrence> rows;
    for (const QString &bookId : std::as_const(query.bookIds)) {
        if (end && running >= *end) {
            break;
        }
        // With offset 10, limit 5 and books of 8, 4 and 20 matches, the end is 15. The first book
        // yields nothing, the second skips 2 and gives 2 rows, and the third is asked for 15 - 12
        // = 3.
        const std::optional<int> wanted = end ? std::optional<int>(*end - std::max(query.offset, running)) : std::nullopt;
        auto paging
            = forBook(bookId, query.offset - running, query.source, query.strongNumber, wanted, query.translationId, query.withEnglish);
        const BookPage page = co_await paging;
        rows.append(page.rows);
        // Adds every match in the book, not just the rows returned, since the offset counts
        // skipped rows too.
        running += page.counted;
    }
    co_return rows;
}

Task<int> LexiconConcordance::countRows(QStringList bookIds, QString source, QString strongNumber)
{
    int verses = 0;
    for (const QString &bookId : std::as_const(bookIds)) {
        auto loading = m_deps.books->book(bookId, source);
        const LexemeBookVerses book = co_await loading;
        for (const LexemeVerse &verse : *book) {
            // A verse counts once, however often the word occurs in it.
            if (std::any_of(verse.tokens.cbegin(), verse.tokens.cend(), [&](const LexemeToken &token) { return token.strong == strongNumber; })) {
                ++verses;
            }
        }
    }
    co_return verses;
}

Task<LexiconConcordance::BookPage> LexiconConcordance::forBook(
    QString bookId, int skip, QString source, QString strongNumber, std::optional<int> wanted, QString translationId, bool withEnglish)
{
    BookPage page;
    auto loading = m_deps.books->book(bookId, source);
    const LexemeBookVerses verses = co_await loading;
    struct Match
    {
        // Points into the book held by the local verses, which must therefore outlive the awaits
        // below.
        const LexemeVerse *verse;
        QList<int> indexes;
    };
    QList<Match> matches;
    for (const LexemeVerse &verse : *verses) {
        QList<int> indexes;
        for (qsizetype i = 0; i < verse.tokens.size(); ++i) {
            if (verse.tokens.at(i).strong == strongNumber) {
                indexes.append(int(i));
            }
        }
        if (!indexes.isEmpty()) {
            matches.append(Match{&verse, std::move(indexes)});
        }
    }
    const int n = int(matches.size());
    page.counted = n;
    // The skip is negative once earlier books have passed the offset, and exceeds n when the page
    // starts in a later book.
    const int first = std::clamp(skip, 0, n);
    const int last = wanted ? std::clamp(first + *wanted, first, n) : n;
    if (first == last) {
        co_return page;
    }
    // Each chapter of the page is fetched once, in the order the page meets it.
    QHash<int, QHash<int, QString>> english;
    if (withEnglish) {
        for (int i = first; i < last; ++i) {
            const int chapter = matches.at(i).verse->chapter;
            if (english.contains(chapter)) {
                continue;
            }
            auto fetching = m_deps.chapterScripture(bookId, chapter, translationId);
            const VerseTexts texts = co_await fetching;
            // Creates the chapter's entry even when no texts came back, so an empty chapter is not
            // fetched again.
            QHash<int, QString> &byVerse = english[chapter];
            for (const auto &[number, text] : texts) {
                byVerse.insert(number, text);
            }
        }
    }
    for (int i = first; i < last; ++i) {
        const Match &match = matches.at(i);
        // The English stays an empty string when it was not requested or the chapter has no text
        // for this verse.
        page.rows.append(LexemeOccurrence{bookId, match.verse->chapter, match.verse->verse, match.verse->tokens, match.indexes,
            english.value(match.verse->chapter).value(match.verse->verse)});
    }
    co_return page;
}
