/*
 * Picks the line layout of one interactive verse. Chapter line data is asked first; without an
 * answer, poetry falls back to the verse's own poetic lines, and prose returns an empty plan. A
 * given answer goes to the flow, whose plan is copied except for its gutter.
 */
#include "features/bible/application/reading_surface/interactive_verse_lines.h"

#include <QSet>

bool isPoetryFallbackBook(const QString &bookId)
{
    static const QSet<QString> books = {QStringLiteral("psalms"), QStringLiteral("proverbs"), QStringLiteral("job"),
        QStringLiteral("song-of-solomon"), QStringLiteral("lamentations")};
    return books.contains(bookId);
}

VerseLineStarts interactiveVerseLines(const InteractiveVerseLineInputs &inputs)
{
    std::optional<QMap<int, int>> answer;
    if (!inputs.inlineNumber && inputs.completeLineStarts) {
        answer = inputs.completeLineStarts();
    }
    VerseLineStarts lines;
    // No answer covers three cases: an inline number, no callback, or incomplete data. An empty
    // map is an answer and skips this fallback.
    if (!answer) {
        const bool poetry = isPoetryFallbackBook(inputs.bookId) || (inputs.isPoetry && inputs.isPoetry());
        if (inputs.inlineNumber || !poetry) {
            return lines;
        }
        if (inputs.poeticLineStarts) {
            const QMap<int, int> starts = inputs.poeticLineStarts();
            for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
                lines.lineStarts[it.key()] = it.value();
            }
        }
        lines.indent = verseLineIndent(inputs.fontSize);
        lines.levelIndent = lines.indent;
        return lines;
    }
    if (inputs.flowLines) {
        if (const std::optional<VerseLineStarts> plan = inputs.flowLines(*answer); plan && !plan->lineStarts.empty()) {
            lines.lineStarts = plan->lineStarts;
            lines.indent = plan->indent;
            lines.levelIndent = plan->levelIndent;
        }
    }
    return lines;
}
