/*
 * Holds the small decisions of the lexeme page's overview and distribution sections, apart from
 * any view: which entry to show, which text fits, and whether a notice appears. Each function
 * works from its arguments alone, and an empty optional or -1 tells the caller that there is
 * nothing to show. The chart panel texts at the end also supply the key that identifies each
 * panel.
 */
#include "features/lexicon/domain/lexeme_overview_rules.h"

namespace LexemeOverviewRules {

int shownEntryIndex(const QList<LexiconEntryRecord> &entries, const std::optional<QString> &selectedSource)
{
    if (entries.isEmpty()) {
        return -1;
    }
    // A selected source that this word has no entry for falls through to the first entry. If a
    // source occurs twice, the earlier entry wins.
    if (selectedSource) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).sourceId == *selectedSource) {
                return i;
            }
        }
    }
    return 0;
}

std::optional<QString> definitionSubtitle(qsizetype entries)
{
    if (entries < 2) {
        return std::nullopt;
    }
    return QStringLiteral("Lexicons disagree, and the disagreements are informative — compare them.");
}

std::optional<QString> definitionText(const LexiconEntryRecord &entry)
{
    // A missing definition and a blank one end up the same, so callers need a single test before
    // using noDefinitionText.
    const QString text = entry.definition.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

QString noDefinitionText()
{
    return QStringLiteral("This source has no definition for the word.");
}

QString canonSubtitle(LexemeMeasure measure, const QString &corpusId)
{
    // The raw wording names no corpus, so corpusId plays no part in it.
    if (measure == LexemeMeasure::raw) {
        return QStringLiteral("Shaded by raw occurrence count — note how the long books now dominate purely because they are long.");
    }
    // Any corpus id other than TAGNT reads as the Hebrew Old Testament.
    return QStringLiteral("Every book of the ")
        + (corpusId == QLatin1String("TAGNT") ? QStringLiteral("Greek New Testament") : QStringLiteral("Hebrew Old Testament"))
        + QStringLiteral(" in canonical order, shaded by how often the word appears per 1,000 words of the original. Tap a book to "
                         "scope the page to it.");
}

bool showsMissingStatsNotice(bool hasStats, const std::optional<bool> &indexMissing)
{
    // An empty optional compares unequal to true, so an index state not yet read still lets the
    // notice show.
    return !hasStats && indexMissing != true;
}

QList<std::pair<QString, int>> distributionCounts(const LexemeStats &stats)
{
    QList<std::pair<QString, int>> counts;
    for (const LexemeBookStat &book : stats.books) {
        if (book.count > 0) {
            counts.append({book.bookId, book.count});
        }
    }
    return counts;
}

QString wholeLemmaBadge()
{
    return QStringLiteral("Whole-lemma totals");
}

} // namespace LexemeOverviewRules

LexemeChartPanelTexts LexemeChartPanelTexts::of(const QString &chartKind, const QString &id)
{
    // Returns early because all of its texts differ; the other kinds share their wording and vary
    // only in the key.
    if (chartKind == QLatin1String("root_family")) {
        return {QStringLiteral("How did these words grow from one root, and does each belong? An AI reading of the family above."),
            QStringLiteral("Explain this family"), QStringLiteral("HOW THE FAMILY GREW"), QStringLiteral("Reading the family…"),
            QStringLiteral("root-family-insight-") + id};
    }
    // The default serves canon_distribution and also any unknown kind. The prefix keeps panels for
    // one word apart: for G26, "ci-canon-G26" beside "ci-share-G26".
    QString prefix = QStringLiteral("ci-canon-");
    if (chartKind == QLatin1String("author_share")) {
        prefix = QStringLiteral("ci-share-");
    } else if (chartKind == QLatin1String("collocation")) {
        prefix = QStringLiteral("ci-colloc-");
    }
    return {QStringLiteral("Why does the chart look this way? An AI reading of the measured figures above."),
        QStringLiteral("Explain this pattern"), QStringLiteral("WHY THE SHAPE"), QStringLiteral("Reading the chart…"), prefix + id};
}
