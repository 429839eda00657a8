#pragma once

#include "features/lexicon/domain/canon_list_sort.h"
#include "features/lexicon/domain/lexeme_measure.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the canon strip and the canon list of a word show: the cells' size and texts, the
// parts of the canon in book order, and the list's rows in either order.
namespace LexemeCanonViews {

inline constexpr double kMinCell = 28;
inline constexpr double kMaxCell = 64;
inline constexpr double kCellHeight = 56;
inline constexpr double kMinRowHeight = 44;

// The available width shared by the books, kept between 28 and 64.
double cellWidth(double available, int bookCount);
// "1 Co" for 1 Corinthians, "Gene" for Genesis, "Acts" and "Job" whole.
QString abbreviate(const QString &name);
// The cell's and the row's value: "—" for a book without the word, else the measure's text.
QString valueText(const LexemeBookStat &book, LexemeMeasure measure);
// "Acts · not attested", or "Romans · 1.3 per 1,000 words · 9 total" ("… · 9 occurrences ·
// 9 total" for raw counts).
QString cellTooltip(const QString &name, const LexemeBookStat &book, LexemeMeasure measure);
// What assistive technology reads for a cell: "Romans, 1.3".
QString cellAccessibleLabel(const QString &name, const LexemeBookStat &book, LexemeMeasure measure);
// One label per run of consecutive books of one division, in book order.
QStringList divisionRuns(const LexemeStats &stats);
// The scale legend's last text: the maximum, and " per 1,000 words" for a rate.
QString scaleLegendMaximum(double maximum, LexemeMeasure measure);

// One line of the canon list: a division heading (in capitals) or a book.
struct ListRow
{
    bool heading = false;
    QString text;
    LexemeBookStat book;
    // The bar's filled part: value ÷ maximum kept within 0.02..1 for a book with the word,
    // 0 for one without.
    double fraction = 0;
    QString value;
    bool attested = false;

    bool operator==(const ListRow &) const = default;
};
// Canonical: every book, a heading before each new division. Ranked: the books with the
// word, largest value first, no headings.
QList<ListRow> listRows(const LexemeStats &stats, LexemeMeasure measure, CanonListSort sort, const QList<QPair<QString, QString>> &bookNames);

} // namespace LexemeCanonViews
