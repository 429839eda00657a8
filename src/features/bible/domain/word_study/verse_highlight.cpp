/*
 * Splits a verse into plain and highlighted spans with one regular expression built from all the
 * words. Offsets are QString positions into the unchanged text.
 */
#include "features/bible/domain/word_study/verse_highlight.h"

#include <QRegularExpression>

QList<HighlightSpan> highlightSpans(const QStringList &words, const QString &text)
{
    QStringList escaped;
    for (const QString &word : words) {
        if (!word.isEmpty()) {
            escaped.append(QRegularExpression::escape(word));
        }
    }
    QList<HighlightSpan> spans;
    if (text.isEmpty()) {
        return spans;
    }
    if (escaped.isEmpty()) {
        spans.append({0, int(text.size()), false});
        return spans;
    }
    // The group makes both word boundaries apply to every alternative; without it they would bind
    // only to the first and last word.
    const QRegularExpression pattern(
        QStringLiteral("\\b(?:") + escaped.join(QLatin1Char('|')) + QStringLiteral(")\\b"), QRegularExpression::CaseInsensitiveOption);
    // `at` is the end of the text covered so far. For "god" in "For God so" the spans are 0+4
    // plain, 4+3 highlighted and 7+3 plain.
    int at = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength() == 0) {
            continue;
        }
        if (match.capturedStart() > at) {
            spans.append({at, int(match.capturedStart() - at), false});
        }
        spans.append({int(match.capturedStart()), int(match.capturedLength()), true});
        at = int(match.capturedEnd());
    }
    if (at < text.size()) {
        spans.append({at, int(text.size() - at), false});
    }
    return spans;
}
