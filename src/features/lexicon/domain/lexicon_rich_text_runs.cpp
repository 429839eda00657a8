/*
 * Turns lexicon markup into a flat list of styled runs in one pass from left to right.
 * lexiconRichTextRuns finds the tags and hands the text between them to emitRichTextPiece, which
 * applies the switches then in force and appends to the shared list. The switches and the aside
 * depth live for one call and change as the text goes by, so pieces have to be emitted in text
 * order.
 */
#include "features/lexicon/domain/lexicon_rich_text_runs.h"

#include "shared/state/app_colors.h"
#include "utils/text_blanks.h"

#include <QRegularExpression>

namespace {

struct RichTextSwitches
{
    bool bold = false;
    bool italic = false;
};

void emitRichTextPiece(QList<LexiconStyledRun> &runs, QStringView piece, const LexiconTextStyle &base, RichTextSwitches switches,
    bool muteCitations, LexiconAsideDepth &depth)
{
    if (piece.isEmpty()) {
        return;
    }
    const QString text = decodeLexiconEntities(piece.toString());
    LexiconTextStyle style = base;
    if (switches.bold) {
        style.weight = 700;
    }
    if (switches.italic) {
        style.italic = true;
    }
    if (!muteCitations) {
        runs.append(LexiconStyledRun{text, style});
        return;
    }
    LexiconTextStyle dimmed = style;
    dimmed.color = AppColors::textMuted();
    // Derived from the style after the switches, so a dimmed citation inside bold or italic text
    // stays bold or italic.
    dimmed.size = style.sizeOrDefault() - 1;
    runs.append(lexiconCitationSpans(text, style, dimmed, depth));
}

} // namespace

QList<LexiconStyledRun> lexiconRichTextRuns(const QString &text, const LexiconTextStyle &base, bool muteCitations)
{
    static const QRegularExpression indent = [] {
        // Multiline makes "^" match at the start of every line, not just of the text.
        QRegularExpression pattern(withTextBlanks(QStringLiteral("^_+\\s*")), QRegularExpression::MultilineOption);
        pattern.optimize();
        return pattern;
    }();
    static const QRegularExpression tag = [] {
        QRegularExpression pattern(QStringLiteral("<(/?)([a-zA-Z]+)[^>]*>"));
        pattern.optimize();
        return pattern;
    }();

    QString source = normalizeLexiconHtml(text);
    if (source.contains(QLatin1Char('_'))) {
        source.remove(indent);
    }
    QList<LexiconStyledRun> runs;
    RichTextSwitches switches;
    LexiconAsideDepth depth;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Emitted before the switches change, because this text stands in front of the tag:
        // "a<b>c</b>d" gives a plain "a", a bold "c" and a plain "d".
        emitRichTextPiece(runs, QStringView(source).mid(last, match.capturedStart() - last), base, switches, muteCitations, depth);
        last = match.capturedEnd();
        const bool opening = match.capturedView(1).isEmpty();
        const QString name = match.captured(2).toLower();
        if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            switches.bold = opening;
        } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
            switches.italic = opening;
        }
    }
    // The text after the last tag, or the whole text when it has none.
    emitRichTextPiece(runs, QStringView(source).mid(last), base, switches, muteCitations, depth);
    return runs;
}
