#include "features/lexicon/application/source_text/corpus_gloss.h"

#include "utils/text_edges.h"

#include <QRegularExpression>

namespace {

// An angle-bracket piece, a square-bracket piece, or a run of other characters; an
// unclosed bracket fits none and is passed over.
const QRegularExpression &glossPiecePattern()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>|\\[[^\\]]*\\]|[^<\\[]+"));
    return pattern;
}

const QRegularExpression &glossBlankRun()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

// Adds a piece to the spans: after a span ending in a space it loses its leading white
// space; it extends a last span of its kind, else it starts a span.
void addGlossPiece(QList<GlossSpan> &spans, QString text, bool supplied)
{
    if (!spans.isEmpty() && spans.constLast().text.endsWith(QLatin1Char(' '))) {
        text = withoutLeadingSpace(text);
    }
    if (text.isEmpty()) {
        return;
    }
    if (!spans.isEmpty() && spans.constLast().supplied == supplied) {
        spans.last().text += text;
    } else {
        spans.append(GlossSpan{text, supplied});
    }
}

// The spans of the gloss of one part of a word, trimmed at both ends.
QList<GlossSpan> glossPartSpans(const QString &part)
{
    QList<GlossSpan> spans;
    auto it = glossPiecePattern().globalMatch(part);
    while (it.hasNext()) {
        const QString piece = it.next().captured(0);
        if (piece.startsWith(QLatin1Char('<'))) {
            continue;
        }
        const bool supplied = piece.startsWith(QLatin1Char('['));
        QString text = supplied ? piece.mid(1, piece.size() - 2) : piece;
        addGlossPiece(spans, text.replace(glossBlankRun(), QStringLiteral(" ")), supplied);
    }
    if (spans.isEmpty()) {
        return spans;
    }
    spans.first().text = withoutLeadingSpace(spans.constFirst().text);
    spans.last().text = withoutTrailingSpace(spans.constLast().text);
    spans.removeIf([](const GlossSpan &span) { return span.text.isEmpty(); });
    return spans;
}

} // namespace

QString GlossSpan::toString() const
{
    return supplied ? QLatin1Char('[') + text + QLatin1Char(']') : text;
}

namespace CorpusGloss {

QList<GlossSpan> spans(const QString &gloss)
{
    QList<GlossSpan> result;
    bool first = true;
    for (const QString &part : gloss.split(QLatin1Char('/'))) {
        const QList<GlossSpan> pieces = glossPartSpans(part);
        if (pieces.isEmpty()) {
            continue;
        }
        if (!first) {
            addGlossPiece(result, QStringLiteral("/ "), false);
        }
        first = false;
        for (const GlossSpan &piece : pieces) {
            addGlossPiece(result, piece.text, piece.supplied);
        }
    }
    return result;
}

QString plain(const QString &gloss)
{
    QString text;
    for (const GlossSpan &span : spans(gloss)) {
        text += span.text;
    }
    return text;
}

bool isUntranslated(const QString &gloss)
{
    return !gloss.trimmed().isEmpty() && spans(gloss).isEmpty();
}

} // namespace CorpusGloss
