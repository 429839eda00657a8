/*
 * Cuts a verse into display pieces by quotation and small capitals. The verse is tokenized, quoted
 * tokens and small-caps ranges are found by token index, and neighbouring tokens of equal
 * quotation state are merged in a buffer, while a token with small-caps ranges becomes a piece of
 * its own. nullopt means no typography applies.
 */
#include "features/bible/application/reading_surface/verse_typography_span.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/application/reading_surface/verse_line_plan.h"

std::optional<QList<VerseTypographyPiece>> verseTypographySpan(
    const QString &text, const QList<QuotationSpan> &quotedWords, const QList<SmallCapsRun> &smallCapsRuns)
{
    if (quotedWords.isEmpty() && smallCapsRuns.isEmpty()) {
        return std::nullopt;
    }
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
    const int count = int(tokens.size());
    const TokenTest isWord = [&tokens](int i) { return tokens[i].interactive; };
    const QSet<int> quoted = quotationTokens(
        isWord, quotedWords, [&tokens](int i) { return tokens[i].text; }, count);
    const QMap<int, QList<SmallCapsRange>> smallCaps = smallCapsByToken(
        isWord, [&tokens](int i) { return int(tokens[i].text.size()); }, smallCapsRuns, count);
    if (quoted.isEmpty() && smallCaps.isEmpty()) {
        return std::nullopt;
    }

    QList<VerseTypographyPiece> pieces;
    QString buffer;
    bool inQuotation = false;
    // Labels the buffer with the current inQuotation, so it must run before that flag changes.
    const auto flush = [&] {
        if (!buffer.isEmpty()) {
            pieces.append(VerseTypographyPiece{buffer, inQuotation, {}});
            buffer.clear();
        }
    };
    for (int i = 0; i < count; ++i) {
        const bool isQuoted = quoted.contains(i);
        const auto runs = smallCaps.constFind(i);
        const bool hasRuns = runs != smallCaps.constEnd() && !runs->isEmpty();
        if (isQuoted != inQuotation || hasRuns) {
            flush();
            inQuotation = isQuoted;
        }
        if (hasRuns) {
            // Kept apart because the ranges are looked up for this one token, not for merged text.
            pieces.append(VerseTypographyPiece{tokens[i].text, isQuoted, *runs});
        } else {
            buffer += tokens[i].text;
        }
    }
    // Emits the text still buffered after the last token.
    flush();
    return pieces;
}
