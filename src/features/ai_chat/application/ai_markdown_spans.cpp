/*
 * Turns assistant text into styled runs, one line at a time. Each non-blank line is matched as a
 * heading, a bullet or a numbered item, or else kept as it is, which settles its base style and
 * any prefix run. Its content then goes through the inline pass, which splits it at bold and
 * italic markers. Line breaks become runs of their own, so joining the run texts gives the whole
 * plain text.
 */
#include "features/ai_chat/application/ai_markdown_spans.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

const QRegularExpression &aiMarkdownHeading()
{
    // The blank required after the hashes is what rejects "####": three are taken and the fourth
    // isn't a blank.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(#{1,3})\\s+(.*)$"));
    return pattern;
}

const QRegularExpression &aiMarkdownBullet()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[-*]\\s+(.*)$"));
    return pattern;
}

const QRegularExpression &aiMarkdownNumbered()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\.\\s+(.*)$"));
    return pattern;
}

const QRegularExpression &aiMarkdownInline()
{
    // The double asterisk has to come first: tried after the single one, "**a**" would match as
    // italic "*a" and leave a stray "*".
    static const QRegularExpression pattern(QStringLiteral("\\*\\*(.+?)\\*\\*|\\*(.+?)\\*|_(.+?)_"));
    return pattern;
}

void appendSpan(QList<AiMarkdownSpan> &spans, QString text, const AiMarkdownStyle &style)
{
    if (!text.isEmpty()) {
        spans.append(AiMarkdownSpan{std::move(text), style});
    }
}

// One line's content: the text between markers in the line's style, a bold or italic
// marker's inner text in that style made bold or italic.
void appendInline(QList<AiMarkdownSpan> &spans, const QString &content, const AiMarkdownStyle &style)
{
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = aiMarkdownInline().globalMatch(content);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // For "a **b** c" this adds "a ", the branch below adds a bold "b", and the tail after the
        // loop adds " c".
        appendSpan(spans, content.mid(at, match.capturedStart() - at), style);
        AiMarkdownStyle marked = style;
        // A group that took no part in the match starts at -1, which tells the three marker forms
        // apart.
        if (match.capturedStart(1) >= 0) {
            marked.bold = true;
            appendSpan(spans, match.captured(1), marked);
        } else {
            marked.italic = true;
            appendSpan(spans, match.captured(match.capturedStart(2) >= 0 ? 2 : 3), marked);
        }
        at = match.capturedEnd();
    }
    appendSpan(spans, content.mid(at), style);
}

} // namespace

QList<AiMarkdownSpan> aiMarkdownSpans(const QString &text, const AiMarkdownStyle &base)
{
    QList<AiMarkdownSpan> spans;
    bool blank = false;
    // The split views point into this string, so it has to live as long as the loop does.
    const QString unified = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QStringView view : QStringView(unified).split(QLatin1Char('\n'))) {
        if (view.trimmed().isEmpty()) {
            blank = true;
            continue;
        }
        // The break is added before a line, not after it, so trailing blank lines leave nothing
        // behind. It takes the base style, which keeps a heading's size and weight off it.
        if (!spans.isEmpty()) {
            spans.append(AiMarkdownSpan{blank ? QStringLiteral("\n\n") : QStringLiteral("\n"), base});
        }
        blank = false;
        const QString line = view.toString();
        AiMarkdownStyle style = base;
        QString content;
        if (const QRegularExpressionMatch heading = aiMarkdownHeading().match(line); heading.hasMatch()) {
            const qsizetype level = heading.capturedLength(1);
            style.fontPx = level == 1 ? 18 : level == 2 ? 16 : 15;
            style.bold = true;
            content = heading.captured(2);
        } else if (const QRegularExpressionMatch bullet = aiMarkdownBullet().match(line); bullet.hasMatch()) {
            spans.append(AiMarkdownSpan{QStringLiteral("•  "), style});
            content = bullet.captured(1);
        } else if (const QRegularExpressionMatch numbered = aiMarkdownNumbered().match(line); numbered.hasMatch()) {
            spans.append(AiMarkdownSpan{numbered.captured(1) + QStringLiteral(".  "), style});
            content = numbered.captured(2);
        } else {
            content = line;
        }
        appendInline(spans, content, style);
    }
    return spans;
}
