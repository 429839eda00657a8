/*
 * Splits each line into styled runs. An opening paragraph mark or speaker is taken off first, and
 * what is left goes to the highlighter, so the query is not matched against the part taken off.
 */
#include "features/confessions/domain/confession_line_spans.h"

#include "features/confessions/application/confession_highlight_spans.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &speakerPattern()
{
    // The full stop and the space are required: "The People. Amen" gives the speaker "The People.
    // ", while "People of God" gives none. The pattern is compiled once and reused.
    static const QRegularExpression pattern(QStringLiteral("^(?:The )?(?:Answer|Priest|Minister|People|Question|Bishop|Catechist)\\. "));
    return pattern;
}

const QString kParagraphMark = QStringLiteral("¶ ");

void appendMarkedRest(QList<ConfessionLineSpan> &spans, const QString &rest, ConfessionLineRole role, const QString &query)
{
    // Without a result from the highlighter the rest is added whole and unmarked.
    if (const auto runs = confessionHighlightSpans(rest, query)) {
        for (const ConfessionHighlightSpan &run : *runs) {
            // A run of zero length would add a span without text.
            if (run.length > 0)
                spans.append({rest.mid(run.start, run.length), role, ConfessionLineSpanKind::text, run.marked});
        }
        return;
    }
    spans.append({rest, role, ConfessionLineSpanKind::text, false});
}

} // namespace

QList<ConfessionLineSpan> confessionLineSpans(const QList<ConfessionLine> &lines, const QString &query)
{
    QList<ConfessionLineSpan> spans;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ConfessionLine &line = lines.at(i);
        // The pair goes before each line but the first, so none trails the last: three lines give
        // two pairs.
        if (i > 0) {
            spans.append({QStringLiteral("\n"), ConfessionLineRole::said, ConfessionLineSpanKind::lineBreak, false});
            spans.append({QStringLiteral("\n"), ConfessionLineRole::said, ConfessionLineSpanKind::gap, false});
        }
        QString rest = line.text;
        // The line's role is part of the test, so a said line that starts with "¶ " keeps it as
        // ordinary text.
        if (line.role == ConfessionLineRole::rubric && rest.startsWith(kParagraphMark)) {
            spans.append({kParagraphMark, ConfessionLineRole::rubric, ConfessionLineSpanKind::paragraphMark, false});
            rest = rest.mid(kParagraphMark.size());
        } else if (line.role == ConfessionLineRole::said) {
            const QRegularExpressionMatch speaker = speakerPattern().match(rest);
            if (speaker.hasMatch()) {
                spans.append({speaker.captured(0), ConfessionLineRole::rubric, ConfessionLineSpanKind::speaker, false});
                rest = rest.mid(speaker.capturedLength(0));
            }
        }
        appendMarkedRest(spans, rest, line.role, query);
    }
    return spans;
}
