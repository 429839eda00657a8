/*
 * Turns a verse's text into the per-token plan that the surface draws and handles presses with.
 * The text is cut into tokens and registered with the selection model, the selection band is
 * computed for the whole verse, and then one pass combines band, typography, marks, look and
 * gesture for each token. Token index is the shared key: band flags, glue flags, quoted set,
 * small-caps map and marks all use it, so the flag lists must hold one entry per token.
 */
#include "features/bible/application/reading_surface/interactive_verse_plan.h"

#include "features/bible/application/word_study/word_selection_model.h"
#include "shared/verse_text/verse_tokens.h"

// Spans count words while the result counts tokens, so word positions are first mapped to token
// indexes. With words at tokens 0, 2 and 4, a span from 1 to 3 covers tokens 2 to 4, whatever lies
// between them included, plus what markEndTokenIndex adds at the end.
QSet<int> quotationTokens(const TokenTest &isWord, const QList<QuotationSpan> &spans, const TokenText &textAt, int count)
{
    QSet<int> quoted;
    if (spans.isEmpty()) {
        return quoted;
    }
    QList<int> wordTokens;
    for (int i = 0; i < count; ++i) {
        if (isWord(i)) {
            wordTokens.append(i);
        }
    }
    const int words = int(wordTokens.size());
    for (const QuotationSpan &span : spans) {
        // Spans reaching outside the verse are clamped; one left empty is skipped, which also
        // keeps both wordTokens lookups in range.
        const int start = std::max(0, span.start);
        const int end = std::min(words, span.end);
        if (end <= start) {
            continue;
        }
        const int last = markEndTokenIndex(isWord, wordTokens[end - 1], textAt, count);
        for (int i = wordTokens[start]; i <= last; ++i) {
            quoted.insert(i);
        }
    }
    return quoted;
}

QList<bool> verseGlueFlags(const QList<VerseInteractiveToken> &tokens)
{
    QList<bool> glue;
    glue.reserve(tokens.size());
    for (int i = 0; i < tokens.size(); ++i) {
        // The i > 0 test comes first because it guards the i - 1 access; the first token never
        // glues.
        glue.append(i > 0 && !tokens[i].text.trimmed().isEmpty() && !tokens[i - 1].text.trimmed().isEmpty());
    }
    return glue;
}

