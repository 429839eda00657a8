/*
 * Joins a corpus and one word's record into a row per book, then derives rates, extremes, spread
 * and rankings from those rows. LexemeStats::from() does the join and must run first, since the
 * other methods read the books it fills. The overall rate is the exception: it comes from the
 * record's own total and the corpus size. The two free functions at the end put the results into
 * sentences for display.
 */
#include "features/lexicon/domain/lexeme_stats.h"
#include "utils/count_label.h"

#include <algorithm>
#include <cmath>

LexemeStats LexemeStats::from(const LexemeCorpus &corpus, const LexemeRecord &record)
{
    LexemeStats stats;
    stats.key = record.strong;
    stats.corpus = corpus;
    stats.record = record;
    stats.books.reserve(corpus.order.size());
    // The corpus decides which rows exist and in what order. A book that is in the record but not
    // in corpus.order gets no row, so the rows may add up to less than record.count.
    for (const QString &bookId : corpus.order) {
        stats.books.append(LexemeBookStat{bookId, record.byBook.value(bookId), corpus.books.value(bookId), divisionForBookId(bookId)});
    }
    return stats;
}

QString LexemeStats::corpusName() const
{
    return corpus.id == QLatin1String("TAGNT") ? QStringLiteral("Greek New Testament") : QStringLiteral("Hebrew Old Testament");
}

double LexemeStats::overallRate() const
{
    // Multiplying by 1000.0 first moves the sum into floating point: 5 uses in 2,000 words give
    // 2.5, where integer division would lose the fraction.
    return corpus.totalWords > 0 ? record.count * 1000.0 / corpus.totalWords : 0.0;
}

int LexemeStats::attestedBookCount() const
{
    return int(std::count_if(books.cbegin(), books.cend(), [](const LexemeBookStat &book) { return book.count > 0; }));
}

QList<LexemeBookStat> LexemeStats::absentBooks() const
{
    QList<LexemeBookStat> absent;
    for (const LexemeBookStat &book : books) {
        // The exact opposite of the test in attestedBookCount(), so the two results together
        // account for all rows.
        if (book.count < 1) {
            absent.append(book);
        }
    }
    return absent;
}

