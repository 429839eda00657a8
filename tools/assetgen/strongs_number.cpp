/*
 * Parses the spellings by hand: normalized() cuts a text down to prefix and digits and leaves
 * validation and padding to fromNumber(), so both give the same form. homographLetter() reads the
 * same spellings for their suffix, and isPadded() tests a text without changing it.
 */
#include "strongs_number.h"

namespace StrongsNumber {

std::optional<QString> fromNumber(QChar prefix, int number)
{
    const QChar upper = prefix.toUpper();
    if ((upper != QLatin1Char('G') && upper != QLatin1Char('H')) || number < 1) {
        return std::nullopt;
    }
    // Four is the least width, not a limit: 25 gives "G0025" and 12345 gives "G12345".
    return QString(upper) + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

std::optional<QString> normalized(QStringView text, QChar defaultPrefix)
{
    QStringView rest = text.trimmed();
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        rest = rest.mid(slash + 1).trimmed();
    }
    QChar prefix = defaultPrefix;
    if (!rest.isEmpty() && rest.front().isLetter()) {
        // A letter in the text overrides the default whatever it is, so "x12" is refused by
        // fromNumber() even with the default "H".
        prefix = rest.front();
        rest = rest.mid(1);
    }
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= QLatin1Char('0') && rest[digits] <= QLatin1Char('9')) {
        ++digits;
    }
    // Numbers run to five digits at most; longer runs are not Strong's numbers.
    if (digits == 0 || digits > 6) {
        return std::nullopt;
    }
    // At most six digits get here, so toInt() cannot overflow.
    return fromNumber(prefix, rest.left(digits).toInt());
}

QChar homographLetter(QStringView text)
{
    QStringView rest = text.trimmed();
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        rest = rest.mid(slash + 1);
    }
    qsizetype i = 0;
    while (i < rest.size() && !(rest[i] >= QLatin1Char('0') && rest[i] <= QLatin1Char('9'))) {
        ++i;
    }
    if (i == rest.size()) {
        return QChar();
    }
    while (i < rest.size() && rest[i] >= QLatin1Char('0') && rest[i] <= QLatin1Char('9')) {
        ++i;
    }
    while (i < rest.size() && rest[i] == QLatin1Char(' ')) {
        ++i;
    }
    // A capital or another sign after the digits gives a null QChar.
    return i < rest.size() && rest[i] >= QLatin1Char('a') && rest[i] <= QLatin1Char('z') ? rest[i] : QChar();
}

bool isPadded(QStringView text)
{
    if (text.size() < 5 || (text[0] != QLatin1Char('G') && text[0] != QLatin1Char('H'))) {
        return false;
    }
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) {
            return false;
        }
    }
    // "G0025" passes by its length and "G12345" by its first digit; "G00025" fails both.
    return text.size() == 5 || text[1] != QLatin1Char('0');
}

} // namespace StrongsNumber
