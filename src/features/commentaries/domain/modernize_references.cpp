/*
 * Rewrites roman chapter numerals as digits by running regex patterns over the text through one
 * shared replace helper. Each pattern only finds candidates; a small function per pattern then
 * checks the numeral with romanValue and builds the new wording, or declines and leaves the print
 * alone. The steps feed each other: the chained pattern looks for the chapter:verse form that the
 * first step writes, and the last step tidies what both produced. The compiled patterns are
 * function statics, built on first use and shared by later calls.
 */
#include "features/commentaries/domain/modernize_references.h"

#include <QRegularExpression>

#include <functional>

namespace {

// The patterns read \b and the lookahead as ASCII (no Unicode properties), so a book name
// right after an accented letter still counts as the start of a word.
QRegularExpression compiledReferencePattern(const QString &pattern)
{
    QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

// Group 1 is the book with its number and dot, 2 the numeral, 3 the verse list, 4 the mark that
// follows when there are no verses. The lookahead refuses a numeral that is only the start of a
// word: "Acts vividly" does not match. A whole word of numeral letters, as in "Is civil", does
// match and is turned down later by romanValue.
const QRegularExpression &singleReferencePattern()
{
    static const QRegularExpression pattern = compiledReferencePattern(QStringLiteral(
        R"(\b((?:[1-4] )?(?:Gen(?:esis)?|Ex(?:od?|odus)?|Lev(?:it|iticus)?|Num(?:b|bers)?|Deut(?:eronomy)?|Josh(?:ua)?|Josue|)"
        R"(Judg(?:es)?|Ruth|Sam(?:uel)?|Kings?|Chron(?:icles)?|Paral(?:ip|ipomenon)?|Ezra|Neh(?:emiah)?|Esth(?:er)?|Job|)"
        R"(Ps(?:a|al|alm|alms)?|Prov(?:erbs)?|Eccl(?:es|esiastes)?|Ecclus|Cant(?:icles)?|Song|Wisd(?:om)?|Isa(?:i|iah|ias)?|Is|)"
        R"(Esai(?:as)?|Jer(?:em|emiah|emias)?|Lam(?:entations)?|Ezek(?:iel)?|Ezech(?:iel)?|Dan(?:iel)?|Hos(?:ea)?|Osee|Joel|Amos|)"
        R"(Obad(?:iah)?|Jon(?:ah|as)?|Mic(?:ah)?|Nah(?:um)?|Hab(?:ak|akkuk)?|Zeph(?:aniah)?|Hag(?:gai)?|Zech(?:ariah)?|)"
        R"(Zach(?:ariah)?|Mal(?:achi)?|Tob(?:ias)?|Judith|Mac(?:c|cabees)?|Mach(?:abees)?|Mat(?:t|th|thew)?|Mar(?:k)?|Luke|)"
        R"(Joh(?:n)?|Acts|Rom(?:ans)?|Cor(?:inth|inthians)?|Gal(?:at|atians)?|Eph(?:es|esians)?|Phil(?:ip|ippians)?|)"
        R"(Col(?:os|oss|ossians)?|Thes(?:s|salonians)?|Tim(?:othy)?|Tit(?:us)?|Philem(?:on)?|Heb(?:rews)?|Ja(?:s|m|mes)|)"
        R"(Pet(?:er)?|Jude|Rev(?:el|elation)?|Apoc(?:alypse)?|Chap|Ch)\.?) ([ivxlcIVXLC]{1,7}))"
        R"((?:\.? ?(\d{1,3}(?:[-–—]\d{1,3})?(?:,\s?\d{1,3}(?:[-–—]\d{1,3})?)*)\b|([.,;:]?)(?![A-Za-z0-9])))"));
    return pattern;
}

// Group 1 is a reference already in modern form, 2 the separator, 3 the next roman chapter, 4 its
// verses. Group 1 accepts verse lists only with ", " between the verses, which is what
// normalizedVerseList writes.
const QRegularExpression &chainedReferencePattern()
{
    static const QRegularExpression pattern = compiledReferencePattern(
        QStringLiteral(R"((\d{1,3}:\d{1,3}(?:[-–—]\d{1,3})?(?:, \d{1,3}(?:[-–—]\d{1,3})?)*)([;,] ?)([ivxlcIVXLC]{1,7})\.? ?)"
                       R"((\d{1,3}(?:[-–—]\d{1,3})?(?:,\s?\d{1,3}(?:[-–—]\d{1,3})?)*)\b)"));
    return pattern;
}

const QRegularExpression &spaceBeforePunctuationPattern()
{
    static const QRegularExpression pattern
        = compiledReferencePattern(QStringLiteral(R"((\d{1,3}:\d{1,3}(?:[-–—]\d{1,3})?(?:, \d{1,3}(?:[-–—]\d{1,3})?)*) ([.,;:]))"));
    return pattern;
}

// Expects upper case. It also matches an empty string, so romanValue turns that away first. With
// one C at most, the highest value is CXCIX, 199.
const QRegularExpression &validRomanPattern()
{
    static const QRegularExpression pattern = compiledReferencePattern(QStringLiteral(R"(^C?(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})$)"));
    return pattern;
}

// Every comma of a verse list, with the blanks around it, becomes ", ".
QString normalizedVerseList(const QString &verses)
{
    static const QRegularExpression comma = compiledReferencePattern(QStringLiteral(R"(\s*,\s*)"));
    QString list = verses;
    list.replace(comma, QStringLiteral(", "));
    return list;
}

// One pass over `text`: each match is replaced by what `replacement` answers, or kept
// when it answers none. Matches do not overlap and replacements are not scanned again.
// Answers whether anything changed.
bool replaceReferenceMatches(QString &text, const QRegularExpression &pattern,
    const std::function<std::optional<QString>(const QRegularExpressionMatch &)> &replacement)
{
    QString out;
    qsizetype copied = 0;
    bool changed = false;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        std::optional<QString> replaced = replacement(match);
        // A declined match is not copied here: `copied` stays where it is and the next append
        // carries the old wording over. Nor does it count as a change, so a numeral such as
        // "iiii", which matches again on each chained pass, cannot keep the loop running.
        if (!replaced || *replaced == match.captured(0)) {
            continue;
        }
        if (!changed) {
            out.reserve(text.size() + 64);
            changed = true;
        }
        out.append(QStringView(text).mid(copied, match.capturedStart(0) - copied));
        out.append(*replaced);
        copied = match.capturedEnd(0);
    }
    if (changed) {
        out.append(QStringView(text).mid(copied));
        // Replaced only after the loop, because the offsets of the matches refer to the text as it
        // was.
        text = std::move(out);
    }
    return changed;
}

std::optional<QString> singleReference(const QRegularExpressionMatch &match)
{
    // A lower-case single letter is accepted without a verse ("Ps. v" becomes "Ps. 5"), and a
    // capital is accepted with one ("Gen. I. 3" becomes "Gen. 1:3").
    const QString numeral = match.captured(2);
    // A lone capital with no verse after it is far more often a word than a chapter:
    // "the whole Psalm. I believe", "Sir James L." stay as printed.
    if (!match.hasCaptured(3) && numeral.size() == 1 && numeral.at(0).isUpper()) {
        return std::nullopt;
    }
    const std::optional<int> chapter = romanValue(numeral);
    if (!chapter) {
        return std::nullopt;
    }
    const QString book = match.captured(1) + QLatin1Char(' ') + QString::number(*chapter);
    if (match.hasCaptured(3)) {
        return book + QLatin1Char(':') + normalizedVerseList(match.captured(3));
    }
    // The pattern consumed the mark after the numeral, so it is put back: "Ps. xxiii," becomes
    // "Ps. 23,".
    return book + match.captured(4);
}

std::optional<QString> chainedReference(const QRegularExpressionMatch &match)
{
    const std::optional<int> chapter = romanValue(match.captured(3));
    if (!chapter) {
        return std::nullopt;
    }
    QString separator = match.captured(2);
    // The separator may or may not carry a blank; cutting it and adding one below gives "; " in
    // both cases.
    while (separator.endsWith(QLatin1Char(' '))) {
        separator.chop(1);
    }
    return match.captured(1) + separator + QLatin1Char(' ') + QString::number(*chapter) + QLatin1Char(':')
        + normalizedVerseList(match.captured(4));
}

} // namespace

