#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/data/lexeme_copy.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// What one verse of a word's concordance list shows, worked out once per list.
struct LexemeConcordanceRow
{
    // A run of characters of `originalLine` that holds the studied word.
    struct Span
    {
        int start = 0;
        int length = 0;

        bool operator==(const Span &) const = default;
    };

    // "John 3:16": the book's display name (else its id), the chapter and verse.
    QString heading;
    // The secondary sense whose references name this verse; none for the primary sense.
    std::optional<QString> senseGloss;
    // Scholar depth only: the parsing summaries joined by " · ", and the raw codes likewise
    // for the tooltip. Empty at reader depth or without codes.
    QString parseLine;
    QString parseTooltip;
    // The tokens' display forms joined by single spaces, with the matches' character runs.
    QString originalLine;
    QList<Span> emphasis;
    bool rightToLeft = false;
    QString english;
    // Scholar depth leads with the original line, reader depth with the English one.
    bool originalFirst = false;

    bool operator==(const LexemeConcordanceRow &) const = default;
};

namespace LexemeConcordanceRows {

// One row per occurrence, in order. `bookNames` names book ids: while it is empty the
// references hold ids and so match no sense.
QList<LexemeConcordanceRow> build(const QList<LexemeOccurrence> &occurrences, LexiconDepth depth,
    const QList<QPair<QString, QString>> &bookNames, bool rightToLeft, const std::optional<LexemeCopyEntry> &copy);

// The verses left to show: the total (the number shown when absent) minus the number
// shown, kept within 0..total.
int remaining(int shown, std::optional<int> total);
// "1 more verse", "15 more verses".
QString remainingText(int remaining);
QString showMoreLabel();

} // namespace LexemeConcordanceRows
