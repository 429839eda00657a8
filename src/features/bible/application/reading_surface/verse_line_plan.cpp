/*
 * Works out where a verse breaks into lines and how far they indent. tokenizeVerseText cuts the
 * text, verseLineStarts places the poetic lines on those token indexes, and verseFlowLines turns a
 * map of starts into widths for the flow. From verseLineStarts an empty map means no line starts
 * while nullopt means incomplete data, and callers must keep the two apart.
 */
#include "features/bible/application/reading_surface/verse_line_plan.h"

#include "services/bible/bible_paragraph_service.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/latin_word_class.h"
#include "shared/verse_text/verse_tokens.h"

#include <QHash>

bool isPoeticBook(const QString &bookId)
{
    static const QStringList books{QStringLiteral("psalms"), QStringLiteral("proverbs"), QStringLiteral("job"),
        QStringLiteral("song-of-solomon"), QStringLiteral("lamentations")};
    return books.contains(bookId);
}

QList<VerseInteractiveToken> tokenizeVerseText(const QString &text)
{
    QList<VerseInteractiveToken> tokens;
    QHash<QString, int> seen;
    for (const QString &token : splitVerseTokens(text)) {
        if (token.isEmpty()) {
            continue;
        }
        const QString normal
            = TaggedTextService::hasAncientScript(token) ? TaggedTextService::normalizeAncient(token) : normalizeLatinWord(token).trimmed();
        VerseInteractiveToken entry;
        entry.text = token;
        // Tokens whose normal form is empty stay in the list as non-words, so indexes still follow
        // the cut text. For words, the first "the" of a verse gets occurrence 0 and the next one
        // 1.
        if (!normal.isEmpty()) {
            entry.interactive = true;
            entry.occurrence = seen.value(normal, 0);
            seen[normal] = entry.occurrence + 1;
        }
        tokens.append(entry);
    }
    return tokens;
}

std::optional<VerseLineStarts> verseFlowLines(const std::optional<QMap<int, int>> &starts, const FlowLinesContext &context)
{
    const bool poetic
        = context.poetryLinesOn && context.flowing && context.deepestLevel > 0 && isPoeticBook(context.bookId) && context.completeLines;
    if (!poetic && (!starts || starts->isEmpty())) {
        return std::nullopt;
    }
    VerseLineStarts lines;
    // Child 0 starts a line by default; a level the map gives for 0 replaces this one.
    lines.lineStarts[0] = 0;
    if (starts) {
        for (auto it = starts->constBegin(); it != starts->constEnd(); ++it) {
            lines.lineStarts[it.key()] = it.value();
        }
    }
    lines.levelIndent = context.unit;
    // With a unit of 23.8 and a deepest level of 2, wrapped lines hang by 47.6; at level 1 they
    // hang by 23.8.
    lines.indent = context.unit * (context.deepestLevel >= 2 ? 2 : 1);
    lines.gutter = poetic ? context.unit : 0.0;
    return lines;
}

double verseLineIndent(double textSize)
{
    return 1.4 * (textSize > 0.0 ? textSize : 17.0);
}

std::optional<QMap<int, int>> verseLineStarts(const BibleParagraphService &paragraphs, bool poetryLinesOn, const QString &bookId,
    int chapter, const QString &translationId, int verse, const QString &text)
{
    if (!poetryLinesOn) {
        return QMap<int, int>();
    }
    if (!paragraphs.hasCompleteLines(bookId, chapter, translationId)) {
        return std::nullopt;
    }
    const QList<PoeticLine> lines = paragraphs.poeticLines(bookId, chapter, translationId, verse);
    if (lines.isEmpty()) {
        return QMap<int, int>();
    }
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
    // The indexes returned belong to this text's tokens, so they fit only a verse cut from the
    // same text.
    return completeLineStartTokens(
        !isPoeticBook(bookId), [&tokens](int i) { return tokens[i].interactive; }, lines, [&tokens](int i) { return tokens[i].text; },
        int(tokens.size()));
}

QString omittedVerseWording(int verse, const std::optional<QString> &note)
{
    if (note && !note->trimmed().isEmpty()) {
        return note->trimmed();
    }
    return QStringLiteral("This translation does not include verse %1.").arg(verse);
}
