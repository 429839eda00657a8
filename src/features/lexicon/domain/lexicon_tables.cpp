/*
 * Turns finished word statistics into display tables of ready-made texts. Each builder first sets
 * its columns and then appends rows whose texts stand in the same order, so a column and its text
 * must be added or moved together. The small helpers fix how rates, percentages and missing values
 * read, which keeps the tables alike. The builders share no changing state and can be called in
 * any order.
 */
#include "features/lexicon/domain/lexicon_tables.h"

#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexeme_parsing_axes.h"
#include "features/lexicon/domain/lexicon_filter_items.h"
#include "utils/number_text.h"

namespace {

const QString kTableNone = QStringLiteral("—");

// Fixed notation, so a very small rate such as 0.004 reads "0.00" although the count beside it is
// not zero.
QString tableRate(double rate)
{
    return QString::number(rate, 'f', 2);
}

// Callers pass a fraction of one, not a number already multiplied by 100: 3 uses of 12 arrive as
// 0.25.
QString tablePercent(double fraction)
{
    return QString::number(wholePercent(fraction)) + QLatin1Char('%');
}

LexiconTableColumn textColumn(const QString &label, bool hideWhenNarrow = false)
{
    return LexiconTableColumn{label, hideWhenNarrow, false};
}

// Differs from textColumn only in the last flag, which is set for columns of figures.
LexiconTableColumn numberColumn(const QString &label, bool hideWhenNarrow = false)
{
    return LexiconTableColumn{label, hideWhenNarrow, true};
}

} // namespace

namespace LexiconTables {

LexiconTableData canon(const LexemeStats &stats, const QList<QPair<QString, QString>> &bookNames, const std::optional<QString> &bookFilter)
{
    LexiconTableData table;
    table.columns = {textColumn(QStringLiteral("Book")), textColumn(QStringLiteral("Part of the canon"), true),
        numberColumn(QStringLiteral("Occurrences")), numberColumn(QStringLiteral("Per 1,000 words")),
        numberColumn(QStringLiteral("Words in book"), true)};
    for (const LexemeBookStat &book : stats.books) {
        // One flag decides both the count and the rate text, so the two cannot disagree about a
        // book.
        const bool attested = book.count >= 1;
        if (bookFilter && *bookFilter == book.bookId) {
            // Taken before the row is appended, when the size is still the index of the coming
            // row: with three rows present it is 3, the fourth row. After the append it would
            // point one row too far.
            table.highlightRow = int(table.rows.size());
        }
        table.rows.append({lexiconBookFilterLabel(book.bookId, bookNames), label(book.division),
            attested ? groupedCount(book.count) : QStringLiteral("not attested"), attested ? tableRate(book.ratePerThousand()) : kTableNone,
            groupedCount(book.words)});
    }
    return table;
}

LexiconTableData parsing(const ParsingMatrix &matrix, const std::optional<QString> &cellFilter)
{
    LexiconTableData table;
    table.columns = {textColumn(rowLabel(matrix.axes)), textColumn(columnLabel(matrix.axes)), numberColumn(QStringLiteral("Occurrences")),
        textColumn(QStringLiteral("Form")), numberColumn(QStringLiteral("Share"), true)};
    for (const QString &row : matrix.rows) {
        for (const QString &column : matrix.columns) {
            // The same key finds the cell and is compared with the filter, so a filter matches
            // only if its text has the form parsingCellKey gives.
            const QString key = parsingCellKey(row, column);
            // Null when the matrix has no cell for this pair, which is why each use below tests it
            // first.
            const ParsingCell *cell = matrix.cell(key);
            if (cellFilter && *cellFilter == key) {
                table.highlightRow = int(table.rows.size());
            }
            // The test of the total prevents a division by zero, and the cast keeps the fraction:
            // 3 of 12 is 0.25, where integer division would give 0.
            table.rows.append({row, column, cell ? groupedCount(cell->count) : QStringLiteral("0"),
                cell && !cell->topForm.isEmpty() ? cell->topForm : kTableNone,
                cell && matrix.total > 0 ? tablePercent(double(cell->count) / matrix.total) : kTableNone});
        }
    }
    return table;
}

LexiconTableData authorShare(const AuthorShare &share)
{
    LexiconTableData table;
    table.columns = {textColumn(QStringLiteral("Part of the canon")), numberColumn(QStringLiteral("Occurrences")),
        numberColumn(QStringLiteral("Share")), numberColumn(QStringLiteral("Per 1,000 words")),
        numberColumn(QStringLiteral("Words in group"), true)};
    // The rows follow byShare() as it stands; nothing is sorted or left out here.
    for (const AuthorGroupStat &group : share.byShare()) {
        table.rows.append({group.group.name, groupedCount(group.count), tablePercent(group.share()), tableRate(group.rate()),
            groupedCount(group.words)});
    }
    return table;
}

LexiconTableData collocation(const CollocationField &field)
{
    LexiconTableData table;
    table.columns = {textColumn(QStringLiteral("Word")), textColumn(QStringLiteral("Transliteration"), true),
        textColumn(QStringLiteral("Gloss")), textColumn(QStringLiteral("Part of speech"), true), numberColumn(QStringLiteral("Times near"))};
    for (const Collocate &collocate : field.collocates) {
        table.rows.append(
            {collocate.lemma, collocate.transliteration, collocate.gloss, LexemeInsightDigests::posName(collocate.pos), groupedCount(collocate.count)});
    }
    return table;
}

std::optional<QString> collocationCapNote(const CollocationField &field)
{
    // Equal numbers mean nothing was cut, so 12 collocates of a total of 12 get no note, nor does
    // an empty field with a total of 0.
    if (field.total <= field.collocates.size()) {
        return std::nullopt;
    }
    return QStringLiteral("These are the ") + QString::number(field.collocates.size()) + QStringLiteral(" most frequent of ")
        + groupedCount(field.total) + QStringLiteral(" content-word neighbours.");
}

LexiconTableData comparison(const LexemeComparison &comparison)
{
    LexiconTableData table;
    table.columns = {textColumn(QStringLiteral("Word")), numberColumn(QStringLiteral("Occurrences")),
        numberColumn(QStringLiteral("Per 1,000 words")), textColumn(QStringLiteral("Densest part"), true),
        numberColumn(QStringLiteral("Books"), true)};
    for (const ComparisonRow &row : comparison.rows) {
        // Points into this row's own groups and is used only within this pass of the loop, so no
        // group is copied.
        const AuthorGroupStat *densest = nullptr;
        for (const AuthorGroupStat &group : row.authorShare.groups) {
            // Groups without uses never compete. The strict comparison keeps the earlier group on
            // a tie: of the rates 1.2, 3.4 and 3.4 the second wins.
            if (group.count > 0 && (!densest || group.rate() > densest->rate())) {
                densest = &group;
            }
        }
        table.rows.append({row.label, groupedCount(row.stats.record.count), tableRate(row.stats.overallRate()),
            densest ? densest->group.name : kTableNone,
            QString::number(row.stats.attestedBookCount()) + QStringLiteral(" of ") + QString::number(row.stats.books.size())});
    }
    return table;
}

} // namespace LexiconTables
