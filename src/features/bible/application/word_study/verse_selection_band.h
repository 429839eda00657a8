#pragma once

#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/domain/word_study/word_study_selection.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Which tokens of one verse the selection band covers, and where the selection's two
// boundary tokens are in it.
struct VerseSelectionBandInputs
{
    QString verseId;
    const QList<VerseInteractiveToken> *tokens = nullptr;
    // The word selection's range in this verse (before any punctuation extension).
    std::optional<SelectedTokenRange> range;
    // The first / last selected word lies in this verse.
    bool startsHere = false;
    bool endsHere = false;
    // The verse sources sheet shows this verse.
    bool sourcesVerse = false;
    // Whether a word id is in the selection (for words outside any range).
    std::function<bool(const QString &wordId)> isWordSelected;
    // The verse shows an inline verse number in front of its first token.
    bool inlineNumber = false;
};

struct VerseSelectionBand
{
    // The range after the punctuation extension of its end.
    std::optional<SelectedTokenRange> range;
    QList<bool> flags;
    // The first token paints its own band so that the verse number in front of it stays
    // unbanded.
    bool firstOnly = false;

    bool isStartToken(int index) const;
    bool isEndToken(int index) const;
    bool startsHere = false;
    bool endsHere = false;
};

// The selection's end moved over the punctuation right after it, when the selection ends
// in this verse and covers more than one token: "my called," bands the comma, a single
// "called" does not, and a blank token is never taken.
std::optional<SelectedTokenRange> extendRangeOverTrailingPunctuation(
    const std::optional<SelectedTokenRange> &range, bool endsHere, const QList<VerseInteractiveToken> &tokens);

// The band rule for token `index`, in order: the sources sheet's verse, a middle verse,
// the run-on after the range end when the selection continues, the range, a selected word.
bool isTokenInSelectionBand(const VerseSelectionBandInputs &inputs, const std::optional<SelectedTokenRange> &range, int index);
QList<bool> selectionBandFlags(const VerseSelectionBandInputs &inputs, const std::optional<SelectedTokenRange> &range);
// Exactly the first flag set.
bool isSingleTokenBandOnFirst(const QList<bool> &flags);
// Everything above for one verse build.
VerseSelectionBand computeVerseSelectionBand(const VerseSelectionBandInputs &inputs);

// The band's fill: the markup table's highlight blue at 0.35.
Color selectionBandFill();
