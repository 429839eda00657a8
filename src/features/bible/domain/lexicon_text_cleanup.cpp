/*
 * Cleans lexicon markup into tidy lines, plain text or styled runs. normalizeLexiconHtml turns
 * break tags into newlines and tidies line by line; lexiconPlainLines builds on it by stripping
 * tags, decoding entities and removing indents, and lexiconPlainText folds that result into a
 * single line. lexiconCitationSpans works separately on text it is given, splitting it into normal
 * and dimmed runs. The order of the steps matters throughout, since one replacement often creates
 * or hides what the next one looks for. The patterns are static locals, built on first use and
 * then shared.
 */
#include "features/bible/domain/lexicon_text_cleanup.h"

#include "utils/text_blanks.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

QRegularExpression cleanupPattern(const char16_t *source, QRegularExpression::PatternOptions options = {})
{
    // Each pattern source goes through withTextBlanks before it is compiled, so new patterns in
    // this file should be built here too. optimize() compiles the pattern at once instead of at a
    // later match.
    QRegularExpression pattern(withTextBlanks(QString::fromUtf16(source)), options);
    pattern.optimize();
    return pattern;
}

const QRegularExpression &cleanupLineBreak()
{
    static const QRegularExpression pattern = cleanupPattern(u"<\\s*br\\s*/?\\s*>", QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &cleanupSourceMark()
{
    // Without the multiline option `$` refers to the end of the whole text, so a mark at the end
    // of an inner line stays.
    static const QRegularExpression pattern = cleanupPattern(u"\\s*\\((?:QZ|XJ)\\)\\s*$");
    return pattern;
}

// A pair of braces around text with a letter of the Greek or Greek Extended blocks.
const QRegularExpression &cleanupGreekCrossRef()
{
    // The inner classes exclude braces, so a match never spans nested pairs, and braces without a
    // Greek letter are left as they are.
    static const QRegularExpression pattern = cleanupPattern(u"\\{([^{}]*[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}][^{}]*)\\}");
    return pattern;
}

// What an unbraced cross-reference is set apart from by a space: a letter, a digit or
// "=,.;:" before it; a letter, a digit, "[" or "(" after it. One code unit each, as the
// rule reads them; half of a surrogate pair is neither.
bool crossRefLead(QChar c)
{
    return (!c.isSurrogate() && (c.isLetter() || c.isNumber())) || QStringView(u"=,.;:").contains(c);
}

bool crossRefTrail(QChar c)
{
    return (!c.isSurrogate() && (c.isLetter() || c.isNumber())) || c == u'[' || c == u'(';
}

QString unbraceCrossRefs(const QString &line)
{
    // Copies the stretches between matches and puts the brace contents in their place, adding a
    // space where a neighbour would otherwise run into the Greek: "see{λόγος}and" becomes "see
    // λόγος and", while "({λόγος})" becomes "(λόγος)".
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = cleanupGreekCrossRef().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(line).mid(last, match.capturedStart() - last);
        // The neighbours are read from the source line, not from `out`, so these positions stay
        // valid however much the output has grown or shrunk.
        const qsizetype before = match.capturedStart() - 1;
        const qsizetype after = match.capturedEnd();
        if (before >= 0 && crossRefLead(line.at(before))) {
            out += QLatin1Char(' ');
        }
        out += match.capturedView(1);
        if (after < line.size() && crossRefTrail(line.at(after))) {
            out += QLatin1Char(' ');
        }
        last = after;
    }
    // A match ends at least three units in, so zero here means nothing matched and the line can be
    // returned unchanged.
    if (last == 0) {
        return line;
    }
    out += QStringView(line).mid(last);
    return out;
}

QString tidyLexiconLine(const QString &raw)
{
    static const QRegularExpression withAfterIndent = cleanupPattern(u"^(_+\\s*)\\(with\\)");
    static const QRegularExpression lWith = cleanupPattern(u"\\b(l+)\\.with\\b");
    static const QRegularExpression spaceBeforeClose = cleanupPattern(u" +(</\\s*[a-zA-Z]+\\s*>)");
    static const QRegularExpression spaceAfterOpen = cleanupPattern(u"(<\\s*[a-zA-Z]+[^>]*>) +");
    static const QRegularExpression spaceRun = cleanupPattern(u" {2,}");
    static const QRegularExpression spaceBeforePunctuation = cleanupPattern(u" +(?=[;,:])");
    static const QRegularExpression spaceBeforeStop = cleanupPattern(u" +(?=\\.(?!\\.))");

    // Trimming comes first so that the indent pattern, anchored at the line's start, finds the
    // underscores there.
    QString line = unbraceCrossRefs(trimTextBlanks(raw));
    if (line.contains(QLatin1Char('_'))) {
        // "__ (with)" becomes "__ (c)"; the captured indent is put back unchanged.
        line.replace(withAfterIndent, QStringLiteral("\\1(c)"));
    }
    if (line.contains(QLatin1String(".with"))) {
        // "ll.with" becomes "ll.c."; the word boundaries keep longer words that merely end in l,
        // such as "al.with", untouched.
        line.replace(lWith, QStringLiteral("\\1.c."));
    }
    if (line.contains(QLatin1Char(' '))) {
        if (line.contains(QLatin1Char('<'))) {
            // Spaces just inside a tag move outside it: "a <b> word </b>, b" becomes "a
            // <b>word</b> , b". This can leave double spaces and a space before punctuation, which
            // the three steps below remove, so it must run before them.
            line.replace(spaceBeforeClose, QStringLiteral("\\1 "));
            line.replace(spaceAfterOpen, QStringLiteral(" \\1"));
        }
        line.replace(spaceRun, QStringLiteral(" "));
        line.remove(spaceBeforePunctuation);
        // The lookahead skips a stop followed by another stop, so the space in "word ..." survives
        // while the one in "word ." goes.
        line.remove(spaceBeforeStop);
    }
    // Moving a space out of a tag can put it at the end of the line, as "<b>x </b>" does, so the
    // line is trimmed again.
    return trimTextBlanks(line);
}

// The character a numeric reference names, or none when the number names no character.
std::optional<QString> referencedCharacter(QStringView digits, int base)
{
    // Eight hexadecimal or ten decimal digits already pass U+10FFFF; longer ones would
    // only overflow.
    if (digits.size() > (base == 16 ? 8 : 10)) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong code = digits.toULongLong(&ok, base);
    // Zero, values above U+10FFFF and the surrogate range D800 to DFFF are not characters to
    // insert; refusing them leaves the reference in the text.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    const char32_t point = char32_t(code);
    return QString::fromUcs4(&point, 1);
}

QString replaceNumericReferences(const QString &text, const QRegularExpression &pattern, int base)
{
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const std::optional<QString> character = referencedCharacter(match.capturedView(1), base);
        if (!character) {
            // `last` does not advance, so a refused reference is copied verbatim with the next
            // stretch: "&#0;&#65;" becomes "&#0;A".
            continue;
        }
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += *character;
        last = match.capturedEnd();
    }
    if (last == 0) {
        return text;
    }
    out += QStringView(text).mid(last);
    return out;
}

