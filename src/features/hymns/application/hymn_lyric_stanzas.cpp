/*
 * Splits a hymn's raw words into stanzas, numbering the verses and leaving refrains without a
 * number. Entities are decoded first, then the text is cut at blank lines and each block is
 * classified by its first line, which may end the words, mark a refrain, be dropped as a heading
 * or discard the block. A second pass over the kept blocks assigns the numbers, since whether a
 * one-line verse counts depends on all the others. The active verse lookup reruns this parsing to
 * compare verse counts.
 */
#include "features/hymns/application/hymn_lyric_stanzas.h"

#include "utils/text_blanks.h"

#include <QRegularExpression>

namespace {

// The patterns of the words as the hymn data writes them. `\s` is the Unicode blanks
// while `\d` and `\b` stay ASCII, which is how the data's own tools read them.
struct StanzaPatterns
{
    static QRegularExpression make(const QString &pattern, bool caseless = false)
    {
        QRegularExpression re(withTextBlanks(pattern), caseless ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        re.optimize();
        return re;
    }

    QRegularExpression entity = make(QStringLiteral("&(#\\d+|#x[0-9a-fA-F]+|amp|quot|apos|lt|gt|nbsp);"));
    QRegularExpression blankLine = make(QStringLiteral("\\n\\s*\\n"));
    // Three or more marks or blanks: "---" and "* * *" match, "--" does not.
    QRegularExpression rule = make(QStringLiteral("^(?:[-\u2013\u2014_*=~]|\\s){3,}$"));
    QRegularExpression translation = make(
        QStringLiteral("^(latin|latine|spanish|espa[n\u00f1]ol|german|deutsch|french|fran[c\u00e7]ais|italian|original|estribillo)\\b"),
        true);
    // The word must be followed by a closing bracket, a colon, a full stop or the end of the line,
    // so "Chorus of angels" stays a line of verse.
    QRegularExpression refrainTag = make(QStringLiteral("^\\[?(refrain|chorus)(?:\\]\\s*[:.]?|\\s*[:.]|\\s*$)\\s*"), true);
    QRegularExpression bareNumber = make(QStringLiteral("^\\d+[.)]?$"));
    QRegularExpression heading = make(QStringLiteral("^[A-Z][A-Z0-9 ]{2,24}\\s*[-\u2013\u2014:]\\s*$"));
    QRegularExpression label = make(QStringLiteral("^[A-Za-z\u00c0-\u00ff][A-Za-z\u00c0-\u00ff ]{2,24}:\\s*$"));
    QRegularExpression leadingNumber = make(QStringLiteral("^\\d+[.)]?\\s+(?=\\S)"));
    QRegularExpression refrainCue = make(QStringLiteral("\\s*[\\[(]?\\b(refrain|chorus)\\b[\\])]?\\s*[:.]?\\s*$"), true);
};

const StanzaPatterns &stanzaPatterns()
{
    // Compiled once, on the first call, and shared by later ones.
    static const StanzaPatterns patterns;
    return patterns;
}

// One entity's text, or nothing when its number is not a Unicode code point.
std::optional<QString> stanzaEntityText(const QString &body)
{
    if (body.startsWith(QLatin1Char('#'))) {
        const bool hex = body.size() > 1 && body.at(1) == QLatin1Char('x');
        bool ok = false;
        // "#x41" is read from its third character in base 16 and "#65" from its second in base 10;
        // both give "A". A number too large for the type clears ok and is refused as well.
        const qulonglong code = body.mid(hex ? 2 : 1).toULongLong(&ok, hex ? 16 : 10);
        if (!ok || code > 0x10FFFF) {
            return std::nullopt;
        }
        const char32_t point = char32_t(code);
        return QString::fromUcs4(&point, 1);
    }
    if (body == QLatin1String("amp")) {
        return QStringLiteral("&");
    }
    if (body == QLatin1String("quot")) {
        return QStringLiteral("\"");
    }
    if (body == QLatin1String("apos")) {
        return QStringLiteral("'");
    }
    if (body == QLatin1String("lt")) {
        return QStringLiteral("<");
    }
    if (body == QLatin1String("gt")) {
        return QStringLiteral(">");
    }
    return QStringLiteral(" "); // nbsp, the last the pattern lets through
}

QString unescapeStanzaEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // Matches are found in the original text, so decoding happens once: "&amp;lt;" becomes "&lt;"
    // and not "<".
    QRegularExpressionMatchIterator matches = stanzaPatterns().entity.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        const std::optional<QString> decoded = stanzaEntityText(match.captured(1));
        // A reference that cannot be decoded stays in the words as written.
        out += decoded ? *decoded : match.captured(0);
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString trimStanzaEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1).isSpace() || isTextBlank(text.at(end - 1)))) {
        --end;
    }
    return text.left(end);
}

