#pragma once

#include "features/lexicon/application/lexeme_parsing_axes.h"

#include <QString>

#include <optional>

// What the lexeme page's measuring cards decide before they hand their data on: the
// subtitles, what the concordance card shows, how far "Show more" grows the window and how
// an occurrence is named.
namespace LexemeChartCardRules {

// "Case against number, shaded by how often each parse occurs. Tap a cell to read those
// occurrences."
QString parsingSubtitle(ParsingAxes axes);
// `translation` is the store's id in upper case; `occurrences` none without statistics.
QString renderingsSubtitle(const QString &translation, std::optional<int> occurrences, int renderingsTotal);
// Fewer than two rows: the empty state's line. Otherwise the automatic comparison's English
// word names itself only while the user has not pinned or removed a word.
QString comparisonSubtitle(bool empty, bool comparing, const std::optional<QString> &autoEnglish);

enum class ConcordanceContent { indexPack, spinner, failed, taggedPack, emptyMessage, list };

struct ConcordanceInputs
{
    bool indexMissing = false;
    // The book filter's name (its id when the names lack it), or none.
    std::optional<QString> scope;
    // The statistics' count, 0 without them; the total of verses, none when unknown.
    int occurrences = 0;
    std::optional<int> total;
    // The occurrences are loading (for the first time: no earlier list), failed, or in.
    bool loading = false;
    bool failed = false;
    bool listEmpty = true;
    // A book, cell or rendering filter is set.
    bool filtered = false;
};

struct ConcordanceDecision
{
    ConcordanceContent content = ConcordanceContent::spinner;
    // None with the index pack's card.
    std::optional<QString> subtitle;
    // The pack card's or the empty list's text.
    QString message;
};

ConcordanceDecision concordance(const ConcordanceInputs &inputs);

// The bound "Show more" hands the window: the total when known, else the shown rows + 15.
int showMoreBound(std::optional<int> total, int shownRows);
// "Romans 8:28".
QString occurrenceLabel(const QString &bookName, int chapter, int verse);

} // namespace LexemeChartCardRules
