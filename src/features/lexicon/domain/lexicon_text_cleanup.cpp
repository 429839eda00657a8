/*
 * Cleans lexicon markup and finds the citations in it. normalizeLexiconHtml repairs the text line
 * by line and keeps its styling tags; lexiconPlainLines builds on it by dropping tags, decoding
 * entities and removing indents, and lexiconPlainText then folds the lines into one. Separately,
 * the citation functions locate Bible references, resolve one to a book, chapter and verse, and
 * split a text into normal and dimmed runs. The patterns are shared statics built on first use;
 * the only state that outlives a call is the bracket depth, which the caller of
 * lexiconCitationSpans owns.
 */
#include "features/lexicon/domain/lexicon_text_cleanup.h"

#include "services/bible/bible_reference_parser.h"

#include "utils/text_blanks.h"

#include <QHash>
#include <QStringList>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// The patterns here are built through this function, so they share one treatment of blanks by
// withTextBlanks. The early optimize() moves the cost of compiling to the first use of a pattern.
QRegularExpression cleanupPattern(const char16_t *source, QRegularExpression::PatternOptions options = {})
{
    QRegularExpression pattern(withTextBlanks(QString::fromUtf16(source)), options);
    pattern.optimize();
    return pattern;
}

const QRegularExpression &cleanupLineBreak()
{
    static const QRegularExpression pattern = cleanupPattern(u"<\\s*br\\s*/?\\s*>", QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Anchored to the end of the text, so the same letters in brackets earlier in an entry stay.
const QRegularExpression &cleanupSourceMark()
{
    static const QRegularExpression pattern = cleanupPattern(u"\\s*\\((?:QZ|XJ)\\)\\s*$");
    return pattern;
}

// A pair of braces around text with a letter of the Greek or Greek Extended blocks.
const QRegularExpression &cleanupGreekCrossRef()
{
    // The inner class excludes braces, so of nested pairs only the innermost can match. Braces
    // without a Greek letter, as in "{abc}", are left as they are.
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

// Replaces each braced Greek cross-reference by its content and adds a space only where it would
// otherwise run into its neighbour: "see{λόγος}and" becomes "see λόγος and", while "({λόγος})"
// becomes "(λόγος)".
QString unbraceCrossRefs(const QString &line)
{
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = cleanupGreekCrossRef().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(line).mid(last, match.capturedStart() - last);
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
    // A match ends after its closing brace, so zero can only mean that none was found and the line
    // is returned unchanged.
    if (last == 0) {
        return line;
    }
    out += QStringView(line).mid(last);
    return out;
}

// Tidies one line without removing its tags. The order matters: spaces are first moved out of the
// tags, which can create double spaces and spaces before punctuation, and the later steps then
// clear these. The contains() tests only spare lines that a pattern cannot match.
QString tidyLexiconLine(const QString &raw)
{
    static const QRegularExpression withAfterIndent = cleanupPattern(u"^(_+\\s*)\\(with\\)");
    static const QRegularExpression lWith = cleanupPattern(u"\\b(l+)\\.with\\b");
    static const QRegularExpression spaceBeforeClose = cleanupPattern(u" +(</\\s*[a-zA-Z]+\\s*>)");
    static const QRegularExpression spaceAfterOpen = cleanupPattern(u"(<\\s*[a-zA-Z]+[^>]*>) +");
    static const QRegularExpression spaceRun = cleanupPattern(u" {2,}");
    static const QRegularExpression spaceBeforePunctuation = cleanupPattern(u" +(?=[;,:])");
    static const QRegularExpression spaceBeforeStop = cleanupPattern(u" +(?=\\.(?!\\.))");

    QString line = unbraceCrossRefs(trimTextBlanks(raw));
    if (line.contains(QLatin1Char('_'))) {
        // "__(with)" becomes "__(c)"; the underscores are kept because they carry the indent until
        // lexiconPlainLines removes them.
        line.replace(withAfterIndent, QStringLiteral("\\1(c)"));
    }
    if (line.contains(QLatin1String(".with"))) {
        // Repeats the captured letters, so "l.with" becomes "l.c." and "ll.with" becomes "ll.c.".
        line.replace(lWith, QStringLiteral("\\1.c."));
    }
    if (line.contains(QLatin1Char(' '))) {
        if (line.contains(QLatin1Char('<'))) {
            // Moves the space instead of deleting it, so words stay apart: "one </b>two" becomes
            // "one</b> two", and below "one<b> two" becomes "one <b>two".
            line.replace(spaceBeforeClose, QStringLiteral("\\1 "));
            line.replace(spaceAfterOpen, QStringLiteral(" \\1"));
        }
        line.replace(spaceRun, QStringLiteral(" "));
        line.remove(spaceBeforePunctuation);
        // The lookahead spares a run of dots: "word ." loses its space, "word ..." keeps it.
        line.remove(spaceBeforeStop);
    }
    // A second trim is needed because moving a space out of an opening tag can put it at the start
    // of the line.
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
    // Zero, numbers beyond the last Unicode code point and the surrogate range name no character.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    const char32_t point = char32_t(code);
    return QString::fromUcs4(&point, 1);
}

// Replaces the references matched by the pattern, whose first group must hold the digits in the
// given base. Text between replacements is copied in slices that begin at the end of the last
// replaced reference.
QString replaceNumericReferences(const QString &text, const QRegularExpression &pattern, int base)
{
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const std::optional<QString> character = referencedCharacter(match.capturedView(1), base);
        if (!character) {
            // Leaving the slice start where it is keeps the unresolved reference in the text:
            // "&#0;" is copied as written with the next slice.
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

// A Bible reference: "Mt 5:3", "1 Co 14:9, 19", "I Jo 2:5", "IV Ki 2:11", "Gen. 1:1–3",
// "Ac 7:29ff". A book's number is a digit or, as the older lexicons write it, a Roman
// numeral and a space.
const QRegularExpression &citationVerseRef()
{
    // The repeated tail takes further verses, ranges and chapter-and-verse pairs of the same book
    // into one match, so "Mt 5:3, 6:1" is a single citation. Case counts: a book name needs a
    // capital followed by small letters.
    static const QRegularExpression pattern
        = cleanupPattern(u"\\b(?:[1-3]\\s?|(?:I{1,3}|IV)\\s)?[A-Z][a-z]{1,10}\\.?\\s?\\d{1,3}[:.]\\d{1,3}[a-z]?f{0,2}"
                         u"(?:(?:\\s*[,\u2013-]\\s*|\\s+)(?:\\d{1,3}[:.])?\\d{1,3}[a-z]?f{0,2}\\b)*");
    return pattern;
}

// "[LXX+NT]", "[5th c.BC+]", "[1st/2nd c.AD]", "[Refs …]".
const QRegularExpression &citationAttestationTag()
{
    // Apart from the "Refs" form, each part joined by "+" must be a known one, so "[LXX+NT]"
    // matches and "[LXX+abc]" does not.
    static const QRegularExpression pattern
        = cleanupPattern(u"\\[(?:Refs\\b[^\\[\\]]*|(?:LXX|NT|\\d+(?:st|nd|rd|th)(?:/\\d+(?:st|nd|rd|th))? c\\.(?:BC|AD)\\+?)"
                         u"(?:\\+(?:LXX|NT|\\d+(?:st|nd|rd|th)(?:/\\d+(?:st|nd|rd|th))? c\\.(?:BC|AD)\\+?))*)\\]");
    return pattern;
}

const QRegularExpression &cleanupLineIndent()
{
    // The multiline option lets the anchor match at the start of each line, not only at the start
    // of the text.
    static const QRegularExpression pattern = cleanupPattern(u"^_+\\s*", QRegularExpression::MultilineOption);
    return pattern;
}

} // namespace

// Line breaks become newlines first, because the steps after it work on lines; other tags stay in
// the result.
QString normalizeLexiconHtml(const QString &text)
{
    QString marked = text;
    if (marked.contains(QLatin1Char('<'))) {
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
        // Drops blank lines at the start and keeps one of several in a row: "a<br><br><br>b"
        // becomes "a", one blank line and "b". Testing for an empty list first keeps last() from
        // being called on it.
        if (tidied.isEmpty() && (kept.isEmpty() || kept.last().isEmpty())) {
            continue;
        }
        kept.append(std::move(tidied));
    }
    // The loop above can still leave one blank line at the end.
    while (!kept.isEmpty() && kept.last().isEmpty()) {
        kept.removeLast();
    }
    return kept.join(QLatin1Char('\n'));
}

// Decodes a fixed set of named entities and the numeric references; other names stay as written.
// Markup must already be gone, since a decoded "<" can no longer be told from the start of a tag.
QString decodeLexiconEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    static const QRegularExpression decimal = cleanupPattern(u"&#(\\d+);");
    static const QRegularExpression hexadecimal = cleanupPattern(u"&#x([0-9a-fA-F]+);");
    QString out = text;
    // Decoded first, so doubly escaped text resolves in one call: "&amp;#945;" becomes "&#945;"
    // here and "α" below.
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
        // Tags go before the entities are decoded, so an escaped "&lt;b&gt;" remains as readable
        // text.
        text.remove(anyTag);
    }
    text = decodeLexiconEntities(text);
    if (text.contains(QLatin1Char('_'))) {
        // Comes after the tags are removed, since only then do the underscores of "<b>__x</b>"
        // stand at the start of the line.
        text.remove(cleanupLineIndent());
    }
    return text;
}

QString lexiconPlainText(const QString &markup)
{
    static const QRegularExpression blankRun = cleanupPattern(u"\\s+");
    // The newlines count as blanks here, so the lines join with single spaces, as do the spaces
    // decoded from "&nbsp;".
    return trimTextBlanks(lexiconPlainLines(markup).replace(blankRun, QStringLiteral(" ")));
}

// Positions and lengths count UTF-16 units of exactly the text passed in: "see Mt 5:3" gives 4 and
// 6. They do not fit a text cleaned or decoded afterwards.
QList<LexiconVerseCitation> lexiconVerseCitations(const QString &text)
{
    QList<LexiconVerseCitation> citations;
    for (QRegularExpressionMatchIterator it = citationVerseRef().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        citations.append({match.capturedStart(), match.capturedLength()});
    }
    return citations;
}

// Resolves the first verse of a citation and ignores what follows it: "1 Co 14:9, 19" gives
// 1-corinthians 14:9. The pattern opens like that of citationVerseRef, so a change to the accepted
// number or book forms has to be made in both.
std::optional<ParsedBibleReference> lexiconCitationVerse(const QString &citation)
{
    // The Septuagint's books apart from the canon, as the lexicons abbreviate them.
    const auto lexiconBooksApart = [] {
        static const QStringList apart{QStringLiteral("Mac"), QStringLiteral("Jth"), QStringLiteral("Bel"), QStringLiteral("Sus"),
            QStringLiteral("Sir"), QStringLiteral("Sol")};
        return apart;
    };
    // Book, chapter and the first verse; the number in front as a digit.
    static const QRegularExpression shape
        = cleanupPattern(u"^\\s*(?:([1-3])\\s?|(I{1,3}|IV)\\s)?([A-Z][a-z]{1,10})\\.?\\s?(\\d{1,3})[:.](\\d{1,3})");
    const QRegularExpressionMatch match = shape.match(citation);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    static const QHash<QString, int> roman{
        {QStringLiteral("I"), 1}, {QStringLiteral("II"), 2}, {QStringLiteral("III"), 3}, {QStringLiteral("IV"), 4}};
    // Zero stands for a citation without a number, and the branches below depend on it: "Jo 3:16"
    // is the gospel, "I Jo 2:5" the first letter.
    const int number = !match.captured(1).isEmpty() ? match.captured(1).toInt() : roman.value(match.captured(2), 0);
    const QString name = match.captured(3);
    const int chapter = match.captured(4).toInt();
    const int verse = match.captured(5).toInt();
    // The abbreviations of the Greek lexicons (Abbott-Smith's), the Septuagint's books by
    // their Hebrew Bible names; the Kingdoms are Samuel and Kings. Books apart from the
    // canon, and the Psalms and Jeremiah, whose Septuagint numbering differs, have none.
    static const QHash<QString, QString> single{{QStringLiteral("Mt"), QStringLiteral("matthew")},
        {QStringLiteral("Mk"), QStringLiteral("mark")}, {QStringLiteral("Lk"), QStringLiteral("luke")},
        {QStringLiteral("Lu"), QStringLiteral("luke")}, {QStringLiteral("Jo"), QStringLiteral("john")},
        {QStringLiteral("Jn"), QStringLiteral("john")}, {QStringLiteral("Ac"), QStringLiteral("acts")},
        {QStringLiteral("Ro"), QStringLiteral("romans")}, {QStringLiteral("Ga"), QStringLiteral("galatians")},
        {QStringLiteral("Eph"), QStringLiteral("ephesians")}, {QStringLiteral("Phl"), QStringLiteral("philippians")},
        {QStringLiteral("Phi"), QStringLiteral("philippians")}, {QStringLiteral("Col"), QStringLiteral("colossians")},
        {QStringLiteral("Tit"), QStringLiteral("titus")}, {QStringLiteral("Phm"), QStringLiteral("philemon")},
        {QStringLiteral("He"), QStringLiteral("hebrews")}, {QStringLiteral("Ja"), QStringLiteral("james")},
        {QStringLiteral("Ju"), QStringLiteral("jude")}, {QStringLiteral("Re"), QStringLiteral("revelation")},
        {QStringLiteral("Ge"), QStringLiteral("genesis")}, {QStringLiteral("Ex"), QStringLiteral("exodus")},
        {QStringLiteral("Le"), QStringLiteral("leviticus")}, {QStringLiteral("Nu"), QStringLiteral("numbers")},
        {QStringLiteral("De"), QStringLiteral("deuteronomy")}, {QStringLiteral("Jos"), QStringLiteral("joshua")},
        {QStringLiteral("Jg"), QStringLiteral("judges")}, {QStringLiteral("Ru"), QStringLiteral("ruth")},
        {QStringLiteral("Ezr"), QStringLiteral("ezra")}, {QStringLiteral("Ne"), QStringLiteral("nehemiah")},
        {QStringLiteral("Es"), QStringLiteral("esther")}, {QStringLiteral("Jb"), QStringLiteral("job")},
        {QStringLiteral("Pr"), QStringLiteral("proverbs")}, {QStringLiteral("Ec"), QStringLiteral("ecclesiastes")},
        {QStringLiteral("Ca"), QStringLiteral("song-of-solomon")}, {QStringLiteral("Is"), QStringLiteral("isaiah")},
        {QStringLiteral("La"), QStringLiteral("lamentations")}, {QStringLiteral("Ez"), QStringLiteral("ezekiel")},
        {QStringLiteral("Da"), QStringLiteral("daniel")}, {QStringLiteral("Ho"), QStringLiteral("hosea")},
        {QStringLiteral("Jl"), QStringLiteral("joel")}, {QStringLiteral("Am"), QStringLiteral("amos")},
        {QStringLiteral("Ob"), QStringLiteral("obadiah")}, {QStringLiteral("Jon"), QStringLiteral("jonah")},
        {QStringLiteral("Mi"), QStringLiteral("micah")}, {QStringLiteral("Na"), QStringLiteral("nahum")},
        {QStringLiteral("Hb"), QStringLiteral("habakkuk")}, {QStringLiteral("Zp"), QStringLiteral("zephaniah")},
        {QStringLiteral("Hg"), QStringLiteral("haggai")}, {QStringLiteral("Za"), QStringLiteral("zechariah")},
        {QStringLiteral("Ml"), QStringLiteral("malachi")}};
    static const QHash<QString, QString> numbered{{QStringLiteral("Co"), QStringLiteral("corinthians")},
        {QStringLiteral("Th"), QStringLiteral("thessalonians")}, {QStringLiteral("Ti"), QStringLiteral("timothy")},
        {QStringLiteral("Tim"), QStringLiteral("timothy")}, {QStringLiteral("Pe"), QStringLiteral("peter")},
        {QStringLiteral("Jo"), QStringLiteral("john")}, {QStringLiteral("Jn"), QStringLiteral("john")},
        {QStringLiteral("Ch"), QStringLiteral("chronicles")}};
    QString bookId;
    if (number > 0 && name == QLatin1String("Ki")) {
        static const QStringList kingdoms{
            QStringLiteral("1-samuel"), QStringLiteral("2-samuel"), QStringLiteral("1-kings"), QStringLiteral("2-kings")};
        // The pattern admits only 1 to 4, so the index stays within the list: "IV Ki 2:11" has
        // number 4, takes index 3 and becomes 2-kings 2:11.
        bookId = kingdoms.value(number - 1);
    } else if (number > 0 && numbered.contains(name)) {
        bookId = QString::number(number) + QLatin1Char('-') + numbered.value(name);
    } else if (number == 0 && single.contains(name)) {
        bookId = single.value(name);
    } else if (name.size() >= 3 && !lexiconBooksApart().contains(name)) {
        // A name the reader knows ("Gen. 1:1", "Luke 2:1"); the two-letter abbreviations
        // not above are the books left out.
        const QString plain = name + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
        if (const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(plain)) {
            // The start verse is given twice, so the result is a single verse like the one built
            // from the tables.
            return ParsedBibleReference{parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseStart};
        }
    }
    // An unknown or deliberately omitted book arrives here with an empty id, and a citation such
    // as "Mt 0:3" with chapter zero; neither has a result.
    if (bookId.isEmpty() || chapter <= 0 || verse <= 0) {
        return std::nullopt;
    }
    return ParsedBibleReference{bookId, chapter, verse, verse};
}

// Splits the text into runs that together give it back unchanged, dimming citations, attestation
// tags and bracketed asides. The depth is read and updated through the reference, so a bracket
// opened in one piece still dims the next; pass the pieces in reading order with the same depth
// object.
QList<LexiconStyledRun> lexiconCitationSpans(
    const QString &text, const LexiconTextStyle &base, const LexiconTextStyle &dimmed, LexiconAsideDepth &depth)
{
    QList<LexiconStyledRun> runs;
    if (text.isEmpty()) {
        return runs;
    }
    // One flag per UTF-16 unit lets matches of both patterns overlap or touch without any merging
    // of ranges.
    std::vector<bool> cited(std::size_t(text.size()), false);
    for (const QRegularExpression *pattern : {&citationVerseRef(), &citationAttestationTag()}) {
        for (QRegularExpressionMatchIterator it = pattern->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            std::fill(cited.begin() + match.capturedStart(), cited.begin() + match.capturedEnd(), true);
        }
    }
    // Empty until the first unit is read, so that unit never counts as a change of style.
    std::optional<bool> current;
    qsizetype start = 0;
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
        // Evaluated after "(" raises the depth and before ")" lowers it, so both brackets are
        // dimmed with their content: "a (b) c" gives "a ", "(b)" and " c", the middle one dimmed.
        const bool dim = cited[std::size_t(i)] || depth.value >= 1;
        // A closing bracket without an opening one leaves the depth at zero; a negative depth
        // would cancel the next opening bracket.
        if (unit == u')' && depth.value > 0) {
            --depth.value;
        }
        if (current && *current != dim) {
            flush(i);
        }
        current = dim;
    }
    // The loop closes a run only when the style changes, so the last one is still open here.
    flush(text.size());
    return runs;
}