struct StanzaBlock
{
    QStringList lines;
    bool refrain = false;
};

} // namespace

QList<HymnStanza> hymnLyricStanzas(const QString &lyrics)
{
    const StanzaPatterns &patterns = stanzaPatterns();
    // Decoding comes before any splitting, so a line feed written as "&#10;" divides lines like a
    // typed one.
    QString text = unescapeStanzaEntities(lyrics);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text = trimTextBlanks(text);
    if (text.isEmpty()) {
        return {};
    }

    QList<StanzaBlock> blocks;
    for (const QString &block : text.split(patterns.blankLine)) {
        QStringList lines;
        for (const QString &raw : block.split(QLatin1Char('\n'))) {
            const QString line = trimTextBlanks(raw);
            if (!line.isEmpty()) {
                lines.append(line);
            }
        }
        if (lines.isEmpty()) {
            continue;
        }
        const QString &first = lines.front();
        // A separator or another language's version: the words of this setting end here.
        if (patterns.rule.match(first).hasMatch() || patterns.translation.match(first).hasMatch()) {
            // This leaves the loop, not just the block, so everything after it is dropped too; in
            // the first block it means no stanzas at all.
            break;
        }
        if (const QRegularExpressionMatch tag = patterns.refrainTag.match(first); tag.hasMatch()) {
            // Taken before removeFirst() because first refers to the element being removed.
            // "Refrain: Glory" keeps "Glory" as its first line, while "[Chorus]" alone loses the
            // line.
            const QString rest = trimTextBlanks(first.mid(tag.capturedEnd()));
            lines.removeFirst();
            if (!rest.isEmpty()) {
                lines.prepend(rest);
            }
            if (!lines.isEmpty()) {
                blocks.append(StanzaBlock{lines, true});
            }
            continue;
        }
        // A number such as "2." or a capitalised heading such as "INTRO:" costs only its own line.
        // The heading test runs before the label test, which "INTRO:" would also pass, and a label
        // such as "Source:" discards the whole block.
        if (patterns.bareNumber.match(first).hasMatch() || patterns.heading.match(first).hasMatch()) {
            lines.removeFirst();
        } else if (patterns.label.match(first).hasMatch()) {
            continue;
        }
        if (lines.isEmpty()) {
            continue;
        }
        // The printed number goes, "2) Sing on" becoming "Sing on"; the stanza's number comes from
        // its position instead.
        if (const QRegularExpressionMatch number = patterns.leadingNumber.match(lines.front()); number.hasMatch()) {
            lines.front().remove(0, number.capturedEnd());
        }
        // A closing pointer to the refrain is cut, so "Praise him. (Refrain)" keeps "Praise him."
        // A block holding only "(Refrain)" ends up empty and is not added.
        if (const QRegularExpressionMatch cue = patterns.refrainCue.match(lines.back()); cue.hasMatch()) {
            const QString kept = trimStanzaEnd(lines.back().left(cue.capturedStart()));
            if (kept.isEmpty()) {
                lines.removeLast();
            } else {
                lines.back() = kept;
            }
        }
        if (!lines.isEmpty()) {
            blocks.append(StanzaBlock{lines, false});
        }
    }

    // Once some verse has two or more lines, one-line verses are left out and use up no number:
    // blocks of 1, 4 and 4 lines give verses 1 and 2. If every verse has one line, all are kept.
    const bool anyLongVerse
        = std::any_of(blocks.cbegin(), blocks.cend(), [](const StanzaBlock &block) { return !block.refrain && block.lines.size() > 1; });
    QList<HymnStanza> stanzas;
    int number = 0;
    for (const StanzaBlock &block : std::as_const(blocks)) {
        if (block.refrain) {
            stanzas.append(HymnStanza{std::nullopt, block.lines});
        } else if (!anyLongVerse || block.lines.size() > 1) {
            stanzas.append(HymnStanza{++number, block.lines});
        }
    }
    return stanzas;
}

// Returns verse unchanged when the words have exactly count numbered stanzas, and nothing
// otherwise. With three verses and a refrain, count 3 and verse 2 give 2, while count 4 gives
// nothing, as refrains are not counted.
std::optional<int> hymnActiveVerseFor(const QString &lyrics, int verse, int count)
{
    if (count <= 1) {
        return std::nullopt;
    }
    int numbered = 0;
    for (const HymnStanza &stanza : hymnLyricStanzas(lyrics)) {
        if (stanza.number) {
            ++numbered;
        }
    }
    return numbered == count ? std::optional<int>(verse) : std::nullopt;
}
