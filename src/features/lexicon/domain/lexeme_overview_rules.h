#pragma once

#include "features/lexicon/domain/lexeme_measure.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "services/word_study/lexicon_sources.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// What the lexeme page's overview and distribution sections decide before they hand their
// data to a view: the shown lexicon entry, the canon card's measure and subtitle, when a
// notice shows, the distribution's counts, and the texts of the cards.
namespace LexemeOverviewRules {

// The entry whose source id equals the selected one, else the first; -1 without entries.
int shownEntryIndex(const QList<LexiconEntryRecord> &entries, const std::optional<QString> &selectedSource);
// "Lexicons disagree, …" only with two or more entries.
std::optional<QString> definitionSubtitle(qsizetype entries);
// The entry's definition trimmed; none when it has none or it is blank.
std::optional<QString> definitionText(const LexiconEntryRecord &entry);
QString noDefinitionText();

QString canonSubtitle(LexemeMeasure measure, const QString &corpusId);

// Without statistics, while the index is not known to be missing (false or not yet read):
// the index-pack card explains the gap otherwise.
bool showsMissingStatsNotice(bool hasStats, const std::optional<bool> &indexMissing);

// The books with a count above 0, in corpus order.
QList<std::pair<QString, int>> distributionCounts(const LexemeStats &stats);

// The scope badge of the cards whose figures ignore the book filter.
QString wholeLemmaBadge();

} // namespace LexemeOverviewRules

// The texts and key of an AI panel under a chart of the lexeme page.
struct LexemeChartPanelTexts
{
    QString invitation;
    QString button;
    QString header;
    QString loading;
    // What the host keys the panel by, so that a rebuild of the same subject keeps it.
    QString key;

    // "canon_distribution", "author_share", "collocation" or "root_family", for the word's
    // id (the family's anchor id for the root family).
    static LexemeChartPanelTexts of(const QString &chartKind, const QString &id);
};
