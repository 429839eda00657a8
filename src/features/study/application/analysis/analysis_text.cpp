/*
 * Shortens analysis texts and words the edge labels. The functions build on one another: an edge
 * label takes the first sentence of a note, that sentence is clipped, and a clip over its limit
 * goes to the pill label, which does the cutting.
 */
#include "features/study/application/analysis/analysis_text.h"

QString analysisPhrasePillLabel(const QString &text, int max)
{
    const QString flat = text.simplified();
    if (flat.size() <= max) {
        return flat;
    }
    const qsizetype blank = flat.lastIndexOf(QLatin1Char(' '), max);
    // With `max` 26 a last blank at 12 is too early (24 < 26) and the cut stays at 26; a blank at
    // 13 is taken.
    qsizetype cut = blank < 0 || blank * 2 < max ? max : blank;
    if (cut == max && cut > 0 && flat.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    qsizetype end = cut;
    while (end > 0) {
        const QChar c = flat.at(end - 1);
        if (c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char(';') && c != QLatin1Char(':')) {
            break;
        }
        --end;
    }
    return flat.left(end) + QStringLiteral("\u2026");
}

QString analysisClip(const QString &text, int limit)
{
    // A text that fits keeps its inner white space; only the pill label flattens it.
    return text.size() <= limit ? text : analysisPhrasePillLabel(text, limit);
}

QString analysisFirstSentence(const QString &text, int max)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    qsizetype end = trimmed.size();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if ((c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            && (i + 1 == trimmed.size() || trimmed.at(i + 1).isSpace())) {
            end = i + 1;
            break;
        }
    }
    return analysisClip(trimmed.left(end), max);
}

QString analysisWeightWhy(const ReferenceWeightDimension &dimension, const QString &noun)
{
    const QString percent = QString::number(dimension.percent);
    const QString sentence = analysisFirstSentence(dimension.note, 110);
    if (!sentence.isEmpty()) {
        return percent + QStringLiteral("% of the ") + noun + QStringLiteral(" \u00B7 ") + sentence;
    }
    return dimension.label + QStringLiteral(" carries ") + percent + QStringLiteral("% of the ") + noun;
}
