/*
 * Flattens a word's occurrences into display rows in one pass, so a view can draw from ready
 * strings and character runs. The heading is built first because it doubles as the key that finds
 * a secondary sense. Depth decides whether parsing lines are filled and which text leads. The
 * functions at the end work out the count and wording for what is still hidden, and nothing is
 * kept between calls.
 */
#include "features/lexicon/domain/lexeme_concordance_rows.h"

#include "features/lexicon/domain/lexicon_filter_items.h"

#include <algorithm>

namespace LexemeConcordanceRows {

namespace {

const QString kParseSeparator = QStringLiteral(" · ");

// Compares whole strings, so a sense matches only if its reference is spelled exactly like the
// row's heading. When two senses list the same verse, the earlier one gives the gloss.
std::optional<QString> senseFor(const QString &reference, const QList<LexemeSense> &secondary)
{
    for (const LexemeSense &sense : secondary) {
        if (sense.refs.contains(reference)) {
            return sense.gloss;
        }
    }
    return std::nullopt;
}

} // namespace

QList<LexemeConcordanceRow> build(const QList<LexemeOccurrence> &occurrences, LexiconDepth depth,
    const QList<QPair<QString, QString>> &bookNames, bool rightToLeft, const std::optional<LexemeCopyEntry> &copy)
{
    const QList<LexemeSense> secondary = copy ? copy->secondarySenses() : QList<LexemeSense>();
    const bool scholar = depth == LexiconDepth::scholar;
    QList<LexemeConcordanceRow> rows;
    rows.reserve(occurrences.size());
    for (const LexemeOccurrence &occurrence : occurrences) {
        LexemeConcordanceRow row;
        row.heading = lexiconBookFilterLabel(occurrence.bookId, bookNames) + QLatin1Char(' ') + occurrence.reference();
        if (copy) {
            row.senseGloss = senseFor(row.heading, secondary);
        }
        if (scholar) {
            const QStringList parses = occurrence.parsingCodes();
            if (!parses.isEmpty()) {
                row.parseLine = parses.join(kParseSeparator);
                row.parseTooltip = occurrence.rawParsingCodes().join(kParseSeparator);
            }
        }
        for (int i = 0; i < occurrence.tokens.size(); ++i) {
            if (i > 0) {
                row.originalLine += QLatin1Char(' ');
            }
            const QString form = occurrence.tokens.at(i).displayForm();
            if (occurrence.matchIndexes.contains(i) && !form.isEmpty()) {
                // The start is read before the form is appended and after the separating space, so
                // it points at the form's first character. With forms "ab" and "cde" and a match
                // at index 1, the line holds "ab " and the run is {3, 3}. An empty form gets no
                // run, though its separator stays.
                row.emphasis.append({int(row.originalLine.size()), int(form.size())});
            }
            row.originalLine += form;
        }
        row.rightToLeft = rightToLeft;
        row.english = occurrence.text;
        row.originalFirst = scholar;
        rows.append(row);
    }
    return rows;
}

int remaining(int shown, std::optional<int> total)
{
    const int all = total.value_or(shown);
    // The upper limit is raised to 0 because std::clamp needs its low bound not to exceed its high
    // one. With 15 shown of 40 this gives 25; with 15 shown of 12, -3 becomes 0.
    return std::clamp(all - shown, 0, std::max(all, 0));
}

QString remainingText(int remaining)
{
    return QStringLiteral("%1 more %2").arg(remaining).arg(remaining == 1 ? QStringLiteral("verse") : QStringLiteral("verses"));
}

QString showMoreLabel()
{
    return QStringLiteral("Show more");
}

} // namespace LexemeConcordanceRows
