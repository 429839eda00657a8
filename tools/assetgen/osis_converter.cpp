/*
 * Walks a verse entry from tag to tag and sorts its text into the verse body, a psalm
 * superscription, footnotes or nothing, with depth counters that tell which of these is open. Text
 * between tags passes through emitText; tags are split by parseTag and then change the counters or
 * the layout. Paragraphs and poetic lines may open in one entry and take effect in the next, so
 * the converter's members carry that state from call to call. Entries must therefore be read in
 * order, with an introduction absorbed before the verse that follows it.
 */
#include "osis_converter.h"

#include "verse_text_builder.h"

#include <QHash>

#include <QRegularExpression>
#include <algorithm>

namespace {

// The parts of one tag. attr() answers an empty string both for a missing attribute and for one
// without a value, so presence is asked with has(), as the sID and eID tests do.
struct Tag
{
    QString name;
    QHash<QString, QString> attributes;
    bool closing = false;
    bool selfClosing = false;

    QString attr(const char *key) const { return attributes.value(QString::fromLatin1(key)); }
    bool has(const char *key) const { return attributes.contains(QString::fromLatin1(key)); }
};

// Takes what stands between the angle brackets, without them: "l level="2" sID="a"/" gives the
// name "l", the attributes level and sID, and selfClosing. Attribute values are kept as written,
// with their entities undecoded.
Tag parseTag(QStringView body)
{
    Tag tag;
    qsizetype i = 0;
    if (i < body.size() && body[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    // The slash has to go before the name is read, or "lb/" would become a name of its own.
    if (!body.isEmpty() && body.back() == QLatin1Char('/')) {
        tag.selfClosing = true;
        body.chop(1);
    }
    const qsizetype nameStart = i;
    while (i < body.size() && !body[i].isSpace()) {
        ++i;
    }
    tag.name = body.mid(nameStart, i - nameStart).toString();
    // Word and emphasis tags are the bulk of the text; their attributes are never read.
    static const QStringList withAttributes = {QStringLiteral("note"), QStringLiteral("title"), QStringLiteral("div"), QStringLiteral("lb"),
        QStringLiteral("l"), QStringLiteral("lg"), QStringLiteral("reference")};
    // A tag outside the list comes back with no attributes, so has() is false for it whatever the
    // markup holds. An element whose attributes convert() is to read must be added to the list.
    if (!withAttributes.contains(tag.name)) {
        return tag;
    }
    while (i < body.size()) {
        while (i < body.size() && body[i].isSpace()) {
            ++i;
        }
        const qsizetype keyStart = i;
        while (i < body.size() && body[i] != QLatin1Char('=') && !body[i].isSpace()) {
            ++i;
        }
        const QString key = body.mid(keyStart, i - keyStart).toString();
        if (i >= body.size() || body[i] != QLatin1Char('=')) {
            if (!key.isEmpty()) {
                tag.attributes.insert(key, QString());
            }
            continue;
        }
        ++i;
        if (i >= body.size()) {
            break;
        }
        const QChar quote = body[i];
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\'')) {
            continue;
        }
        ++i;
        const qsizetype valueStart = i;
        while (i < body.size() && body[i] != quote) {
            ++i;
        }
        tag.attributes.insert(key, body.mid(valueStart, i - valueStart).toString());
        ++i;
    }
    return tag;
}

QString decodeEntities(QStringView text)
{
    if (!text.contains(QLatin1Char('&'))) {
        return text.toString();
    }
    QString out = text.toString();
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last so that text is decoded once: "&amp;lt;" ends as "&lt;" and not as
    // "<". Numeric references stay as they are.
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

// Levels in the markup count from 1, line marks from 0: level 3 gives 2. A missing, unreadable,
// zero or negative level gives 0, the same as level 1.
int lineLevel(const Tag &tag)
{
    bool ok = false;
    const int level = tag.attr("level").toInt(&ok);
    return ok && level > 0 ? level - 1 : 0;
}

} // namespace

OsisConverter::OsisConverter(ParagraphMarks paragraphs)
    : m_paragraphs(paragraphs)
{ }

// Reads the entry in one pass. The paragraph and line level carried from before are taken over and
// cleared first, then set anew at the end from what was opened after the last word. Without
// psalmTitleAllowed, a psalm title is dropped like a heading.
OsisConverter::Verse OsisConverter::convert(const QString &osis, int number, bool psalmTitleAllowed)
{
    Verse result;
    result.verse.number = number;
    VerseTextBuilder body;
    VerseTextBuilder title;
    bool paragraphStart = m_paragraphPending;
    m_paragraphPending = false;
    // A paragraph mark seen after some text: it starts the next verse unless more text
    // follows in this one (a break inside a verse has no place in the sidecar).
    bool paragraphAfterText = false;
    bool poetry = false;
    if (m_lineLevelPending) {
        body.markLineStart(*m_lineLevelPending);
        m_lineLevelPending.reset();
    }
    // A line opened after the verse's last word begins with the next verse.
    std::optional<int> lineOpenedAfterText;

    int noteDepth = 0;
    QString noteText;
    QString noteReference;
    int noteReferenceDepth = 0;
    QList<bool> titleStack; // per open title: is it the psalm's superscription
    bool inPsalmTitle = false;
    // Words the translators added hold a few divine names that the module spells "Lord";
    // like every other divine name they are printed (and rendered by SWORD) in capitals.
    int addedDepth = 0;
    int addedDivineNameDepth = 0;
    int skipDepth = 0; // headings and speaker labels, which are not verse text

    // Last step for body text: adds it and settles whether a break seen before it belongs to this
    // verse or the next.
    auto emitVisible = [&](QString visible) {
        // In pilcrows mode the mark starts a paragraph if nothing but spaces stands before it in
        // the verse. In other places, and in elements mode, it is merely taken out.
        if (visible.contains(QChar(0x00B6))) {
            if (m_paragraphs == ParagraphMarks::pilcrows) {
                const qsizetype at = visible.indexOf(QChar(0x00B6));
                if (!body.hasText() && visible.left(at).trimmed().isEmpty()) {
                    paragraphStart = true;
                }
            }
            visible.remove(QChar(0x00B6));
            body.separate();
        }
        bool hasVisible = false;
        for (QChar c : visible) {
            if (!c.isSpace()) {
                hasVisible = true;
                break;
            }
        }
        // Real text after a break shows that the break lies inside the verse, so nothing is
        // carried over. Spaces do not count: a newline between a milestone and the end of the
        // entry must not cancel the break for the next verse.
        if (hasVisible) {
            paragraphAfterText = false;
            lineOpenedAfterText.reset();
            // The line may have been opened in an earlier verse, so a verse can be poetry without
            // a line start of its own.
            if (m_inLine) {
                poetry = true;
            }
        }
        body.appendText(visible);
    };

    // Routes text by what is open, and the order of the tests matters. Notes come first, so a
    // footnote inside a heading is still collected. Skipped text comes before the superscription,
    // so a title nested in a psalm title stays out of it.
    auto emitText = [&](QStringView raw) {
        if (raw.isEmpty()) {
            return;
        }
        const QString text = decodeEntities(raw);
        if (noteDepth > 0) {
            if (noteReferenceDepth == 0) {
                noteText += text;
            } else {
                noteReference += text;
            }
            return;
        }
        if (skipDepth > 0) {
            return;
        }
        if (inPsalmTitle) {
            title.appendText(text);
            return;
        }
        QString visible = addedDivineNameDepth > 0 ? text.toUpper() : text;
        if (visible.contains(QLatin1Char('\\'))) {
            // A few entries keep a USFM character marker the conversion to OSIS missed
            // ("\\nd JEHOVAH</divineName>").
            static const QRegularExpression marker(QStringLiteral("\\\\(\\+?[a-z]+[0-9]*)(\\*?)\\s?"));
            qsizetype at = 0;
            QString rest;
            auto it = marker.globalMatch(visible);
            // Text before an "nd" marker is sent on before the small capitals change, so that they
            // cover the right words: "the \nd LORD" sends "the ", begins small capitals and leaves
            // "LORD" for the final call below. Other markers are cut out and the text around them
            // is joined.
            while (it.hasNext()) {
                const auto match = it.next();
                rest += visible.mid(at, match.capturedStart() - at);
                at = match.capturedEnd();
                if (match.captured(1) == QLatin1String("nd")) {
                    emitVisible(rest);
                    rest.clear();
                    if (match.captured(2).isEmpty()) {
                        body.beginSmallCaps();
                    } else {
                        body.endSmallCaps();
                    }
                }
            }
            rest += visible.mid(at);
            visible = rest;
        }
        emitVisible(visible);
    };

    // Shared by paragraph divs, line breaks and stanzas. In pilcrows mode it does nothing, and
    // those elements merely separate words.
    auto paragraphMark = [&]() {
        if (m_paragraphs != ParagraphMarks::elements || noteDepth > 0) {
            return;
        }
        if (!body.hasText()) {
            paragraphStart = true;
        } else {
            paragraphAfterText = true;
        }
    };

    const qsizetype n = osis.size();
    qsizetype i = 0;
    bool stop = false;
    while (i < n && !stop) {
        const qsizetype lt = osis.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            emitText(QStringView(osis).mid(i));
            break;
        }
        emitText(QStringView(osis).mid(i, lt - i));
        const qsizetype gt = osis.indexOf(QLatin1Char('>'), lt);
        // A tag without its end stops the scan, but the text gathered so far is still finished
        // below.
        if (gt < 0) {
            break;
        }
        const Tag tag = parseTag(QStringView(osis).mid(lt + 1, gt - lt - 1));
        // The position moves past the tag before it is handled, because the cross reference branch
        // sets a later one itself.
        i = gt + 1;

        // Inside a note, tags other than note and reference are ignored, so they cannot change the
        // verse's lines, paragraphs or small capitals. Their text still joins the note.
        if (noteDepth > 0) {
            if (tag.name == QLatin1String("note")) {
                if (tag.closing) {
                    // Nested notes join the outer one. At its end both lists get an entry, the
                    // reference possibly empty, so the same index in both belongs to one footnote.
                    if (--noteDepth == 0) {
                        result.footnotes.append(VerseWords::simplified(noteText));
                        result.footnoteReferences.append(noteReference.trimmed());
                        noteText.clear();
                        noteReference.clear();
                        body.separateSoftly();
                    }
                } else if (!tag.selfClosing) {
                    ++noteDepth;
                }
            } else if (tag.name == QLatin1String("reference")) {
                // An annotateRef starts the count and references inside it raise it further, so an
                // inner closing tag does not end the anchor early. For an ordinary reference the
                // count stays 0 and its text remains in the note.
                if (tag.closing) {
                    noteReferenceDepth = std::max(0, noteReferenceDepth - 1);
                } else if (!tag.selfClosing && tag.attr("type") == QLatin1String("annotateRef")) {
                    ++noteReferenceDepth;
                } else if (!tag.selfClosing && noteReferenceDepth > 0) {
                    ++noteReferenceDepth;
                }
            }
            continue;
        }

        const QString &name = tag.name;
        if (name == QLatin1String("note")) {
            if (!tag.closing && !tag.selfClosing) {
                // Cross references are not footnotes of the text.
                if (tag.attr("type") == QLatin1String("crossReference")) {
                    // They hold only references and never nest.
                    const qsizetype end = osis.indexOf(QLatin1String("</note>"), i);
                    // Seven is the length of the closing tag. Where that tag is missing, the rest
                    // of the entry is skipped.
                    i = end < 0 ? n : end + 7;
                    body.separateSoftly();
                    continue;
                }
                noteDepth = 1;
                // A reference left open in an earlier note must not claim the text of this one.
                noteReferenceDepth = 0;
            }
        } else if (name == QLatin1String("title")) {
            // It has no closing tag that would take an entry off the stack again.
            if (tag.selfClosing) {
                continue;
            }
            if (tag.closing) {
                if (!titleStack.isEmpty()) {
                    // A closing tag carries no type, so the stack tells whether its opening tag
                    // began the superscription or a skipped heading.
                    if (titleStack.takeLast()) {
                        inPsalmTitle = false;
                    } else {
                        --skipDepth;
                    }
                }
            } else {
                // The superscription must be an outermost title that stands ahead of the verse's
                // words. Other titles raise skipDepth, including one nested in the superscription.
                const bool psalm
                    = titleStack.isEmpty() && psalmTitleAllowed && tag.attr("type") == QLatin1String("psalm") && !body.hasText();
                titleStack.append(psalm);
                if (psalm) {
                    inPsalmTitle = true;
                } else {
                    ++skipDepth;
                }
            }
        } else if (name == QLatin1String("speaker")) {
            if (tag.selfClosing) {
                continue;
            }
            skipDepth += tag.closing ? -1 : 1;
            // A stray closing tag must not push the count below zero, or the next label would pass
            // as verse text.
            skipDepth = std::max(0, skipDepth);
            body.separate();
        } else if (name == QLatin1String("div")) {
            const QString type = tag.attr("type");
            if (type == QLatin1String("book") && tag.has("eID")) {
                // Leaving the loop this way still runs the closing steps, so the words before this
                // tag are kept.
                stop = true; // what follows the book's end (a glossary) is not Scripture
            } else if (type == QLatin1String("x-p") || type == QLatin1String("paragraph")) {
                // A paragraph starts at a milestone with sID or at an ordinary opening tag. A
                // milestone with just an eID separates words and starts nothing.
                if (tag.has("sID") || (!tag.closing && !tag.selfClosing)) {
                    paragraphMark();
                }
                body.separate();
            } else if (type == QLatin1String("glossary") || type == QLatin1String("introduction")) {
                stop = true;
            } else if (type != QLatin1String("x-milestone")) {
                // A plain closing div comes here too, since its type is empty. An x-milestone div
                // leaves the words around it as they are.
                body.separate();
            }
        } else if (name == QLatin1String("lb")) {
            if (tag.attr("type") == QLatin1String("x-p")) {
                paragraphMark();
            }
            body.separate();
        } else if (name == QLatin1String("l")) {
            if (tag.has("sID") || (!tag.closing && !tag.selfClosing)) {
                // Stays set after this call until a line closes, so later verses that run on
                // inside the line count as poetry too.
                m_inLine = true;
                if (skipDepth == 0 && !inPsalmTitle) {
                    body.markLineStart(lineLevel(tag));
                    // The line is marked at once, but text may not follow. Its level is remembered
                    // as well, and becomes the next verse's first line if no visible text comes
                    // after it.
                    if (body.hasText()) {
                        lineOpenedAfterText = lineLevel(tag);
                    }
                }
            } else {
                m_inLine = false;
            }
            body.separate();
        } else if (name == QLatin1String("lg")) {
            // A line group is a stanza: it starts a paragraph of poetry.
            if (tag.has("sID") || (!tag.closing && !tag.selfClosing)) {
                paragraphMark();
            }
            body.separate();
        } else if (name == QLatin1String("chapter") || name == QLatin1String("item") || name == QLatin1String("list")
            || name == QLatin1String("p")) {
            body.separate();
        } else if (name == QLatin1String("transChange")) {
            if (!tag.selfClosing) {
                addedDepth = std::max(0, addedDepth + (tag.closing ? -1 : 1));
            }
        } else if (name == QLatin1String("divineName")) {
            // Small capitals belong to the body, so a divine name in a title must not begin or end
            // them there.
            if (tag.selfClosing || inPsalmTitle || skipDepth > 0) {
                continue;
            }
            // This tag may come without its opening one where the text has the "\nd" marker
            // instead. It still ends the small capitals, and the count stays at 0.
            if (tag.closing) {
                addedDivineNameDepth = std::max(0, addedDivineNameDepth - 1);
                body.endSmallCaps();
            } else {
                // While this count is above 0, emitText puts the text in capitals: "Lord" within
                // added words becomes "LORD".
                if (addedDepth > 0) {
                    ++addedDivineNameDepth;
                }
                body.beginSmallCaps();
            }
        }
        // w, q, seg, foreign, name, hi, milestone: the words stay, the tag goes.
    }

