/*
 * Cuts a verse entry into the stretches of text between its tags and hands each to a
 * TaggedTextRun, together with the Strong's number, the added flag and the word group in force at
 * that point. Tags change this state, and the text after them picks it up. Nothing is carried from
 * one entry to the next.
 */
#include "osis_tagged_words.h"

#include "strongs_number.h"

#include <QRegularExpression>

namespace {

QString decodeEntities(QString text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // Comes last so that "&amp;lt;" is decoded once, to "&lt;".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The name ends at a space or slash, so "/w", "w/" and a "w" with attributes all give "w". The
// caller reads the slashes itself.
QString tagName(QStringView body)
{
    qsizetype start = body.startsWith(QLatin1Char('/')) ? 1 : 0;
    qsizetype end = start;
    while (end < body.size() && !body[end].isSpace() && body[end] != QLatin1Char('/')) {
        ++end;
    }
    return body.mid(start, end - start).toString();
}

} // namespace

QList<TaggedWord> osisTaggedWords(const QString &osis)
{
    // Where the attribute lists several numbers the first one counts: "strong:G3588 strong:G2316"
    // gives G3588. The search cannot run past the closing quote.
    static const QRegularExpression lemma(QStringLiteral("lemma=\"[^\"]*?strong:([GH][0-9]+[a-z]?)"));
    TaggedTextRun run;
    int skipDepth = 0; // inside notes and titles
    int addedDepth = 0;
    QList<int> transChangeIsAdded;
    QString strong;
    int group = -1;
    int groups = 0;
    qsizetype i = 0;
    const qsizetype n = osis.size();
    while (i < n) {
        const qsizetype lt = osis.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        if (textEnd > i && skipDepth == 0) {
            QString text = decodeEntities(osis.mid(i, textEnd - i));
            text.remove(QChar(0x00B6));
            // Text outside a w element gets group -1, and so does text in one without a usable
            // number.
            run.append(text, strong, addedDepth > 0, strong.isEmpty() ? -1 : group);
        }
        if (lt < 0) {
            break;
        }
        const qsizetype gt = osis.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            break;
        }
        const QStringView body = QStringView(osis).mid(lt + 1, gt - lt - 1);
        i = gt + 1;
        const bool closing = body.startsWith(QLatin1Char('/'));
        const bool selfClosing = body.endsWith(QLatin1Char('/'));
        const QString name = tagName(body);
        // Handled before the names are compared, since a self-closing note or title has no closing
        // tag to lower skipDepth again.
        if (selfClosing) {
            // Milestones (paragraphs, lines, quotations) separate words; they hold none.
            run.append(QStringLiteral(" "), QString(), false, -1);
            continue;
        }
        if (name == QLatin1String("note") || name == QLatin1String("title")) {
            skipDepth += closing ? -1 : 1;
            skipDepth = std::max(0, skipDepth);
            run.append(QStringLiteral(" "), QString(), false, -1);
        } else if (name == QLatin1String("w")) {
            if (closing) {
                strong.clear();
            } else {
                const auto match = lemma.match(body);
                strong = match.hasMatch() ? StrongsNumber::normalized(match.captured(1)).value_or(QString()) : QString();
                // Counting the elements gives two neighbours with the same Strong's number
                // different groups, while pieces of one element split by inner tags share theirs.
                group = groups++;
            }
        } else if (name == QLatin1String("transChange")) {
            if (closing) {
                // The closing tag has no type, so the stack tells whether its opening tag raised
                // the count.
                if (!transChangeIsAdded.isEmpty() && transChangeIsAdded.takeLast()) {
                    --addedDepth;
                }
            } else {
                const bool isAdded = body.contains(QLatin1String("type=\"added\""));
                transChangeIsAdded.append(isAdded);
                addedDepth += isAdded ? 1 : 0;
            }
        }
    }
    return run.words();
}