double LexemeStats::dispersion() const
{
    const qsizetype n = books.size();
    // One book would make the scale √(n − 1) zero, and a word without uses has no mean to divide
    // by.
    if (n < 2 || record.count == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (const LexemeBookStat &book : books) {
        sum += book.ratePerThousand();
    }
    const double mean = sum / double(n);
    // Still possible with a non-zero record.count, when the uses lie in books without a row or
    // without a word total. Dividing by this mean would give NaN or infinity.
    if (mean == 0.0) {
        return 0.0;
    }
    double squares = 0.0;
    for (const LexemeBookStat &book : books) {
        const double d = book.ratePerThousand() - mean;
        squares += d * d;
    }
    // Worked example with two books at rates 3 and 1: the mean is 2, the squares sum to 2, the
    // deviation is √(2/2) = 1, and 1 − (1/2)/√1 gives 0.5. With rates 4 and 0 the deviation equals
    // the mean and the result is 0. The clamp absorbs rounding that would land just outside the
    // range.
    const double deviation = std::sqrt(squares / double(n));
    return std::clamp(1.0 - (deviation / mean) / std::sqrt(double(n - 1)), 0.0, 1.0);
}

QString LexemeStats::dispersionNoteFor(double dispersion)
{
    // The limits 0.6 and 0.35 are repeated in dispersionWordFor(), so change both together or the
    // word and the note will disagree. A value equal to a limit belongs to the higher class.
    if (dispersion >= 0.6) {
        return QStringLiteral("Used across most of the canon, not just one writer");
    }
    if (dispersion >= 0.35) {
        return QStringLiteral("Clusters in some books more than others");
    }
    return QStringLiteral("Concentrated — largely one writer or one book");
}

QString LexemeStats::dispersionWordFor(double dispersion)
{
    return dispersion >= 0.6 ? QStringLiteral("Wide") : dispersion >= 0.35 ? QStringLiteral("Moderate") : QStringLiteral("Narrow");
}

QString LexemeStats::dispersionNote() const
{
    return dispersionNoteFor(dispersion());
}

QString LexemeStats::dispersionInWords() const
{
    return dispersionWordFor(dispersion());
}

std::optional<LexemeBookStat> LexemeStats::mostConcentrated() const
{
    const LexemeBookStat *best = nullptr;
    for (const LexemeBookStat &book : books) {
        // The strict comparison keeps the earlier book on a tie. Testing the count and not the
        // rate lets a book with uses but no word total still be chosen, at rate 0, when nothing
        // denser follows.
        if (book.count >= 1 && (!best || book.ratePerThousand() > best->ratePerThousand())) {
            best = &book;
        }
    }
    return best ? std::optional<LexemeBookStat>(*best) : std::nullopt;
}

double LexemeStats::concentrationFactor() const
{
    const std::optional<LexemeBookStat> densest = mostConcentrated();
    const double overall = overallRate();
    // A densest book at 6 per thousand against an overall 2 gives 3. The zero test guards the
    // division for a corpus without words.
    return densest && overall != 0.0 ? densest->ratePerThousand() / overall : 0.0;
}

double LexemeStats::maxValueRate() const
{
    // Starting from 0 gives a defined maximum for an empty list; a caller that scales by it has to
    // handle 0 itself.
    double most = 0.0;
    for (const LexemeBookStat &book : books) {
        most = std::max(most, book.ratePerThousand());
    }
    return most;
}

double LexemeStats::maxValueRaw() const
{
    int most = 0;
    for (const LexemeBookStat &book : books) {
        most = std::max(most, book.count);
    }
    return double(most);
}

double LexemeStats::maxValueFor(LexemeMeasure measure) const
{
    return measure == LexemeMeasure::raw ? maxValueRaw() : maxValueRate();
}

QList<LexemeBookStat> LexemeStats::ranked(LexemeMeasure measure, int limit) const
{
    QList<LexemeBookStat> attested;
    for (const LexemeBookStat &book : books) {
        if (book.count > 0) {
            attested.append(book);
        }
    }
    // The rows were collected in corpus order, and the stable sort is what preserves that order
    // among equal values.
    std::stable_sort(attested.begin(), attested.end(),
        [measure](const LexemeBookStat &a, const LexemeBookStat &b) { return a.valueFor(measure) > b.valueFor(measure); });
    // A negative limit becomes 0 here because mid() takes a length of -1 to mean everything up to
    // the end.
    return attested.mid(0, std::max(0, limit));
}

std::optional<LexemeBookStat> LexemeStats::firstAttested() const
{
    const auto it = std::find_if(books.cbegin(), books.cend(), [](const LexemeBookStat &book) { return book.count > 0; });
    return it == books.cend() ? std::nullopt : std::optional<LexemeBookStat>(*it);
}

std::optional<LexemeBookStat> LexemeStats::lastAttested() const
{
    // Searches from the back, so the match is the last book in corpus order. The result must be
    // compared with crend(), the end of the reverse range.
    const auto it = std::find_if(books.crbegin(), books.crend(), [](const LexemeBookStat &book) { return book.count > 0; });
    return it == books.crend() ? std::nullopt : std::optional<LexemeBookStat>(*it);
}

QString lexemeSpreadLine(const LexemeStats &stats)
{
    const int count = stats.record.count;
    const int verseCount = stats.record.verseCount;
    const QString times = count == 1 ? QStringLiteral("Once") : QString::number(count) + QStringLiteral(" times");
    const QString verses = countLabel(verseCount, QStringLiteral("verse"));
    return times + QStringLiteral(" in ") + verses + QStringLiteral(", in ") + QString::number(stats.attestedBookCount())
        + QStringLiteral(" of ") + countLabel(stats.books.size(), QStringLiteral("book")) + QStringLiteral(" of the ") + stats.corpusName();
}

QString lexemeDensestLine(const LexemeStats &stats, const std::function<QString(const QString &bookId)> &bookName)
{
    QStringList names;
    for (const LexemeBookStat &book : stats.ranked(LexemeMeasure::ratePerThousand, 3)) {
        // An empty std::function would throw when called, so without a naming function the bare id
        // is used.
        names.append(bookName ? bookName(book.bookId) : book.bookId);
    }
    if (names.isEmpty()) {
        return QString();
    }
    // The last name is taken off before the join, so an empty list afterwards means there was just
    // one. Three names read "A, B and C", two "A and B", one "A".
    const QString last = names.takeLast();
    return QStringLiteral("Densest in ") + (names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}
