/*
 * Turns a definition's markup into a flat list of rows, each with a depth. The text is normalised
 * and cut into trimmed lines, and each line is tried against the recognisers in a fixed order, the
 * first match deciding its row. A stack of marker styles is carried from line to line and gives
 * most labelled rows their depth. Texts with too few numbered senses or sections are rejected;
 * otherwise repeated passes fold empty parents into their children.
 */
#include "features/lexicon/domain/lexicon_outline.h"

#include "features/lexicon/domain/lexicon_text_cleanup.h"
#include "utils/text_blanks.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Gives all patterns here the same treatment of blanks. The callers keep the result in function
// statics, so each pattern is built once, on first use.
QRegularExpression outlinePattern(const char16_t *source, QRegularExpression::PatternOptions options = {})
{
    QRegularExpression pattern(withTextBlanks(QString::fromUtf16(source)), options);
    pattern.optimize();
    return pattern;
}

const QRegularExpression &outlineIndent()
{
    static const QRegularExpression pattern = outlinePattern(u"^_+\\s*");
    return pattern;
}

const QRegularExpression &outlineSection()
{
    static const QRegularExpression pattern = outlinePattern(u"^<\\s*b\\s*>", QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &outlineCompound()
{
    // Starts with digits, then takes letter groups with optional digits: "1)" and "1a2)" match,
    // while "a)" does not and is left to the classed pattern.
    static const QRegularExpression pattern
        = outlinePattern(u"^(\\d+(?:[a-z]+\\d*)*)\\)\\s*(.*)$", QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &outlineClassed()
{
    // The delimiter is required, so "(a) text" splits into "(", "a", no closing bracket and the
    // delimiter ")", while "(a). text" keeps its bracket and has "." as delimiter. A blank or the
    // line's end must follow, which keeps "1.5" from being read as a marker.
    static const QRegularExpression pattern = outlinePattern(u"^(\\()?(\\d{1,3}|[a-z]{1,2}|[IVX]{1,5}|[A-Z])(\\))?([.)])(?:\\s+(.*))?$");
    return pattern;
}

const QRegularExpression &outlineSegment()
{
    static const QRegularExpression pattern = outlinePattern(u"\\d+|[a-z]+", QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool outlineAllOf(QStringView text, bool (*test)(QChar))
{
    // Empty text is refused explicitly, because all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), test);
}

bool isOutlineDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOutlineLower(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool isOutlineLetter(QChar c)
{
    return isOutlineLower(c) || (c >= u'A' && c <= u'Z');
}

bool isOutlineRoman(QChar c)
{
    return c == u'I' || c == u'V' || c == u'X';
}

// The class of a classed line's marker: digits, lower-case letters, Roman numerals, else
// a capital.
QString classedMarkerClass(QStringView body)
{
    if (outlineAllOf(body, isOutlineDigit)) {
        return QStringLiteral("num");
    }
    if (outlineAllOf(body, isOutlineLower)) {
        return QStringLiteral("low");
    }
    // Tested before the capital fallback, so a lone I, V or X counts as a Roman numeral.
    if (outlineAllOf(body, isOutlineRoman)) {
        return QStringLiteral("rom");
    }
    return QStringLiteral("up");
}

// The class of a step sense's marker, tested in its own order, with Greek letters.
QString stepMarkerClass(QStringView marker)
{
    if (outlineAllOf(marker, isOutlineDigit)) {
        return QStringLiteral("num");
    }
    // Has to come before the letter test, which accepts capitals too: "II" is "rom", while "A"
    // falls through to "low".
    if (outlineAllOf(marker, isOutlineRoman)) {
        return QStringLiteral("rom");
    }
    if (outlineAllOf(marker, isOutlineLetter)) {
        return QStringLiteral("low");
    }
    return QStringLiteral("gk");
}

constexpr int kOutlineStackDepthLimit = 4;
constexpr int kOutlineCompoundDepthLimit = 6;
constexpr int kOutlineFoldPasses = 4;

// The depth of a marker style: where it already stands in the stack (closing everything
// after it), else one below the stack's end.
int outlineDepthFor(QStringList &stack, const QString &key)
{
    // With the stack "num.", "low.", another "num." returns depth 0 and drops "low."; a following
    // "low." is then appended again at depth 1.
    const qsizetype at = stack.indexOf(key);
    int depth = 0;
    if (at >= 0) {
        stack.resize(at + 1);
        depth = int(at);
    } else {
        depth = int(stack.size());
        stack.append(key);
    }
    // Limits the reported depth, not the stack: a sixth nested style still gets its own entry but
    // is shown at depth 4, like the fifth.
    return std::clamp(depth, 0, kOutlineStackDepthLimit);
}

bool isOutlineEmptyParent(const QList<LexiconOutlineItem> &items, qsizetype i)
{
    const LexiconOutlineItem &item = items.at(i);
    // A parent needs a label but no text of its own, and some row after it. The last row therefore
    // stays even when it is empty.
    if (item.kind != LexiconOutlineKind::sense || item.marker.isEmpty() || !item.text.isEmpty() || i + 1 >= items.size()) {
        return false;
    }
    const LexiconOutlineItem &next = items.at(i + 1);
    return next.kind == LexiconOutlineKind::sense && next.depth > item.depth;
}

QList<LexiconOutlineItem> foldOutlineEmptyParents(const QList<LexiconOutlineItem> &items)
{
    QList<LexiconOutlineItem> folded;
    folded.reserve(items.size());
    for (qsizetype i = 0; i < items.size();) {
        if (!isOutlineEmptyParent(items, i)) {
            folded.append(items.at(i));
            ++i;
            continue;
        }
        const LexiconOutlineItem &parent = items.at(i);
        ++i;
        // Takes every row below the parent and moves it up one level. Only direct children receive
        // the parent's marker: "1" over "a" becomes "1a", while a row two levels down keeps its
        // own label. An empty parent among these rows is copied as it is and left for the next
        // pass.
        for (; i < items.size() && items.at(i).depth > parent.depth; ++i) {
            LexiconOutlineItem child = items.at(i);
            if (child.depth == parent.depth + 1) {
                child.marker = parent.marker + child.marker;
            }
            child.depth -= 1;
            folded.append(std::move(child));
        }
    }
    return folded;
}

} // namespace

bool isStepIndentedLine(const QString &line)
{
    return line.startsWith(QLatin1Char('_'));
}

std::optional<StepSenseMarker> parseStepSense(const QString &line)
{
    // The three shapes exclude one another: the first needs an opening bracket, the second a full
    // stop after the marker, the third a blank there. A bare Latin letter is not accepted, so "a
    // man" is not taken for a sense.
    static const QRegularExpression paren = outlinePattern(u"^\\((\\d{1,3}|[A-Za-z]{1,3}|[\u03B1-\u03C9]{1,2})\\)\\s*(.*)$");
    static const QRegularExpression dotted = outlinePattern(u"^(\\d{1,3}|[a-z]{1,2}|[IVX]{1,5})\\.\\s*(.*)$");
    static const QRegularExpression bare = outlinePattern(u"^(\\d{1,3}|[\u03B1-\u03C9])\\s+(\\S.*)$");

    if (const QRegularExpressionMatch match = paren.match(line); match.hasMatch()) {
        const QString marker = match.captured(1);
        // The brackets belong to the marker itself here, so the suffix stays empty: "(a) text"
        // gives the marker "(a)" and the level key "(low)".
        return StepSenseMarker{QLatin1Char('(') + marker + QLatin1Char(')'), QString(),
            QLatin1Char('(') + stepMarkerClass(marker) + QLatin1Char(')'), trimTextBlanks(match.captured(2))};
    }
    if (const QRegularExpressionMatch match = dotted.match(line); match.hasMatch()) {
        const QString marker = match.captured(1);
        return StepSenseMarker{marker, QStringLiteral("."), stepMarkerClass(marker) + QLatin1Char('.'), trimTextBlanks(match.captured(2))};
    }
    if (const QRegularExpressionMatch match = bare.match(line); match.hasMatch()) {
        const QString marker = match.captured(1);
        return StepSenseMarker{marker, QString(), stepMarkerClass(marker), trimTextBlanks(match.captured(2))};
    }
    return std::nullopt;
}

std::optional<QList<LexiconOutlineItem>> parseLexiconOutline(const QString &text)
{
    QStringList lines;
    for (const QString &raw : normalizeLexiconHtml(text).split(QLatin1Char('\n'))) {
        QString line = trimTextBlanks(raw);
        if (!line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    if (lines.size() < 2) {
        return std::nullopt;
    }
    // A single underscore-indented line switches the whole text to step mode, in which bold
    // openings are no longer read as section headings.
    const bool stepMode = std::any_of(lines.begin(), lines.end(), isStepIndentedLine);

    QList<LexiconOutlineItem> items;
    QStringList stack;
    int numbered = 0;
    int sections = 0;
    const auto addSense = [&items](int depth, QString marker, QString suffix, QString body) {
        items.append(LexiconOutlineItem{depth, std::move(marker), std::move(suffix), std::move(body), LexiconOutlineKind::sense});
    };
    // Works on a copy of each line, since the indent is cut off before the later recognisers see
    // it.
    for (QString line : lines) {
        if (isStepIndentedLine(line)) {
            const QRegularExpressionMatch indent = outlineIndent().match(line);
            line.remove(indent.capturedStart(), indent.capturedLength());
            // An indented line without a step marker is not dropped: it goes on to the recognisers
            // below, its underscores gone.
            if (std::optional<StepSenseMarker> step = parseStepSense(line)) {
                addSense(outlineDepthFor(stack, step->levelKey), step->marker, step->suffix, step->text);
                ++numbered;
                continue;
            }
        }
        if (!stepMode && outlineSection().match(line).hasMatch()) {
            // Closes all open styles and puts the section at the stack's bottom, so the next
            // marker style is at depth 1. No marker's key can equal this sign.
            stack = QStringList{QStringLiteral("§")};
            items.append(LexiconOutlineItem{0, QString(), QString(), line, LexiconOutlineKind::section});
            ++sections;
            continue;
        }
        // Comes before the classed pattern, which would also match "1) text". Compound markers
        // take their depth from their own parts and leave the stack untouched.
        if (const QRegularExpressionMatch compound = outlineCompound().match(line); compound.hasMatch()) {
            const QString marker = compound.captured(1);
            int segments = 0;
            // "1a2" splits into "1", "a" and "2": three segments, so depth 2.
            for (QRegularExpressionMatchIterator it = outlineSegment().globalMatch(marker); it.hasNext(); it.next()) {
                ++segments;
            }
            addSense(
                std::clamp(segments - 1, 0, kOutlineCompoundDepthLimit), marker, QStringLiteral(")"), trimTextBlanks(compound.captured(2)));
            ++numbered;
            continue;
        }
        if (const QRegularExpressionMatch classed = outlineClassed().match(line); classed.hasMatch()) {
            const QString opening = classed.captured(1);
            const QString body = classed.captured(2);
            const QString closing = classed.captured(3);
            const QString delimiter = classed.captured(4);
            // The punctuation is part of the style, so "a." and "(a)" count as different levels
            // although both are lower-case letters.
            const int depth = outlineDepthFor(stack, opening + classedMarkerClass(body) + delimiter);
            addSense(depth, opening + body + closing, delimiter, trimTextBlanks(classed.captured(5)));
            ++numbered;
            continue;
        }
        if (line.startsWith(QLatin1Char(':'))) {
            static const QRegularExpression colon = outlinePattern(u"^:\\s*");
            QString summary = trimTextBlanks(QString(line).remove(colon));
            if (!summary.isEmpty()) {
                items.append(LexiconOutlineItem{0, QString(), QString(), std::move(summary), LexiconOutlineKind::summary});
            }
            continue;
        }
        // A line without a marker becomes an unlabelled row at the depth of the row before it, and
        // doesn't count towards the numbered senses.
        addSense(items.isEmpty() ? 0 : items.last().depth, QString(), QString(), line);
    }
    // One numbered sense plus one section is not enough: either kind must reach two by itself.
    if (numbered < 2 && sections < 2) {
        return std::nullopt;
    }
    for (int pass = 0; pass < kOutlineFoldPasses; ++pass) {
        QList<LexiconOutlineItem> folded = foldOutlineEmptyParents(items);
        // Each fold drops its parent row, so an equal size means that nothing was folded and
        // further passes would change nothing.
        const bool unchanged = folded.size() == items.size();
        items = std::move(folded);
        if (unchanged) {
            break;
        }
    }
    return items;
}
