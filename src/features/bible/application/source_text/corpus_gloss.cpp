/*
 * Turns a gloss string into plain and supplied spans. The string is split at "/", each alternative
 * is matched piece by piece, trimmed and merged, and the alternatives that still hold text are
 * joined again with a separator span. The untranslated test runs the same path, so both answers
 * agree on what leaves no text.
 */
#include "features/bible/application/source_text/corpus_gloss.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &glossPiecePattern()
{
    // A "<" or "[" that is never closed fits none of the three branches, so the global match steps
    // over that one character and reads the words after it as plain text.
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>|\\[[^\\]]*\\]|[^<\\[]+"));
    return pattern;
}

const QRegularExpression &glossBlankRun()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

QString glossLeftTrimmed(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace()) {
        ++start;
    }
    return text.mid(start);
}

QString glossRightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

QList<GlossSpan> glossAlternativeSpans(const QString &alternative)
{
    QList<GlossSpan> pieces;
    auto it = glossPiecePattern().globalMatch(alternative);
    while (it.hasNext()) {
        const QString piece = it.next().captured(0);
        if (piece.startsWith(QLatin1Char('<'))) {
            continue;
        }
        const bool supplied = piece.startsWith(QLatin1Char('['));
        QString text = supplied ? piece.mid(1, piece.size() - 2) : piece;
        pieces.append(GlossSpan{text.replace(glossBlankRun(), QStringLiteral(" ")), supplied});
    }
    if (!pieces.isEmpty()) {
        pieces.first().text = glossLeftTrimmed(pieces.first().text);
        pieces.last().text = glossRightTrimmed(pieces.last().text);
    }
    QList<GlossSpan> merged;
    for (GlossSpan piece : pieces) {
        // Leaving out an angle-bracket piece can bring two blanks together: "and <x> he" gives
        // "and " and " he", the second loses its blank, and the two merge into "and he".
        if (!merged.isEmpty() && merged.constLast().text.endsWith(QLatin1Char(' '))) {
            piece.text = glossLeftTrimmed(piece.text);
        }
        if (piece.text.isEmpty()) {
            continue;
        }
        if (!merged.isEmpty() && merged.constLast().supplied == piece.supplied) {
            merged.last().text += piece.text;
        } else {
            merged.append(piece);
        }
    }
    return merged;
}

} // namespace

namespace CorpusGloss {

QList<GlossSpan> spans(const QString &gloss)
{
    QList<GlossSpan> result;
    for (const QString &alternative : gloss.split(QLatin1Char('/'))) {
        const QList<GlossSpan> pieces = glossAlternativeSpans(alternative);
        // An alternative without text is passed over before the separator is added, so "<x>/he"
        // gives just "he", with no stray slash.
        if (pieces.isEmpty()) {
            continue;
        }
        if (!result.isEmpty()) {
            result.append(GlossSpan{QStringLiteral("/ "), false});
        }
        result.append(pieces);
    }
    return result;
}

bool isUntranslated(const QString &gloss)
{
    return !gloss.trimmed().isEmpty() && spans(gloss).isEmpty();
}

} // namespace CorpusGloss
