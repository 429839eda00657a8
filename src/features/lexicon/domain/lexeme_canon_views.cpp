/*
 * Turns a word's counts per book into cell widths, short names, texts and list rows. valueText
 * alone decides between the dash and a number, and the tooltip, the spoken label and the rows
 * build on it, so that a value reads alike in all of them. Division labels and headings arise
 * wherever a book's division differs from the one before, so they rely on stats.books keeping each
 * division's books together.
 */
#include "features/lexicon/domain/lexeme_canon_views.h"

#include "features/lexicon/domain/lexicon_filter_items.h"
#include "features/lexicon/domain/lexicon_scale.h"
#include "utils/number_text.h"

#include <algorithm>

namespace LexemeCanonViews {

double cellWidth(double available, int bookCount)
{
    // Keeps the division below from a count of zero.
    if (bookCount <= 0) {
        return kMaxCell;
    }
    // 27 books in 1080 get 40 each; 66 books in 1320 would get 20 and are raised to 28, so the
    // cells together can be wider than `available`.
    return std::clamp(available / bookCount, kMinCell, kMaxCell);
}

QString abbreviate(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a single leading digit counts as a book number, so "Song of Solomon" goes on to the
    // plain cut and becomes "Song". The size test must come first, as it guards at(1).
    if (words.size() > 1 && words.first().size() == 1 && words.first().at(0).isDigit()) {
        return words.first() + QLatin1Char(' ') + words.at(1).left(2);
    }
    return name.size() < 5 ? name : name.left(4);
}

QString valueText(const LexemeBookStat &book, LexemeMeasure measure)
{
    if (book.count < 1) {
        return QStringLiteral("—");
    }
    return formatMeasure(measure == LexemeMeasure::ratePerThousand, book.valueFor(measure));
}

QString cellTooltip(const QString &name, const LexemeBookStat &book, LexemeMeasure measure)
{
    if (book.count < 1) {
        return name + QStringLiteral(" · not attested");
    }
    const bool rate = measure == LexemeMeasure::ratePerThousand;
    return name + QStringLiteral(" · ") + valueText(book, measure) + (rate ? QStringLiteral(" per 1,000 words") : QStringLiteral(" occurrences"))
        + QStringLiteral(" · ") + groupedCount(book.count) + QStringLiteral(" total");
}

QString cellAccessibleLabel(const QString &name, const LexemeBookStat &book, LexemeMeasure measure)
{
    return name + QStringLiteral(", ") + valueText(book, measure);
}

QStringList divisionRuns(const LexemeStats &stats)
{
    QStringList runs;
    std::optional<BibleCanonDivision> previous;
    for (const LexemeBookStat &book : stats.books) {
        // An empty optional equals no division, so the first book always opens a run.
        if (previous != book.division) {
            runs.append(label(book.division));
            previous = book.division;
        }
    }
    return runs;
}

QString scaleLegendMaximum(double maximum, LexemeMeasure measure)
{
    const bool rate = measure == LexemeMeasure::ratePerThousand;
    return formatMeasure(rate, maximum) + (rate ? QStringLiteral(" per 1,000 words") : QString());
}

QList<ListRow> listRows(const LexemeStats &stats, LexemeMeasure measure, CanonListSort sort, const QList<QPair<QString, QString>> &bookNames)
{
    const double maximum = stats.maxValueFor(measure);
    const auto bookRow = [&](const LexemeBookStat &book) {
        ListRow row;
        row.text = lexiconBookFilterLabel(book.bookId, bookNames);
        row.book = book;
        row.attested = book.count >= 1;
        row.value = valueText(book, measure);
        if (row.attested) {
            // The lower bound keeps a rare book's bar visible: 1 against a maximum of 200 is 0.005
            // and is raised to 0.02. Unattested books skip this and keep 0.
            row.fraction = std::clamp(maximum > 0 ? book.valueFor(measure) / maximum : 0.0, 0.02, 1.0);
        }
        return row;
    };
    QList<ListRow> rows;
    if (sort == CanonListSort::ranked) {
        for (const LexemeBookStat &book : stats.ranked(measure, stats.attestedBookCount())) {
            rows.append(bookRow(book));
        }
        return rows;
    }
    std::optional<BibleCanonDivision> previous;
    for (const LexemeBookStat &book : stats.books) {
        if (previous != book.division) {
            // A heading leaves `book`, `value` and `fraction` at their defaults, so a reader of
            // the rows must test `heading` before using them.
            ListRow heading;
            heading.heading = true;
            heading.text = label(book.division).toUpper();
            rows.append(heading);
            previous = book.division;
        }
        rows.append(bookRow(book));
    }
    return rows;
}

} // namespace LexemeCanonViews
