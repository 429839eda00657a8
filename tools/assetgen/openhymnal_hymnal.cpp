/*
 * Turns the free-text fields of a hymn record into values the catalogue can store: Bible
 * references, topic entries, built-in topic ids and a tune code. The functions share no state
 * beyond constant tables built on first use. The entries that readTopics returns are what
 * builtInTopicIds then narrows to ids the application knows. Scripture text that cannot be read
 * goes back to the caller next to the references that could.
 */
#include "openhymnal_hymnal.h"

#include "data/default_topics.h"
#include "services/bible/bible_reference_parser.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The source writes these books with two letters; the parser wants three or more.
const QHash<QString, QString> &openHymnalBookSpellings()
{
    static const QHash<QString, QString> spellings{
        {QStringLiteral("Is"), QStringLiteral("Isa")},
        {QStringLiteral("Pr"), QStringLiteral("Prov")},
        {QStringLiteral("Ez"), QStringLiteral("Ezek")},
        {QStringLiteral("So"), QStringLiteral("Song")},
    };
    return spellings;
}

// "31:3" does not match, because letters must follow the one optional leading digit; readScripture
// tells a continuing part from one with its own book by this.
const QRegularExpression &openHymnalBookPart()
{
    // A book ("Ps", "1Cor", "2 Tim") and the rest of the part.
    static const QRegularExpression pattern(QStringLiteral(R"(^([1-3]?\s*[A-Za-z]+\.?)\s*(.*)$)"));
    return pattern;
}

} // namespace

namespace OpenHymnalHymnal {

ScriptureReading readScripture(const QString &text)
{
    ScriptureReading reading;
    // Kept from part to part, so "31:3" after "Ps 23:1-3" is parsed as "Ps 31:3". A named book
    // stays in force even when its own part is refused.
    QString book;
    // A few fields carry a line break written out as the two characters "\n".
    const QString cleaned = QString(text).replace(QLatin1String("\\n"), QLatin1String(" "));
    for (const QString &raw : cleaned.split(QLatin1Char(','))) {
        const QString part = raw.simplified();
        if (part.isEmpty()) {
            continue;
        }
        QString rest = part;
        const QRegularExpressionMatch named = openHymnalBookPart().match(part);
        if (named.hasMatch()) {
            book = named.captured(1);
            book = openHymnalBookSpellings().value(book, book);
            rest = named.captured(2);
        } else if (book.isEmpty()) {
            reading.unread.append(part);
            continue;
        }
        const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(book + QLatin1Char(' ') + rest);
        // A bare number after a chapter-and-verse could be either; only "N:M" continues a book.
        const bool continuation = !named.hasMatch();
        if (!parsed || (continuation && !rest.contains(QLatin1Char(':')))) {
            reading.unread.append(part);
            continue;
        }
        // In a single-chapter book a number without a colon is not taken for a whole chapter, so
        // the verse bounds the parser found are kept.
        const bool wholeChapter = !rest.contains(QLatin1Char(':')) && !BibleReferenceParser::isSingleChapterBook(parsed->bookId);
        Json ref = Json::object();
        ref["book_id"] = ss(parsed->bookId);
        ref["chapter_start"] = parsed->chapter;
        ref["verse_start"] = wholeChapter ? Json() : Json(parsed->verseStart);
        ref["chapter_end"] = Json();
        // A single verse has no end: "Jn 16:13" gives verse_start 13 and a null verse_end, while
        // "Ps 23:1-3" gives 1 and 3.
        ref["verse_end"] = (wholeChapter || parsed->verseEnd == parsed->verseStart) ? Json() : Json(parsed->verseEnd);
        reading.refs.push_back(ref);
    }
    return reading;
}

// Matches brace pairs instead of splitting at commas, since a comma may belong to a topic. Text
// outside braces is ignored and empty braces give no entry.
QStringList readTopics(const QString &text)
{
    QStringList topics;
    static const QRegularExpression braced(QStringLiteral(R"(\{([^}]*)\})"));
    for (auto it = braced.globalMatch(text); it.hasNext();) {
        QString topic = it.next().captured(1).trimmed();
        topic.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        if (!topic.isEmpty()) {
            topics.append(topic);
        }
    }
    return topics;
}

QStringList builtInTopicIds(const QStringList &entries)
{
    static const QSet<QString> builtIn = [] {
        QSet<QString> ids;
        for (const BuiltInTopicName &topic : builtInTopicNames()) {
            ids.insert(topic.id);
        }
        return ids;
    }();
    auto match = [](const QString &candidate) -> QString {
        const QString id = defaultTopicId(candidate);
        if (id.isEmpty()) {
            return {};
        }
        // The full id is tried before the one without its "s", so a built-in id that itself ends
        // in "s" is found as it stands.
        if (builtIn.contains(id)) {
            return id;
        }
        if (id.endsWith(QLatin1Char('s')) && builtIn.contains(id.chopped(1))) {
            return id.chopped(1);
        }
        return {};
    };
    QStringList topics;
    for (const QString &entry : entries) {
        QStringList candidates{entry};
        const qsizetype paren = entry.indexOf(QLatin1String(" ("));
        if (paren >= 0) {
            candidates.append(entry.left(paren));
        }
        const qsizetype dash = entry.indexOf(QLatin1String(" - "));
        if (dash >= 0) {
            candidates.append(entry.left(dash));
            candidates.append(entry.mid(dash + 3));
        }
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            candidates.append(entry.left(comma));
        }
        for (const QString &candidate : std::as_const(candidates)) {
            const QString id = match(candidate);
            if (!id.isEmpty()) {
                if (!topics.contains(id)) {
                    topics.append(id);
                }
                // Stops at the first candidate that matches, even if its topic is already listed,
                // so one entry never adds two topics.
                break;
            }
        }
    }
    return topics;
}

QString tuneShortCode(const QString &tuneName)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString code = tuneName.toLower().replace(others, QStringLiteral("_"));
    // "(Old) 100th" is "_old_100th" at this point and becomes "old_100th". A name without a single
    // letter a-z or digit ends up empty.
    while (code.startsWith(QLatin1Char('_'))) {
        code.remove(0, 1);
    }
    while (code.endsWith(QLatin1Char('_'))) {
        code.chop(1);
    }
    return code;
}

} // namespace OpenHymnalHymnal