InteractiveVersePlan planInteractiveVerse(const QString &text, const InteractiveVerseContext &context, WordSelectionModel &selection)
{
    InteractiveVersePlan plan;
    plan.verseId = buildVerseInteractionId(context.bookId, context.chapter, context.verse);
    // White space alone cuts into one blank token, yet shows as a verse the translation
    // leaves out: it has nothing to select.
    const QList<VerseInteractiveToken> tokens = text.trimmed().isEmpty() ? QList<VerseInteractiveToken>() : tokenizeVerseText(text);
    // Dropping the scope here keeps an earlier build's tokens from staying registered for a verse
    // that now has none.
    if (tokens.isEmpty()) {
        selection.removeVerseScope(plan.verseId);
        return plan;
    }
    // Registered before the selection is queried, so the range and bounds below are read with this
    // build's tokens in place.
    selection.setVerseScope(
        VisibleVerseSelectionScope{plan.verseId, context.translationId, context.bookId, context.chapter, context.verse, tokens});

    const int count = int(tokens.size());
    const TokenTest isWord = [&tokens](int i) { return tokens[i].interactive; };
    const TokenText textAt = [&tokens](int i) { return tokens[i].text; };

    const auto bounds = selection.currentSelectionBounds();
    VerseSelectionBandInputs bandInputs;
    bandInputs.verseId = plan.verseId;
    bandInputs.tokens = &tokens;
    bandInputs.range = selection.selectedTokenRangeForVerse(plan.verseId, tokens);
    bandInputs.startsHere = bounds && isWordOfVerse(bounds->first.interactionId, plan.verseId);
    bandInputs.endsHere = bounds && isWordOfVerse(bounds->last.interactionId, plan.verseId);
    bandInputs.sourcesVerse = context.sourcesVerse;
    bandInputs.isWordSelected = [&selection](const QString &id) { return selection.isWordSelected(id); };
    bandInputs.inlineNumber = context.inlineNumber.has_value();
    plan.band = computeVerseSelectionBand(bandInputs);

    QSet<int> quoted;
    QMap<int, QList<SmallCapsRange>> smallCaps;
    if (!context.quotedWords.isEmpty() || !context.smallCapsRuns.isEmpty()) {
        quoted = quotationTokens(isWord, context.quotedWords, textAt, count);
        smallCaps = smallCapsByToken(
            isWord, [&tokens](int i) { return int(tokens[i].text.size()); }, context.smallCapsRuns, count);
    }
    const QList<bool> glue = verseGlueFlags(tokens);

    plan.tokens.reserve(count);
    for (int i = 0; i < count; ++i) {
        InteractiveVerseToken entry;
        entry.token = tokens[i];
        entry.shownText = tokens[i].text;
        entry.smallCaps = smallCaps.value(i);
        entry.blank = !tokens[i].interactive && tokens[i].text.trimmed().isEmpty();
        entry.glueToPrevious = glue[i];
        entry.banded = plan.band.flags[i];
        entry.quoted = quoted.contains(i);
        entry.startToken = plan.band.isStartToken(i);
        entry.endToken = plan.band.isEndToken(i);
        entry.paintsOwnBand = i == 0 && plan.band.firstOnly;
        if (const auto mark = context.marks.constFind(i); mark != context.marks.constEnd()) {
            entry.decoration = mark.value();
        }
        // Non-word tokens end here without look or gesture; they can still carry a mark's
        // decoration, band and quotation state.
        if (!tokens[i].interactive) {
            if (entry.banded) {
                entry.keyId = buildWordInteractionId(plan.verseId, i);
            }
            plan.tokens.append(std::move(entry));
            continue;
        }
        const QString wordId = buildWordInteractionId(plan.verseId, i);
        entry.keyId = wordId;
        // The mark's small capitals replace both the shown text and its ranges; entry.token keeps
        // the original text, and the gesture's selection is built from the original token too.
        if (entry.decoration && entry.decoration->smallCaps) {
            const SmallCapsText caps = smallCapsForMark(tokens[i].text, entry.smallCaps);
            entry.shownText = caps.text;
            entry.smallCaps = caps.ranges;
        }
        const bool lexical = context.hasLexicalData && context.hasLexicalData(i, tokens[i]);
        const bool active = context.activeWordId == wordId;
        WordTokenLookInputs look;
        // A long press counts only on the active word; with no activeWordId the comparison is
        // false for every word.
        look.longPressed = active && context.activeIsLongPress;
        look.active = active;
        look.inAlignmentGroup = context.inAlignmentGroup && context.inAlignmentGroup(wordId);
        look.hasLexicalData = lexical;
        look.underlineMode = context.underlineMode;
        look.inBand = entry.banded;
        look.paintsOwnBand = entry.paintsOwnBand;
        if (entry.decoration) {
            look.ink = entry.decoration->ink;
        }
        entry.look = wordTokenLook(look);
        entry.lookInputs = look;

        WordTokenGesture gesture;
        gesture.bookId = context.bookId;
        gesture.chapter = context.chapter;
        gesture.verse = context.verse;
        gesture.translationId = context.translationId;
        gesture.verseId = plan.verseId;
        gesture.wordId = wordId;
        gesture.selection = WordSelectionModel::buildWordSelection(
            context.bookId, context.chapter, tokens[i], i, context.translationId, context.verse, wordId);
        gesture.hasLexicalData = lexical;
        gesture.surfaceOpen = context.surfaceOpen;
        gesture.boundary = entry.startToken || entry.endToken;
        entry.gesture = std::move(gesture);
        plan.tokens.append(std::move(entry));
    }

    plan.hasLead = context.inlineNumber.has_value() || context.pilcrow;
    plan.leadHangs = context.inlineNumber.has_value();
    plan.pilcrow = context.pilcrow;
    // The lead takes its band from the first token, so a band starting later in the verse leaves
    // it bare.
    plan.leadBanded = !plan.band.firstOnly && !plan.band.flags.isEmpty() && plan.band.flags.first();
    return plan;
}