    if (paragraphAfterText) {
        m_paragraphPending = true;
    }
    // An entry that ends by opening a line of level 2 leaves 1 here, and the next convert() begins
    // with that line mark. Otherwise this is empty.
    m_lineLevelPending = lineOpenedAfterText;

    // An acrostic letter ("ALEPH" before Psalm 119:1) is marked like a superscription in
    // some modules; it is a heading and stays out of the verse. Superscriptions are
    // never set in capitals only.
    QString superscription = title.text();
    // "ALEPH" has no lowercase letter and is dropped, while "A Psalm of David" stays. An empty
    // title passes the test too and remains empty.
    if (std::none_of(superscription.cbegin(), superscription.cend(), [](QChar c) { return c.isLower(); })) {
        superscription.clear();
    }
    const VerseTextBuilder::Result finished = body.finish(superscription);
    result.verse.text = finished.text;
    result.verse.lines = finished.lines;
    result.verse.smallCaps = finished.smallCaps;
    result.verse.paragraphStart = paragraphStart;
    result.verse.poetry = poetry || !finished.lines.isEmpty();
    return result;
}

// Looks at tags alone and leaves state for the convert() call that follows. Tags are taken in
// order, so a later line replaces the level of an earlier one.
void OsisConverter::absorbIntroduction(const QString &osis)
{
    qsizetype i = 0;
    while (true) {
        const qsizetype lt = osis.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            break;
        }
        const qsizetype gt = osis.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            break;
        }
        const Tag tag = parseTag(QStringView(osis).mid(lt + 1, gt - lt - 1));
        i = gt + 1;
        const bool opens = tag.has("sID") || (!tag.closing && !tag.selfClosing);
        const QString type = tag.attr("type");
        if (tag.name == QLatin1String("div") && type == QLatin1String("x-p") && opens) {
            // Where pilcrows mark the paragraphs this stores false, so the element starts none.
            m_paragraphPending = m_paragraphs == ParagraphMarks::elements;
        } else if ((tag.name == QLatin1String("lb") && type == QLatin1String("x-p")) || (tag.name == QLatin1String("lg") && opens)) {
            m_paragraphPending = m_paragraphs == ParagraphMarks::elements;
        } else if (tag.name == QLatin1String("l")) {
            // A line that closes within the introduction is over, so its level must not reach the
            // next verse.
            m_inLine = opens;
            if (opens) {
                m_lineLevelPending = lineLevel(tag);
            } else {
                m_lineLevelPending.reset();
            }
        }
    }
}
