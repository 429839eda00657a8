#pragma once

#include "features/lexicon/application/source_text/original_text_alignment.h"

#include <QList>
#include <QString>

#include <optional>

// What the interlinear's selection stands for: an English word, a source word, and the
// Strong's id they share. At most one of the two indexes is set; a tap on either side
// moves the selection there, and nothing clears it.
struct OriginalTextSelection
{
    // The Strong's id the selection stands for; none for an English word without one.
    std::optional<QString> focusStrong;
    // Into the alignment's `english`.
    std::optional<int> englishIndex;
    // Into the alignment's `original`; only a tapped source word sets it.
    std::optional<int> originalIndex;
    // The word the panel was opened from has been looked for.
    bool seeded = false;

    // Once per panel: selects the occurrence-th (from 0) English word equal to `word`, with
    // its id, when the edition has it; never again after the first call.
    void seed(const OriginalTextAlignment &alignment, const std::optional<QString> &word, int occurrence);
    // The English token at `index`, with its id even when it has none.
    void tapEnglish(int index, const AlignedEnglishToken &token);
    // The source token at `index`, with its id; an empty id clears the focus.
    void tapOriginal(int index, const AlignedOriginalToken &token);

    // The source token the breakdown shows: the tapped one, else the first with the focus
    // id; none when neither.
    std::optional<int> breakdownIndex(const OriginalTextAlignment &alignment) const;
    // The English words of the selection: the tapped word, else every word of the focus id
    // joined by spaces; none when neither.
    std::optional<QString> englishPhrase(const OriginalTextAlignment &alignment) const;
    // An English word is selected and no source word stands behind it.
    bool noSourceWord() const { return englishIndex.has_value() && !focusStrong.has_value(); }
    // The English token at `index` is lit: it is the tapped one, or it carries the focus id.
    bool lightsEnglish(int index, const AlignedEnglishToken &token) const;

    bool operator==(const OriginalTextSelection &) const = default;
};

// One piece of the English line: a token shown as plain text (`word` none), or a word with
// the punctuation that follows it up to the next blank or word, tapped as one.
struct OriginalTextEnglishRun
{
    // The word token the run stands for; none for a plain token.
    std::optional<int> word;
    // The tokens the piece shows, first to last inclusive.
    int first = 0;
    int last = 0;

    bool operator==(const OriginalTextEnglishRun &) const = default;
};

// The English tokens as the line shows them, in order; each token in exactly one piece.
QList<OriginalTextEnglishRun> originalTextEnglishRuns(const QList<AlignedEnglishToken> &tokens);
