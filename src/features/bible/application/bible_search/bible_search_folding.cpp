/*
 * Reduces words to the form in which search compares them. normalizeForSearch cuts a text with the
 * header's scanner, which asks isSearchWordCodePoint where words begin and end, and passes every
 * word to foldSearchWord. That picks one of three routes: the source-language form, a quick ASCII
 * pass, or lower-casing followed by the Latin table. Nothing is kept between calls, so equal words
 * fold equally wherever they come from.
 */
#include "features/bible/application/bible_search/bible_search_folding.h"

#include "services/bible/tagged_text_service.h"

#include <QChar>

namespace {

// Testing single UTF-16 units is enough, as these ranges lie below the surrogates.
bool isSearchAncientUnit(char16_t unit)
{
    return (unit >= 0x0370 && unit <= 0x03FF) || (unit >= 0x1F00 && unit <= 0x1FFF) || (unit >= 0x0590 && unit <= 0x05FF);
}

// One such character decides for the whole word, so a word mixing scripts takes the
// source-language route too.
bool searchWordIsAncient(QStringView word)
{
    for (const QChar ch : word) {
        if (isSearchAncientUnit(ch.unicode())) {
            return true;
        }
    }
    return false;
}

// The plain letters of the accented lower-case Latin letters, or nullptr for any other
// code point.
const char *searchLatinFolding(char32_t c)
{
    // Holds lower-case letters only, so the text must be lower-cased before it gets here.
    switch (c) {
    case 0x00E0:
    case 0x00E1:
    case 0x00E2:
    case 0x00E3:
    case 0x00E4:
    case 0x00E5:
    case 0x0101:
        return "a";
    case 0x00E6:
        return "ae";
    case 0x00E7:
        return "c";
    case 0x00E8:
    case 0x00E9:
    case 0x00EA:
    case 0x00EB:
    case 0x0113:
        return "e";
    case 0x00EC:
    case 0x00ED:
    case 0x00EE:
    case 0x00EF:
    case 0x012B:
        return "i";
    case 0x00F1:
        return "n";
    case 0x00F2:
    case 0x00F3:
    case 0x00F4:
    case 0x00F5:
    case 0x00F6:
    case 0x00F8:
    case 0x014D:
        return "o";
    case 0x0153:
        return "oe";
    case 0x00F9:
    case 0x00FA:
    case 0x00FB:
    case 0x00FC:
    case 0x016B:
        return "u";
    case 0x00FD:
    case 0x00FF:
        return "y";
    default:
        return nullptr;
    }
}

bool isSearchApostrophe(char32_t c)
{
    return c == 0x0027 || c == 0x2019;
}

void appendSearchFoldedLatin(QStringView lower, QString &out)
{
    const qsizetype size = lower.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t unit = lower.at(at).unicode();
        // Nothing beyond the Basic Multilingual Plane is folded.
        if (QChar::isHighSurrogate(unit) && at + 1 < size && QChar::isLowSurrogate(lower.at(at + 1).unicode())) {
            out.append(lower.at(at));
            out.append(lower.at(at + 1));
            ++at;
            continue;
        }
        const char32_t c = unit;
        // Must come before the ASCII copy below, which would otherwise let U+0027 through.
        if (isSearchApostrophe(c)) {
            continue;
        }
        if (c <= 0x7F) {
            out.append(QChar(unit));
            continue;
        }
        // Drops combining accents, so "e" followed by U+0301 ends as "e", just as the single
        // letter U+00E9 does through the table.
        if (c >= 0x0300 && c <= 0x036F) {
            continue;
        }
        if (const char *plain = searchLatinFolding(c)) {
            out.append(QLatin1String(plain));
            continue;
        }
        out.append(QChar(unit));
    }
}

} // namespace

bool isSearchWordCodePoint(char32_t c)
{
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
    }
    // Unicode classes this mark as punctuation, so the category test below would split a word at
    // it.
    if (c == 0x2019) {
        return true;
    }
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString foldSearchWord(QStringView word)
{
    if (searchWordIsAncient(word)) {
        return TaggedTextService::normalizeAncient(word.toString());
    }
    bool ascii = true;
    for (const QChar ch : word) {
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    QString out;
    out.reserve(word.size());
    // A word written with U+2019 is not ASCII and takes the slower route, yet ends the same: both
    // spellings of "don't" give "dont".
    if (ascii) {
        // Most words of English verses: lower-case and drop the apostrophes in one pass.
        for (const QChar ch : word) {
            const char16_t c = ch.unicode();
            if (c == u'\'') {
                continue;
            }
            out.append(QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c));
        }
        return out;
    }
    appendSearchFoldedLatin(word.toString().toLower(), out);
    return out;
}

QString normalizeForSearch(QStringView text)
{
    QString out(1, QLatin1Char(' '));
    out.reserve(text.size() + 2);
    forEachSearchWord(text, [&](qsizetype start, qsizetype length) {
        const QString folded = foldSearchWord(text.mid(start, length));
        // A word of nothing but apostrophes folds to nothing. Skipping it keeps single spaces
        // between words: "a ' b" gives " a b ", which a phrase can still match.
        if (!folded.isEmpty()) {
            out += folded;
            out += QLatin1Char(' ');
        }
    });
    return out;
}
