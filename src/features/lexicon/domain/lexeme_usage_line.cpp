/*
 * Picks one sentence about where a word is used by adding up its per-book counts by canon
 * division. A record passes through a fixed series of tests: no uses, rare, one dominant division,
 * two dominant divisions, and otherwise spread widely. The first test that holds decides, so their
 * order is part of the result. divisionShares() exposes the same totals as fractions, and both
 * rely on the sorting done in divisionTotals().
 */
#include "features/lexicon/domain/lexeme_usage_line.h"

#include <algorithm>
#include <cmath>

namespace LexemeUsageLine {

namespace {

// Counts of 1 to 7 get the scarcity sentence; from 8 on the divisions are weighed, as percentages
// of a handful of uses would say little.
constexpr int kRareBelow = 8;

// A running sum for one division; the 64-bit count leaves room for the multiplications in
// forRecord().
struct DivisionTotal
{
    BibleCanonDivision division;
    qint64 count;
};

// Totals per division in first-met order, largest first (a stable sort keeps ties).
QList<DivisionTotal> divisionTotals(const LexemeRecord &record, qint64 &grand)
{
    QList<DivisionTotal> totals;
    grand = 0;
    for (auto it = record.byBook.cbegin(); it != record.byBook.cend(); ++it) {
        const BibleBookEntry *entry = bibleBookEntry(it.key());
        const BibleCanonDivision division = entry ? entry->division : BibleCanonDivision::other;
        auto found = std::find_if(totals.begin(), totals.end(), [&](const DivisionTotal &t) { return t.division == division; });
        if (found == totals.end()) {
            totals.append(DivisionTotal{division, 0});
            // Appending may move the list's storage and invalidate iterators, so the position is
            // taken afresh from the new end.
            found = totals.end() - 1;
        }
        // The grand total grows in step with the division sums. It is the denominator for shares
        // and may differ from record.count, which is stored separately.
        found->count += it.value();
        grand += it.value();
    }
    std::stable_sort(totals.begin(), totals.end(), [](const DivisionTotal &a, const DivisionTotal &b) { return a.count > b.count; });
    return totals;
}

} // namespace

QString phrase(BibleCanonDivision division)
{
    // There is no default label, which lets a compiler warn when a new division is not handled.
    // `other` leaves the switch and gets the final phrase.
    switch (division) {
    case BibleCanonDivision::pentateuch:
        return QStringLiteral("in the Law");
    case BibleCanonDivision::historical:
        return QStringLiteral("in the historical books");
    case BibleCanonDivision::wisdomPoetry:
        return QStringLiteral("in the poetry and wisdom books");
    case BibleCanonDivision::majorProphets:
        return QStringLiteral("in the major prophets");
    case BibleCanonDivision::minorProphets:
        return QStringLiteral("in the minor prophets");
    case BibleCanonDivision::gospelsAndActs:
        return QStringLiteral("in the Gospels and Acts");
    case BibleCanonDivision::paulineEpistles:
        return QStringLiteral("in Paul's letters");
    case BibleCanonDivision::generalEpistles:
        return QStringLiteral("in the general epistles");
    case BibleCanonDivision::other:
        break;
    }
    return QStringLiteral("outside the main canon");
}

QList<std::pair<BibleCanonDivision, double>> divisionShares(const LexemeRecord &record)
{
    qint64 grand = 0;
    const QList<DivisionTotal> totals = divisionTotals(record, grand);
    QList<std::pair<BibleCanonDivision, double>> shares;
    // Without this, a record with no per-book counts would divide by zero.
    if (grand <= 0) {
        return shares;
    }
    for (const DivisionTotal &total : totals) {
        shares.append({total.division, double(total.count) / double(grand)});
    }
    return shares;
}

QString scarcityLine(const LexemeRecord &record)
{
    // Does not check that the word is rare; forRecord() calls it just for counts below kRareBelow,
    // and another caller would get the same "only" wording for a large count.
    const int n = record.count;
    if (n == 1) {
        return QStringLiteral("Occurs once in the whole canon.");
    }
    const qsizetype books = record.byBook.size();
    if (books == 1) {
        return QStringLiteral("Occurs %1 times, all in one book.").arg(n);
    }
    return QStringLiteral("Occurs only %1 times, across %2 books.").arg(n).arg(books);
}

std::optional<QString> forStrong(const QString &strong, const LexemeIndex &index)
{
    // Only the counts: a page of finder results asks this of every row.
    const std::optional<LexemeRecord> record = index.counts(strong);
    // An id missing from the index and a record that yields no sentence both come back as nullopt.
    return record ? forRecord(*record) : std::nullopt;
}

std::optional<QString> forRecord(const LexemeRecord &record)
{
    if (record.count == 0) {
        return std::nullopt;
    }
    if (record.count < kRareBelow) {
        return scarcityLine(record);
    }
    qint64 grand = 0;
    const QList<DivisionTotal> totals = divisionTotals(record, grand);
    // record.count can be 8 or more while the per-book counts add up to nothing. Returning here
    // also ensures that first() below has an element.
    if (grand <= 0) {
        return std::nullopt;
    }
    // Compared in whole numbers, so that exactly half counts as most and 70% as mainly.
    const DivisionTotal &first = totals.first();
    // With 8 of 16 uses, 8 × 2 reaches 16 and the line says 50%. The percentage is rounded for
    // display after the decision, so 99 of 200 is not "Mostly" although it would round to 50%.
    if (first.count * 2 >= grand) {
        const long percent = std::lround(double(first.count) * 100.0 / double(grand));
        return QStringLiteral("Mostly ") + phrase(first.division) + QStringLiteral(" — ") + QString::number(percent)
            + QStringLiteral("% of its uses.");
    }
    // With division totals 4, 3, 2 and 1, the first falls short of half, but (4 + 3) × 10 = 70
    // meets 10 × 7 = 70, so the two are named together. A floating-point 0.7 could miss that
    // boundary.
    if (totals.size() > 1 && (first.count + totals.at(1).count) * 10 >= grand * 7) {
        return QStringLiteral("Mainly ") + phrase(first.division) + QStringLiteral(" and ") + phrase(totals.at(1).division)
            + QLatin1Char('.');
    }
    return QStringLiteral("Spread widely — no single part of the canon owns it.");
}

} // namespace LexemeUsageLine
