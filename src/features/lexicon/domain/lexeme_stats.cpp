#include "features/lexicon/domain/lexeme_stats.h"

#include <algorithm>

LexemeStats LexemeStats::from(const LexemeCorpus &corpus, const LexemeRecord &record)
{
    LexemeStats stats;
    stats.key = record.strong;
    stats.corpusId = corpus.id;
    stats.corpusWords = corpus.totalWords;
    stats.count = record.count;
    stats.verseCount = record.verseCount;
    for (const QString &bookId : corpus.order) {
        stats.books.append(LexemeBookStat{bookId, record.byBook.value(bookId), corpus.books.value(bookId), divisionForBookId(bookId)});
    }
    return stats;
}

QString LexemeStats::corpusName() const
{
    return corpusId == QLatin1String("TAGNT") ? QStringLiteral("Greek New Testament") : QStringLiteral("Hebrew Old Testament");
}

int LexemeStats::attestedBookCount() const
{
    return int(std::count_if(books.cbegin(), books.cend(), [](const LexemeBookStat &book) { return book.count > 0; }));
}

double LexemeStats::overallRate() const
{
    return corpusWords > 0 ? count * 1000.0 / corpusWords : 0.0;
}

QList<LexemeBookStat> LexemeStats::densest(int limit) const
{
    QList<LexemeBookStat> attested;
    for (const LexemeBookStat &book : books) {
        if (book.count > 0) {
            attested.append(book);
        }
    }
    std::stable_sort(attested.begin(), attested.end(),
        [](const LexemeBookStat &a, const LexemeBookStat &b) { return a.ratePerThousand() > b.ratePerThousand(); });
    return attested.mid(0, std::max(0, limit));
}

std::optional<LexemeBookStat> LexemeStats::firstAttested() const
{
    const auto it = std::find_if(books.cbegin(), books.cend(), [](const LexemeBookStat &book) { return book.count > 0; });
    return it == books.cend() ? std::nullopt : std::optional<LexemeBookStat>(*it);
}

std::optional<LexemeBookStat> LexemeStats::lastAttested() const
{
    const auto it = std::find_if(books.crbegin(), books.crend(), [](const LexemeBookStat &book) { return book.count > 0; });
    return it == books.crend() ? std::nullopt : std::optional<LexemeBookStat>(*it);
}

QString lexemeSpreadLine(const LexemeStats &stats)
{
    const QString times = stats.count == 1 ? QStringLiteral("Once") : QString::number(stats.count) + QStringLiteral(" times");
    const QString verses
        = stats.verseCount == 1 ? QStringLiteral("1 verse") : QString::number(stats.verseCount) + QStringLiteral(" verses");
    return times + QStringLiteral(" in ") + verses + QStringLiteral(", in ") + QString::number(stats.attestedBookCount())
        + QStringLiteral(" of ") + QString::number(stats.books.size()) + QStringLiteral(" books of the ") + stats.corpusName();
}

QString lexemeDensestLine(const LexemeStats &stats, const std::function<QString(const QString &bookId)> &bookName)
{
    QStringList names;
    for (const LexemeBookStat &book : stats.densest(3)) {
        names.append(bookName ? bookName(book.bookId) : book.bookId);
    }
    if (names.isEmpty()) {
        return QString();
    }
    const QString last = names.takeLast();
    return QStringLiteral("Densest in ") + (names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}
