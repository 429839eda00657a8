#pragma once

#include "constants/bible_books.h"
#include "features/lexicon/data/lexeme_index.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One book of a corpus for one word: its uses there and the book's size.
struct LexemeBookStat
{
    QString bookId;
    int count = 0;
    int words = 0;
    BibleCanonDivision division = BibleCanonDivision::other;

    // Uses per 1,000 words of the book; 0 for a book without words.
    double ratePerThousand() const { return words > 0 ? count * 1000.0 / words : 0.0; }
    bool operator==(const LexemeBookStat &) const = default;
};

// How one word is used across its corpus: one entry per book of the corpus, in the
// corpus's order, books without the word included.
struct LexemeStats
{
    QString key;
    QString corpusId;
    int corpusWords = 0;
    int count = 0;
    int verseCount = 0;
    QList<LexemeBookStat> books;

    static LexemeStats from(const LexemeCorpus &corpus, const LexemeRecord &record);

    // "Greek New Testament" for TAGNT, else "Hebrew Old Testament".
    QString corpusName() const;
    int attestedBookCount() const;
    // Uses per 1,000 words of the corpus.
    double overallRate() const;
    // The attested books, densest first (canonical order among equals), at most `limit`.
    QList<LexemeBookStat> densest(int limit) const;
    std::optional<LexemeBookStat> firstAttested() const;
    std::optional<LexemeBookStat> lastAttested() const;
};

// The history section's lines: "143 times in 109 verses, in 18 of 27 books of the Greek
// New Testament" and "Densest in 1 John, 2 John and John". `bookName` names a book id.
QString lexemeSpreadLine(const LexemeStats &stats);
QString lexemeDensestLine(const LexemeStats &stats, const std::function<QString(const QString &bookId)> &bookName);