// A Bible reference: "Mt 5:3", "1 Co 14:9, 19", "Gen. 1:1–3", "Ac 7:29ff".
const QRegularExpression &citationVerseRef()
{
    // The book is a capital and one to ten lower-case letters, with an optional leading 1 to 3.
    // The repeated tail takes in further verses and new chapters, so "Mt 5:3, 6:1" is one match.
    // Matching is case-sensitive, so "mt 5:3" is not taken as a citation.
    static const QRegularExpression pattern = cleanupPattern(u"\\b(?:[1-3]\\s?)?[A-Z][a-z]{1,10}\\.?\\s?\\d{1,3}[:.]\\d{1,3}[a-z]?f{0,2}"
                                                             u"(?:(?:\\s*[,\u2013-]\\s*|\\s+)(?:\\d{1,3}[:.])?\\d{1,3}[a-z]?f{0,2}\\b)*");
    return pattern;
}

// "[LXX+NT]", "[5th c.BC+]", "[1st/2nd c.AD]", "[Refs …]".
const QRegularExpression &citationAttestationTag()
{
    static const QRegularExpression pattern
        = cleanupPattern(u"\\[(?:Refs\\b[^\\[\\]]*|(?:LXX|NT|\\d+(?:st|nd|rd|th)(?:/\\d+(?:st|nd|rd|th))? c\\.(?:BC|AD)\\+?)"
                         u"(?:\\+(?:LXX|NT|\\d+(?:st|nd|rd|th)(?:/\\d+(?:st|nd|rd|th))? c\\.(?:BC|AD)\\+?))*)\\]");
    return pattern;
}

const QRegularExpression &cleanupLineIndent()
{
    static const QRegularExpression pattern = cleanupPattern(u"^_+\\s*", QRegularExpression::MultilineOption);
    return pattern;
}

} // namespace

