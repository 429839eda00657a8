/*
 * Turns the markup of one commentary entry into plain lines with a single forward scan, without an
 * XML parser, because an entry need not be well-formed. commentaryPlainOnce splits the input into
 * tags, entities and text; tags become line breaks, blanks or nothing, and CommentaryLines gathers
 * the text and settles the white space. CommentaryText::plain runs that scan once, and a second
 * time when decoding has brought a tag to light.
 */
#include "commentary_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Elements whose start and end each open a new line, in OSIS and in ThML.
const QSet<QString> &commentaryLineElements()
{
    static const QSet<QString> names = {
        QStringLiteral("div"),
        QStringLiteral("p"),
        QStringLiteral("br"),
        QStringLiteral("lb"),
        QStringLiteral("title"),
        QStringLiteral("head"),
        QStringLiteral("item"),
        QStringLiteral("li"),
        QStringLiteral("list"),
        QStringLiteral("ul"),
        QStringLiteral("ol"),
        QStringLiteral("row"),
        QStringLiteral("tr"),
        QStringLiteral("table"),
        QStringLiteral("lg"),
        QStringLiteral("l"),
        QStringLiteral("h1"),
        QStringLiteral("h2"),
        QStringLiteral("h3"),
        QStringLiteral("h4"),
        QStringLiteral("h5"),
        QStringLiteral("h6"),
    };
    return names;
}

// Table cells sit side by side on their row's line.
bool isCommentaryCell(const QString &name)
{
    return name == QLatin1String("cell") || name == QLatin1String("td") || name == QLatin1String("th");
}

// The closing quote has to be the same as the opening one, which the back reference checks. Both
// type="x-milestone" and type='x-milestone' give x-milestone; a tag without the attribute gives an
// empty string.
QString commentaryTypeAttribute(const QString &tag)
{
    static const QRegularExpression type(QStringLiteral("\\btype\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QRegularExpressionMatch match = type.match(tag);
    return match.hasMatch() ? match.captured(2) : QString();
}

// The character an entity stands for, or nothing for an unknown one (kept as written).
QString commentaryEntity(const QString &name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // "#x41" is read as base 16 after two characters and "#65" as base 10 after one; both give
        // 65, the letter A.
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
        // Zero, the surrogate range and values past the end of Unicode are no characters of their
        // own. The empty answer makes the caller keep the entity as it was written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return {};
        }
        // Goes through UCS-4 because a code point above U+FFFF needs two UTF-16 units, which a
        // single QChar cannot hold.
        const char32_t point = code;
        return QString::fromUcs4(&point, 1);
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
    };
    // The lookup is case-sensitive, and an unknown name gives the empty string, the same signal as
    // a bad number above.
    return named.value(name);
}

// Collects text into lines and collapses white space. A blank is not written when it is met but
// remembered in m_space, and put down when the next visible character arrives. m_space is set only
// while the line has text, so no line begins or ends with a blank: "  a \n b " becomes "a b".
class CommentaryLines
{
public:
    void text(QStringView run)
    {
        for (const QChar c : run) {
            if (c.isSpace()) {
                m_space = !m_line.isEmpty();
                continue;
            }
            if (m_space) {
                m_line.append(QLatin1Char(' '));
                m_space = false;
            }
            m_line.append(c);
        }
    }

    // Marks a word boundary without text. Called at the start and end of a cell, it turns
    // "<td>a</td><td>b</td>" into "a b" instead of "ab".
    void space() { m_space = !m_line.isEmpty(); }

    // An empty line is dropped, so "</p><p>" makes one break and not two. The pending blank is
    // dropped as well, or it would carry over to the next line.
    void lineBreak()
    {
        if (!m_line.isEmpty()) {
            m_lines.append(m_line);
        }
        m_line.clear();
        m_space = false;
    }

    QString finish()
    {
        lineBreak();
        return m_lines.join(QLatin1Char('\n'));
    }

private:
    QStringList m_lines;
    QString m_line;
    bool m_space = false;
};

// A "<" opens a tag only before a name, an end tag's "/", or a comment or declaration:
// "x < y" is text.
bool opensCommentaryTag(const QString &markup, qsizetype at)
{
    if (at + 1 >= markup.size()) {
        return false;
    }
    const QChar next = markup[at + 1];
    return next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!') || next == QLatin1Char('?');
}

QString commentaryPlainOnce(const QString &markup)
{
    CommentaryLines lines;
    QString run;
    auto flushRun = [&] {
        lines.text(run);
        run.clear();
    };
    const qsizetype size = markup.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = markup[i];
        if (c == QLatin1Char('<')) {
            // A tag without a closing ">" finds no end either, so its "<" is kept as text and the
            // scan goes on with the next character instead of swallowing the rest of the entry.
            const qsizetype end = opensCommentaryTag(markup, i) ? markup.indexOf(QLatin1Char('>'), i + 1) : -1;
            if (end < 0) {
                run.append(c); // a lone "<" is text
                ++i;
                continue;
            }
            // The text before the tag has to reach the current line before the tag can end that
            // line.
            flushRun();
            const QString tag = markup.mid(i + 1, end - i - 1);
            // Moved past the tag here, ahead of the branches that continue; otherwise the loop
            // would meet the same tag again.
            i = end + 1;
            if (tag.startsWith(QLatin1Char('!')) || tag.startsWith(QLatin1Char('?'))) {
                continue; // comments and declarations
            }
            const bool closing = tag.startsWith(QLatin1Char('/'));
            // The name starts after the slash of an end tag and stops at the first other
            // character: "/div" gives div, "br/" gives br and "H1 class" gives h1.
            qsizetype at = closing ? 1 : 0;
            qsizetype nameEnd = at;
            while (nameEnd < tag.size() && (tag[nameEnd].isLetterOrNumber() || tag[nameEnd] == QLatin1Char(':'))) {
                ++nameEnd;
            }
            const QString name = tag.mid(at, nameEnd - at).toLower();
            if (isCommentaryCell(name)) {
                lines.space();
            } else if (commentaryLineElements().contains(name)) {
                // A milestone div marks a place, not a block.
                if (name != QLatin1String("div") || commentaryTypeAttribute(tag) != QLatin1String("x-milestone")) {
                    lines.lineBreak();
                }
            }
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semicolon = markup.indexOf(QLatin1Char(';'), i + 1);
            // Between "&" and ";" there must be one to nine characters, enough for "#x10FFFF". The
            // limit keeps a plain "&" from pairing with a semicolon far along in the sentence.
            if (semicolon > i + 1 && semicolon - i <= 10) {
                const QString decoded = commentaryEntity(markup.mid(i + 1, semicolon - i - 1));
                if (!decoded.isEmpty()) {
                    run.append(decoded);
                    // Skips the whole entity, so what it decoded to is not read again in this
                    // pass: "&amp;lt;" gives "&lt;", not "<".
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        // An "&" that opens no known entity ends up here as well and is kept; the scan then
        // continues with the character after it.
        run.append(c);
        ++i;
    }
    flushRun();
    return lines.finish();
}

} // namespace

QString CommentaryText::plain(const QString &markup)
{
    const QString text = commentaryPlainOnce(markup);
    // Some modules escape stray markup of their source ("&lt;/ol&gt;"): once decoded it
    // is markup again, and the reader must not show it.
    static const QRegularExpression escapedTag(QStringLiteral("<[A-Za-z/!?][^<>]*>"));
    return text.contains(escapedTag) ? commentaryPlainOnce(text) : text;
}
