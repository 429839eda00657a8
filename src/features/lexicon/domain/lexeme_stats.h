#pragma once

#include "constants/bible_books.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_measure.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One book of a corpus for one word: its uses there and the book's size.
struct LexemeBookStat
{
    QString bookId;
    // 0 when the word's record has no entry for the book.
    int count = 0;
    // 0 when the corpus has no entry for the book.
    int words = 0;
    BibleCanonDivision division = BibleCanonDivision::other;

    // Uses per 1,000 words of the book; 0 for a book without words.
    double ratePerThousand() const { return words > 0 ? count * 1000.0 / words : 0.0; }
    // The count as a real number for `raw`, else the rate.
    double valueFor(LexemeMeasure measure) const { return measure == LexemeMeasure::raw ? double(count) : ratePerThousand(); }
    bool operator==(const LexemeBookStat &) const = default;
};

// How one word is used across its corpus: one entry per book of the corpus, in the
// corpus's order, books without the word included. Nothing here fails: a missing entry
// counts 0 and a division by zero gives 0. Every figure is worked out again on each call.
struct LexemeStats
{
    // The word's Strong's id as its record names it.
    QString key;
    LexemeCorpus corpus;
    LexemeRecord record;
    QList<LexemeBookStat> books;

    static LexemeStats from(const LexemeCorpus &corpus, const LexemeRecord &record);

    // "Greek New Testament" for TAGNT, else "Hebrew Old Testament".
    QString corpusName() const;
    // The record's total over the corpus's words, per 1,000 (not the sum of the books).
    double overallRate() const;
    int attestedBookCount() const;
    // The books without the word, in corpus order.
    QList<LexemeBookStat> absentBooks() const;
    // 0 when every use is in one book, 1 when every book has the same rate: one minus the
    // coefficient of variation of the book rates (over all books, dividing by N) scaled by
    // √(N − 1), clamped to 0..1. 0 for fewer than two books or a word without uses.
    double dispersion() const;
    // "Used across most of the canon, not just one writer" from 0.6, "Clusters in some
    // books more than others" from 0.35, else "Concentrated — largely one writer or one book".
    QString dispersionNote() const;
    // "Wide", "Moderate" or "Narrow", by the same thresholds.
    QString dispersionInWords() const;
    // The attested book of the highest rate, the first in corpus order among equals.
    std::optional<LexemeBookStat> mostConcentrated() const;
    // How many times denser than its average the word is in that book; 0 without one.
    double concentrationFactor() const;
    double maxValueRate() const;
    double maxValueRaw() const;
    // The chart maximum in the measure; the measure never changes the counts.
    double maxValueFor(LexemeMeasure measure) const;
    // The attested books by their value in the measure, largest first (corpus order among
    // equals), at most `limit`.
    QList<LexemeBookStat> ranked(LexemeMeasure measure, int limit) const;
    std::optional<LexemeBookStat> firstAttested() const;
    std::optional<LexemeBookStat> lastAttested() const;

    static QString dispersionNoteFor(double dispersion);
    static QString dispersionWordFor(double dispersion);
};

// The history section's lines: "143 times in 110 verses, in 22 of 27 books of the Greek
// New Testament" and "Densest in 1 John, 2 John and John". `bookName` names a book id.
QString lexemeSpreadLine(const LexemeStats &stats);
QString lexemeDensestLine(const LexemeStats &stats, const std::function<QString(const QString &bookId)> &bookName);
