/*
 * Keeps one set of blanks in two forms, a character test and the inside of a regular expression
 * class, which must change together or patterns and trimming will disagree.
 */
#include "utils/text_blanks.h"

namespace {

const QString &textBlankClass()
{
    // The doubled backslashes leave escapes in the string for the regular expression engine to
    // read.
    static const QString blanks
        = QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
    return blanks;
}

bool isTrimmedBlank(QChar ch)
{
    // Both tests are needed: isSpace() covers NEL, isTextBlank() covers U+FEFF.
    return ch.isSpace() || isTextBlank(ch);
}

} // namespace

bool isTextBlank(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'\t' && c <= u'\r') || c == u' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

QString withTextBlanks(QString pattern)
{
    pattern.replace(QStringLiteral("\\s"), QLatin1Char('[') + textBlankClass() + QLatin1Char(']'));
    pattern.replace(QStringLiteral("\\S"), QStringLiteral("[^") + textBlankClass() + QLatin1Char(']'));
    return pattern;
}

QString trimTextBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmedBlank(text.at(start))) {
        ++start;
    }
    while (end > start && isTrimmedBlank(text.at(end - 1))) {
        --end;
    }
    // For a text of blanks alone, start has reached end and the result is empty.
    return text.mid(start, end - start);
}