QString normalizeLexiconHtml(const QString &text)
{
    QString marked = text;
    if (marked.contains(QLatin1Char('<'))) {
        // Breaks have to become newlines before the text is split, otherwise the line rules would
        // see several lines as one.
        marked.replace(cleanupLineBreak(), QStringLiteral("\n"));
    }
    if (marked.contains(QLatin1String("(QZ)")) || marked.contains(QLatin1String("(XJ)"))) {
        const QRegularExpressionMatch mark = cleanupSourceMark().match(marked);
        if (mark.hasMatch()) {
            marked.remove(mark.capturedStart(), mark.capturedLength());
        }
    }
    QStringList kept;
    for (const QString &line : marked.split(QLatin1Char('\n'))) {
        QString tidied = tidyLexiconLine(line);
        // Blank lines at the start are dropped and a run of them shrinks to one, so
        // "a<br><br><br>b" gives "a", one blank line and "b". The loop below removes a blank line
        // left at the end.
        if (tidied.isEmpty() && (kept.isEmpty() || kept.last().isEmpty())) {
            continue;
        }
        kept.append(std::move(tidied));
    }
    while (!kept.isEmpty() && kept.last().isEmpty()) {
        kept.removeLast();
    }
    return kept.join(QLatin1Char('\n'));
}

QString decodeLexiconEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    static const QRegularExpression decimal = cleanupPattern(u"&#(\\d+);");
    static const QRegularExpression hexadecimal = cleanupPattern(u"&#x([0-9a-fA-F]+);");
    QString out = text;
    // The ampersand goes first, so a doubly escaped entity is resolved in this call: "&amp;lt;"
    // becomes "&lt;" and then "<". For the same reason the numeric references wait until last,
    // which lets "&amp;#65;" end as "A".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    if (out.contains(QLatin1String("&#"))) {
        out = replaceNumericReferences(out, decimal, 10);
        out = replaceNumericReferences(out, hexadecimal, 16);
    }
    return out;
}

QString lexiconPlainLines(const QString &markup)
{
    static const QRegularExpression referenceTag = cleanupPattern(u"<\\s*/?\\s*ref[^>]*>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag = cleanupPattern(u"<[^>]+>");
    QString text = normalizeLexiconHtml(markup);
    if (text.contains(QLatin1Char('<'))) {
        text.remove(referenceTag);
        text.remove(anyTag);
    }
    // Entities are decoded after the tags are gone, so an escaped "&lt;b&gt;" survives as the
    // visible text "<b>" instead of being stripped. The result may therefore contain literal angle
    // brackets and ampersands and is not markup.
    text = decodeLexiconEntities(text);
    if (text.contains(QLatin1Char('_'))) {
        text.remove(cleanupLineIndent());
    }
    return text;
}

QString lexiconPlainText(const QString &markup)
{
    static const QRegularExpression blankRun = cleanupPattern(u"\\s+");
    return trimTextBlanks(lexiconPlainLines(markup).replace(blankRun, QStringLiteral(" ")));
}

QList<LexiconStyledRun> lexiconCitationSpans(
    const QString &text, const LexiconTextStyle &base, const LexiconTextStyle &dimmed, LexiconAsideDepth &depth)
{
    // Marks the code units covered by citations, then walks the text once and cuts a run wherever
    // the dimming changes. Joined together, the runs give back the text exactly. `depth` is read
    // and updated, so a parenthesis opened in one piece keeps the next piece dimmed when the
    // caller passes the same object on.
    QList<LexiconStyledRun> runs;
    if (text.isEmpty()) {
        return runs;
    }
    std::vector<bool> cited(std::size_t(text.size()), false);
    for (const QRegularExpression *pattern : {&citationVerseRef(), &citationAttestationTag()}) {
        for (QRegularExpressionMatchIterator it = pattern->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            std::fill(cited.begin() + match.capturedStart(), cited.begin() + match.capturedEnd(), true);
        }
    }
    std::optional<bool> current;
    qsizetype start = 0;
    // Closes the run that ends before `end`, styled by `current`, so it has to be called before
    // `current` takes the new value.
    const auto flush = [&](qsizetype end) {
        if (end > start) {
            runs.append(LexiconStyledRun{text.mid(start, end - start), *current ? dimmed : base});
        }
        start = end;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit == u'(') {
            ++depth.value;
        }
        // The depth is raised before this test and lowered after it, so both parentheses are
        // dimmed with their contents: "a (b) c" gives "a " in base, "(b)" dimmed and " c" in base.
        // A closing parenthesis without an opening one leaves the depth at zero.
        const bool dim = cited[std::size_t(i)] || depth.value >= 1;
        if (unit == u')' && depth.value > 0) {
            --depth.value;
        }
        if (current && *current != dim) {
            flush(i);
        }
        current = dim;
    }
    flush(text.size());
    return runs;
}
