/*
 * Turns the content of one XML element into a small inline markup, and inspects such markup.
 * read() walks the tokens of a stream reader, writes escaped text with the tags its rules ask for,
 * and passes the result to collapsed(), which tidies white space and line breaks. A stack with one
 * entry per open element pairs the tags and shows where the starting element ends. firstBold() and
 * isInSubset() search finished markup as plain text, without an XML reader.
 */
#include "lexicon_markup.h"

#include <QRegularExpression>
#include <QStringList>

namespace LexiconMarkup {

// One pass over the input, so the ampersand of an entity written here is not escaped again.
QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// White space goes first, so the later patterns need to allow for one space only. Empty wraps go
// before the breaks: two breaks with an empty bold run between them then stand side by side and
// merge into one.
QString collapsed(const QString &markup)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression spaceAroundBreak(QStringLiteral(" ?<br/> ?"));
    static const QRegularExpression leadingBreaks(QStringLiteral("^(?:<br/>)+|(?:<br/>)+$"));
    static const QRegularExpression repeatedBreaks(QStringLiteral("(?:<br/>){2,}"));
    static const QRegularExpression emptyWrap(QStringLiteral("<([bi])>\\s*</\\1>"));
    QString out = markup;
    out.replace(space, QStringLiteral(" "));
    out.replace(emptyWrap, QString());
    out.replace(spaceAroundBreak, QStringLiteral("<br/>"));
    out.replace(repeatedBreaks, QStringLiteral("<br/>"));
    out = out.trimmed();
    out.replace(leadingBreaks, QString());
    return out.trimmed();
}

} // namespace

QString read(QXmlStreamReader &xml, const Rules &rules)
{
    QString out;
    QStringList closers; // per open element: the closing tag to write, or nothing
    int dropDepth = 0;
    // Malformed input also ends the loop, because atEnd() turns true on an error; what was read so
    // far is returned and the error stays in the reader.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (dropDepth > 0 || rules.drop.contains(name)) {
                // A dropped element still puts an empty entry on the stack, so the stack's size
                // stays the number of open elements and the end test below holds. Text returns
                // only when the outermost dropped element closes.
                ++dropDepth;
                closers.append(QString());
                continue;
            }
            // Break, prefix and opening tag come in this order, so a sense number starts the new
            // line and stands outside the wrap.
            if (rules.lineBefore.contains(name)) {
                out += QStringLiteral("<br/>");
            }
            if (rules.prefix) {
                out += rules.prefix(xml);
            }
            const QString wrap = rules.wrap.value(name);
            // Nested wraps of one kind would close early: only the outer one is written.
            if (!wrap.isEmpty() && !closers.contains(QStringLiteral("</") + wrap + QLatin1Char('>'))) {
                out += QLatin1Char('<') + wrap + QLatin1Char('>');
                closers.append(QStringLiteral("</") + wrap + QLatin1Char('>'));
            } else {
                closers.append(QString());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (closers.isEmpty()) {
                break; // the end of the element we started in
            }
            if (dropDepth > 0) {
                --dropDepth;
                closers.removeLast();
                continue;
            }
            out += closers.takeLast();
        } else if (token == QXmlStreamReader::Characters && dropDepth == 0) {
            out += escape(xml.text().toString());
        }
    }
    return collapsed(out);
}

QString readText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
}

QString firstBold(const QString &markup)
{
    qsizetype at = 0;
    while ((at = markup.indexOf(QLatin1String("<b>"), at)) >= 0) {
        const qsizetype close = markup.indexOf(QLatin1String("</b>"), at);
        if (close < 0) {
            break;
        }
        const QString text = markup.mid(at + 3, close - at - 3).trimmed();
        // A run of one character is passed over too, so after "1", "(a)" and "A" a fourth run "to
        // go" is the one returned.
        if (!text.isEmpty() && !text.front().isDigit() && !text.startsWith(QLatin1Char('(')) && text.size() > 1) {
            return text;
        }
        at = close;
    }
    return QString();
}

bool isInSubset(const QString &markup)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // The semicolon is optional in the pattern so that a bare ampersand or an unfinished entity is
    // also found, and then refused by the list.
    static const QRegularExpression entity(QStringLiteral("&[^;\\s]*;?"));
    static const QStringList tags
        = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<i>"), QStringLiteral("</i>"), QStringLiteral("<br/>")};
    static const QStringList entities
        = {QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"), QStringLiteral("&quot;"), QStringLiteral("&apos;")};
    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        if (!tags.contains(it.next().captured(0))) {
            return false;
        }
    }
    for (auto it = entity.globalMatch(markup); it.hasNext();) {
        if (!entities.contains(it.next().captured(0))) {
            return false;
        }
    }
    // A lone "<" or ">" outside a tag would be read as the start of one.
    QString rest = markup;
    rest.remove(tag);
    return !rest.contains(QLatin1Char('<')) && !rest.contains(QLatin1Char('>'));
}

} // namespace LexiconMarkup
