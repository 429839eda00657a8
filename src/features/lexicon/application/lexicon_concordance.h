#pragma once

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "services/bible/bible_heading_service.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One verse in which a lemma occurs: all its tagged words, which of them carry the lemma,
// and its text in the requested translation.
struct LexemeOccurrence
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QList<LexemeToken> tokens;
    // Positions in `tokens` of the words that carry the lemma, ascending.
    QList<int> matchIndexes;
    // Empty when English was not asked for or the translation lacks the verse.
    QString text;

    // "3:16": callers put the book's name in front.
    QString reference() const;
    // The tokens that carry the lemma, in the order of `matchIndexes`.
    QList<LexemeToken> matches() const;
    // The matched tokens' non-empty codes, without repeats, in first-seen order.
    QStringList rawParsingCodes() const;
    // The same codes read out ("genitive singular feminine"); a code the decoder cannot
    // read stands as it is. No lexical gender is applied.
    QStringList parsingCodes() const;

    bool operator==(const LexemeOccurrence &) const = default;
};

// What a page of the concordance asks for.
struct LexiconConcordanceQuery
{
    // "TAGNT" or "TAHOT".
    QString source;
    // Compared as text with the tagged books' ids, so it must be in their (padded) form.
    QString strongNumber;
    // The books in the order the concordance runs through them.
    QStringList bookIds;
    QString translationId;
    int offset = 0;
    // All rows from `offset` on when absent.
    std::optional<int> limit;
    bool withEnglish = true;
};

struct LexiconConcordanceDeps
{
    // Default: the process's tagged books.
    LexemeTaggedBook *books = nullptr;
    // Verse number -> text of a chapter, headings removed. Default: the app's text service.
    std::function<Task<VerseTexts>(QString bookId, int chapter, QString translationId)> chapterScripture;
};

// A lemma's verses, straight from the tagged text, paged across an ordered list of books
// (the Greek text's Nestle-Aland words only). Holds no state of its own.
class LexiconConcordance
{
public:
    struct BookPage
    {
        // Matching verses in the whole book.
        int counted = 0;
        QList<LexemeOccurrence> rows;
    };

    static LexiconConcordance &instance();
    LexiconConcordance();
    explicit LexiconConcordance(LexiconConcordanceDeps deps);

    // The rows at positions offset .. offset + limit of the whole concordance: books in the
    // order given, verses in the book's order. A failure of the text service reaches the
    // caller.
    Task<QList<LexemeOccurrence>> load(LexiconConcordanceQuery query);
    // How many verses of the books carry the word in any token, each verse once; no text
    // is read.
    Task<int> countRows(QStringList bookIds, QString source, QString strongNumber);
    // One book: how many verses match, and the rows from `skip` on, at most `wanted`.
    Task<BookPage> forBook(
        QString bookId, int skip, QString source, QString strongNumber, std::optional<int> wanted, QString translationId, bool withEnglish);

private:
    LexiconConcordanceDeps m_deps;
};
