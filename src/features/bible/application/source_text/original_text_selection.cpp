/*
 * Keeps the selection as a token index on one side plus the id it stands for, and derives from
 * these what each side shows. A tap replaces the index and the id together, and the queries prefer
 * the tapped token to the id. The run grouping at the end is independent of the selection and only
 * looks at the tokens.
 */
#include "features/bible/application/source_text/original_text_selection.h"

#include "features/lexicon/application/source_text/original_text_labels.h"

void OriginalTextSelection::seed(const OriginalTextAlignment &alignment, const std::optional<QString> &word, int occurrence)
{
    if (seeded) {
        return;
    }
    // Set before the word is looked at, so a call without a word, or with one the verse lacks,
    // also uses up the single chance.
    seeded = true;
    if (!word) {
        return;
    }
    const std::optional<int> index = OriginalTextLabels::indexOfWord(alignment, *word, occurrence);
    if (!index) {
        return;
    }
    // Seeding selects the English side only: the source word is derived from the id, so
    // the grid shows it lit without a tap.
    englishIndex = *index;
    focusStrong = alignment.english.at(*index).strong;
}

void OriginalTextSelection::tapEnglish(int index, const AlignedEnglishToken &token)
{
    englishIndex = index;
    originalIndex.reset();
    focusStrong = token.strong;
}

void OriginalTextSelection::tapOriginal(int index, const AlignedOriginalToken &token)
{
    originalIndex = index;
    englishIndex.reset();
    // An empty id is kept as no focus, so that it cannot match tokens by an empty string.
    if (token.strong.isEmpty()) {
        focusStrong.reset();
    } else {
        focusStrong = token.strong;
    }
}

std::optional<int> OriginalTextSelection::breakdownIndex(const OriginalTextAlignment &alignment) const
{
    if (originalIndex) {
        return originalIndex;
    }
    if (focusStrong) {
        const QList<int> matches = alignment.originalFor(*focusStrong);
        if (!matches.isEmpty()) {
            return matches.constFirst();
        }
    }
    return std::nullopt;
}

std::optional<QString> OriginalTextSelection::englishPhrase(const OriginalTextAlignment &alignment) const
{
    // The index is checked against the alignment passed in, because the selection holds none of
    // its own.
    if (englishIndex && *englishIndex >= 0 && *englishIndex < alignment.english.size()) {
        return alignment.english.at(*englishIndex).text;
    }
    if (focusStrong) {
        return OriginalTextLabels::englishPhraseFor(alignment, *focusStrong);
    }
    return std::nullopt;
}

bool OriginalTextSelection::lightsEnglish(int index, const AlignedEnglishToken &token) const
{
    // The focusStrong test keeps tokens without an id from lighting up when no id is in focus.
    return index == englishIndex || (focusStrong && token.strong == focusStrong);
}

QList<OriginalTextEnglishRun> originalTextEnglishRuns(const QList<AlignedEnglishToken> &tokens)
{
    QList<OriginalTextEnglishRun> runs;
    int i = 0;
    const int count = int(tokens.size());
    while (i < count) {
        if (!tokens.at(i).isWord) {
            runs.append({std::nullopt, i, i});
            ++i;
            continue;
        }
        int last = i;
        // The tokens "God", ",", " ", "so" give the runs 0 to 1 for word 0, a plain run 2, and 3
        // for word 3: the comma joins its word, while the blank ends the run.
        while (last + 1 < count && !tokens.at(last + 1).isWord && !tokens.at(last + 1).text.trimmed().isEmpty()) {
            ++last;
        }
        runs.append({i, i, last});
        i = last + 1;
    }
    return runs;
}
