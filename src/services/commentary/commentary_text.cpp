/*
 * Turns a commentator's raw text into plain display text through a fixed series of replacements.
 * The order matters: line ends are unified before line feeds are counted, and dashes are widened
 * before blanks are folded. A score of tell-tale character pairs decides whether the text is
 * decoded again as UTF-8, and the new reading is kept only if it scores lower.
 */
#include "services/commentary/commentary_text.h"

#include <QRegularExpression>

namespace {

// Compiled once: the clean-up runs on every text each time it is shown.
const QRegularExpression &commentaryControlChars()
{
    // Tab, line feed and carriage return are left out of the class. So are U+0080 to U+009F, which
    // the later repair may need as UTF-8 continuation bytes.
    static const QRegularExpression pattern(QStringLiteral("[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}\\x{007F}]"));
    return pattern;
}

const QRegularExpression &commentaryZeroWidthChars()
{
    static const QRegularExpression pattern(QStringLiteral("[\\x{200B}-\\x{200D}\\x{2060}\\x{FEFF}]"));
    return pattern;
}

const QRegularExpression &commentaryBlankRuns()
{
    static const QRegularExpression pattern(QStringLiteral("[ \\t]+"));
    return pattern;
}

const QRegularExpression &commentaryFrenchMarker()
{
    // Takes the separators and white space around the marker with it, so "Grace - French Tr. -
    // and" becomes "Grace and" once a single space is put in.
    static const QRegularExpression pattern(
        QStringLiteral("\\s*[-\\x{2013}\\x{2014}:;,._]*\\s*French\\s+Tr\\.?\\s*[-\\x{2013}\\x{2014}:;,._]*\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &commentaryLineFeedRuns()
{
    static const QRegularExpression pattern(QStringLiteral("\\n{3,}"));
    return pattern;
}

const QRegularExpression &commentaryMojibakeSigns()
{
    // Longer sequences stand before their shorter beginnings, since the first alternative that
    // matches wins; otherwise the two-character form would match first.
    static const QRegularExpression pattern(QStringLiteral("\\x{00C3}|\\x{00C2}|\\x{00E2}\\x{20AC}\\x{2122}|\\x{00E2}\\x{20AC}\\x{0153}|"
                                                           "\\x{00E2}\\x{20AC}|\\x{FFFD}"));
    return pattern;
}

// The text as UTF-8 that had been read as Latin-1, or the text itself when that reading
// would not make it better (or it cannot have been Latin-1: a character above U+00FF).
QString repairedMojibake(const QString &text)
{
    const int score = mojibakeScore(text);
    if (score <= 0) {
        return text;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return text;
        }
        bytes.append(char(c.unicode()));
    }
    const QString decoded = QString::fromUtf8(bytes);
    // "Ã©" scores 1, its bytes C3 A9 decode to "é" with score 0, and the decoded text is returned.
    // Invalid bytes decode to U+FFFD, which counts as a sign itself, so a bad guess gains nothing.
    return mojibakeScore(decoded) < score ? decoded : text;
}

} // namespace

int mojibakeScore(const QString &text)
{
    int count = 0;
    QRegularExpressionMatchIterator matches = commentaryMojibakeSigns().globalMatch(text);
    while (matches.hasNext()) {
        matches.next();
        ++count;
    }
    return count;
}

QString sanitizeCommentaryText(const QString &text)
{
    QString out = text;
    // Pairs go first; replacing lone carriage returns earlier would turn each pair into two line
    // feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QChar(u'\r'), QChar(u'\n'));
    out.replace(QChar(0x00A0), QChar(u' '));
    out.replace(QChar(0x2014), QStringLiteral(" - "));
    out.replace(QChar(0x2013), QStringLiteral(" - "));
    out.replace(QChar(0x2015), QStringLiteral(" - "));
    out.replace(QChar(0x201C), QChar(u'"'));
    out.replace(QChar(0x201D), QChar(u'"'));
    out.replace(QChar(0x2018), QChar(u'\''));
    out.replace(QChar(0x2019), QChar(u'\''));
    out.replace(QChar(0x2026), QStringLiteral("..."));
    out.remove(commentaryControlChars());
    out.remove(commentaryZeroWidthChars());
    out = repairedMojibake(out);
    // Folds the extra blanks made by the dash replacements too: a spaced em dash first becomes a
    // hyphen with two spaces on each side, then one.
    out.replace(commentaryBlankRuns(), QStringLiteral(" "));
    out.replace(commentaryFrenchMarker(), QStringLiteral(" "));
    out.replace(commentaryLineFeedRuns(), QStringLiteral("\n\n"));
    return out.trimmed();
}