std::optional<int> romanValue(const QString &numeral)
{
    if (numeral.isEmpty()) {
        return std::nullopt;
    }
    const QString upper = numeral.toUpper();
    if (!validRomanPattern().match(upper).hasMatch()) {
        return std::nullopt;
    }
    const auto valueOf = [](QChar letter) {
        switch (letter.unicode()) {
        case 'I':
            return 1;
        case 'V':
            return 5;
        case 'X':
            return 10;
        case 'L':
            return 50;
        case 'C':
            return 100;
        default:
            return 0;
        }
    };
    int total = 0;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const int value = valueOf(upper.at(i));
        const int next = i + 1 < upper.size() ? valueOf(upper.at(i + 1)) : 0;
        // A letter smaller than the one after it is subtracted: XIV is 10 - 1 + 5 = 14. The
        // pattern has already ruled out malformed orders, so no further check is needed.
        total += value < next ? -value : value;
    }
    return total;
}

QString modernizeReferences(const QString &prose, int *chainedPasses)
{
    QString text = prose;
    replaceReferenceMatches(text, singleReferencePattern(), singleReference);
    // Each pass converts one more link of a chain; the loop ends on the pass that changes
    // nothing, however long the chain.
    int passes = 0;
    bool changed = true;
    while (changed) {
        // A link needs digits on its left, and those exist only once the pass before has written
        // them. "Rom. 5:12; vi. 3; vii. 1" gets 6:3 in the first pass and 7:1 in the second; the
        // third finds nothing, so the count is 3. Each change uses up a roman numeral, so the loop
        // must end.
        changed = replaceReferenceMatches(text, chainedReferencePattern(), chainedReference);
        ++passes;
    }
    if (chainedPasses) {
        *chainedPasses = passes;
    }
    replaceReferenceMatches(text, spaceBeforePunctuationPattern(),
        [](const QRegularExpressionMatch &match) -> std::optional<QString> { return match.captured(1) + match.captured(2); });
    return text;
}
