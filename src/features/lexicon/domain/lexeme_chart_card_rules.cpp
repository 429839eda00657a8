/*
 * Chooses the wording and content of the measuring cards from values the caller has already
 * gathered; it loads nothing itself. The main decision is concordance(), which settles a missing
 * index first, then the subtitle, then the content. The first state that fits wins there, so the
 * order of its tests is their priority.
 */
#include "features/lexicon/domain/lexeme_chart_card_rules.h"

namespace LexemeChartCardRules {

QString parsingSubtitle(ParsingAxes axes)
{
    // Only the column label is lowered, because the row label opens the sentence.
    return rowLabel(axes) + QStringLiteral(" against ") + columnLabel(axes).toLower()
        + QStringLiteral(", shaded by how often each parse occurs. Tap a cell to read those occurrences.");
}

QString renderingsSubtitle(const QString &translation, std::optional<int> occurrences, int renderingsTotal)
{
    // With no count to compare, or an equal one, there is nothing to explain. A total of 48
    // against 50 occurrences takes the longer text, which names both numbers.
    if (!occurrences || *occurrences == renderingsTotal) {
        return QStringLiteral("Counted by how the ") + translation + QStringLiteral(" aligns to this word.");
    }
    return QStringLiteral("Counted by how the ") + translation + QStringLiteral(" aligns to this word (") + QString::number(renderingsTotal)
        + QStringLiteral("), which differs slightly from the ") + QString::number(*occurrences)
        + QStringLiteral(" occurrences in the original text.");
}

QString comparisonSubtitle(bool empty, bool comparing, const std::optional<QString> &autoEnglish)
{
    if (empty) {
        return QStringLiteral("Two or more words laid out across the same books, on one scale.");
    }
    if (!comparing && autoEnglish) {
        return QStringLiteral("Your Bible renders all of these \"") + *autoEnglish
            + QStringLiteral("\". Distribution is what tells them apart.");
    }
    return QStringLiteral("Where each word sits across the canon. Distribution is what separates words that share a gloss.");
}

ConcordanceDecision concordance(const ConcordanceInputs &inputs)
{
    ConcordanceDecision decision;
    // Returns before a subtitle is set, since any count given without the index would be wrong.
    if (inputs.indexMissing) {
        decision.content = ConcordanceContent::indexPack;
        decision.message = QStringLiteral(
            "The word counts this page is built on are downloaded separately and are not on this device yet. Until they are here this page "
            "cannot count anything — \"0\" would be a claim about the Bible rather than about your device.");
        return decision;
    }
    // The scope is tested first, so a scoped subtitle carries no counts. Otherwise 50 occurrences
    // in 47 verses name both numbers, while an equal or unknown total gives "All 50 places".
    if (inputs.scope) {
        decision.subtitle = QStringLiteral("Scoped to ") + *inputs.scope + QLatin1Char('.');
    } else if (!inputs.total || *inputs.total == inputs.occurrences) {
        decision.subtitle = QStringLiteral("All ") + QString::number(inputs.occurrences) + QStringLiteral(" places this word occurs.");
    } else {
        decision.subtitle = QString::number(inputs.occurrences) + QStringLiteral(" occurrences, across ") + QString::number(*inputs.total)
            + QStringLiteral(" verses.");
    }
    // Loading and failure are tested before the list, because an empty list means "no occurrences"
    // only once loading has succeeded.
    if (inputs.loading) {
        decision.content = ConcordanceContent::spinner;
    } else if (inputs.failed) {
        decision.content = ConcordanceContent::failed;
        decision.message = QStringLiteral("Couldn't load the concordance.");
    } else if (!inputs.listEmpty) {
        // The list, like the spinner, leaves `message` empty.
        decision.content = ConcordanceContent::list;
    } else if (inputs.occurrences > 0 && !inputs.filtered) {
        // The statistics count the word, yet an unfiltered list is empty, so the text itself must
        // be absent. With a filter set, the filter may be what emptied the list, and the plain
        // message is used.
        decision.content = ConcordanceContent::taggedPack;
        decision.message = QStringLiteral("This word occurs ") + QString::number(inputs.occurrences)
            + QStringLiteral(" times, but the tagged Greek and Hebrew text those verses are read from is not on this device yet.");
    } else {
        decision.content = ConcordanceContent::emptyMessage;
        decision.message = inputs.scope
            ? QStringLiteral("No occurrences in ") + *inputs.scope + QStringLiteral(" with the current filters.")
            : QStringLiteral("No occurrences found.");
    }
    return decision;
}

int showMoreBound(std::optional<int> total, int shownRows)
{
    // A known total opens the whole list in one step, whatever is shown; with none, 30 shown rows
    // give 45.
    return total ? *total : shownRows + 15;
}

QString occurrenceLabel(const QString &bookName, int chapter, int verse)
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace LexemeChartCardRules
