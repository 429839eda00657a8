/*
 * Works out which tokens of one verse are banded. computeVerseSelectionBand first extends the
 * range over closing punctuation, then derives one flag per token from the extended range, and
 * last decides from the flags whether the first token paints alone. The tokens pointer must be
 * set, as it is dereferenced without a test.
 */
#include "features/bible/application/word_study/verse_selection_band.h"

bool VerseSelectionBand::isStartToken(int index) const
{
    return range && startsHere && index == range->start;
}

bool VerseSelectionBand::isEndToken(int index) const
{
    return range && endsHere && index == range->end;
}

std::optional<SelectedTokenRange> extendRangeOverTrailingPunctuation(
    const std::optional<SelectedTokenRange> &range, bool endsHere, const QList<VerseInteractiveToken> &tokens)
{
    if (!range || !endsHere || range->start == range->end) {
        return range;
    }
    SelectedTokenRange extended = *range;
    // For range 2 to 4 with "," at 5, a blank at 6 and a word at 7, the end becomes 5. A blank
    // between two marks falls inside the range, but a trailing one does not.
    for (int i = range->end + 1; i < tokens.size() && !tokens[i].interactive; ++i) {
        if (!tokens[i].text.trimmed().isEmpty()) {
            extended.end = i;
        }
    }
    return extended;
}

bool isTokenInSelectionBand(const VerseSelectionBandInputs &inputs, const std::optional<SelectedTokenRange> &range, int index)
{
    if (inputs.sourcesVerse) {
        return true;
    }
    if (range) {
        if (!inputs.startsHere && !inputs.endsHere) {
            return true;
        }
        // The selection goes on in a later verse, so punctuation and spaces after the range end
        // are banded too; tokens before the range start still have to pass the word test below.
        if (!inputs.endsHere && index > range->end) {
            return true;
        }
        if (index >= range->start && index <= range->end) {
            return true;
        }
    }
    const QList<VerseInteractiveToken> &tokens = *inputs.tokens;
    // Only interactive tokens can be selected on their own, and an empty callback counts as
    // nothing selected.
    if (index < 0 || index >= tokens.size() || !tokens[index].interactive || !inputs.isWordSelected) {
        return false;
    }
    return inputs.isWordSelected(buildWordInteractionId(inputs.verseId, index));
}

QList<bool> selectionBandFlags(const VerseSelectionBandInputs &inputs, const std::optional<SelectedTokenRange> &range)
{
    QList<bool> flags;
    const int count = int(inputs.tokens->size());
    flags.reserve(count);
    for (int i = 0; i < count; ++i) {
        flags.append(isTokenInSelectionBand(inputs, range, i));
    }
    return flags;
}

bool isSingleTokenBandOnFirst(const QList<bool> &flags)
{
    if (flags.isEmpty() || !flags.first()) {
        return false;
    }
    for (int i = 1; i < flags.size(); ++i) {
        if (flags[i]) {
            return false;
        }
    }
    return true;
}

VerseSelectionBand computeVerseSelectionBand(const VerseSelectionBandInputs &inputs)
{
    VerseSelectionBand band;
    band.startsHere = inputs.startsHere;
    band.endsHere = inputs.endsHere;
    band.range = extendRangeOverTrailingPunctuation(inputs.range, inputs.endsHere, *inputs.tokens);
    band.flags = selectionBandFlags(inputs, band.range);
    band.firstOnly = inputs.inlineNumber && inputs.startsHere && inputs.endsHere && isSingleTokenBandOnFirst(band.flags);
    return band;
}

Color selectionBandFill()
{
    return Color::argb(0xFF4A90E2).withOpacity(0.35);
}
