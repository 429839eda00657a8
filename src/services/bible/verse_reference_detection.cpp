/*
 * Finds Bible references in running text and reads a whole query as a verse, chapter or book. For
 * running text a pattern proposes candidates and BibleReferenceParser decides which are real; the
 * survivors become spans with a label, and detectVerseReferences reduces those to distinct verses.
 * A query skips the pattern and goes straight to the parser, then to a book-name lookup. The
 * overloads without a text service use the process-wide one.
 */
#include "services/bible/verse_reference_detection.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/errors.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Without the Unicode option `\b`, `\s`, `\d` and `[A-Z]` stay ASCII, which is what makes
// "JOHN" and accented words no book names here.
const QRegularExpression &detectedVerseCandidate()
{
    // In "1 John 4:8-10" the groups are "1 John", 4, 8 and 10. The optional "of" part takes "Song
    // of Solomon" as one name, and a range may use a hyphen, an en dash or an em dash with spaces
    // around it.
    static const QRegularExpression pattern(QStringLiteral(
        u"\\b((?:[1-3]\\s+)?[A-Z][a-z]+\\.?(?:\\sof\\s[A-Z][a-z]+)?)\\s+(\\d{1,3}):(\\d{1,3})(?:\\s*[-\u2013\u2014]\\s*(\\d{1,3}))?"));
    return pattern;
}

const QString kDetectedVerseTranslations[] = {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("asv"), QStringLiteral("bsb")};

// Uses the book's name from a loaded index, so an abbreviated mention gets the full name. Verses 1
// to 3 give "1:1-3", while equal start and end give just "1:1". With no name to be had, the
// matched text itself is the label.
QString detectedVerseLabel(const ParsedBibleReference &ref, const QString &matched, const BibleJsonService &texts)
{
    const std::optional<QString> name = detectedBookName(ref.bookId, texts);
    if (!name) {
        return matched.trimmed();
    }
    QString label = *name + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':') + QString::number(ref.verseStart);
    if (ref.verseEnd != ref.verseStart) {
        label += QLatin1Char('-') + QString::number(ref.verseEnd);
    }
    return label;
}

} // namespace

std::optional<QString> detectedBookName(const QString &bookId)
{
    return detectedBookName(bookId, BibleJsonService::instance());
}

// The translations are tried in the order of the list and the first loaded one that has the book
// names it, so the name can change as more indexes load.
std::optional<QString> detectedBookName(const QString &bookId, const BibleJsonService &texts)
{
    for (const QString &translationId : kDetectedVerseTranslations) {
        // Asked first: an index that is not loaded would cost an exception per reference.
        if (!texts.isBibleLoaded(translationId)) {
            continue;
        }
        for (const BibleBookMeta &book : texts.getBibleIndex(translationId).books) {
            if (book.id == bookId) {
                return book.name;
            }
        }
    }
    return std::nullopt;
}

QList<DetectedVerseSpan> detectVerseSpans(const QString &text)
{
    return detectVerseSpans(text, BibleJsonService::instance());
}

QList<DetectedVerseSpan> detectVerseSpans(const QString &text, const BibleJsonService &texts)
{
    QList<DetectedVerseSpan> spans;
    if (text.isEmpty()) {
        return spans;
    }
    const QList<BibleBookMeta> books = BibleReferenceParser::bookList(texts);
    QRegularExpressionMatchIterator matches = detectedVerseCandidate().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString matched = match.captured(0);
        // The pattern admits at most three digits per number, so the overflow that
        // parseQueryReference has to catch cannot arise here.
        const std::optional<ParsedBibleReference> ref = BibleReferenceParser::parse(matched, books);
        // "At 10:30" fits the pattern as well; candidates the parser does not accept are dropped
        // here.
        if (!ref) {
            continue;
        }
        // The offsets index the original text and the end is one past the last character, so end
        // minus start is the length of the match.
        spans.append(DetectedVerseSpan{match.capturedStart(0), match.capturedEnd(0),
            DetectedVerse{detectedVerseLabel(*ref, matched, texts), ref->bookId, ref->chapter, ref->verseStart, ref->verseEnd}});
    }
    return spans;
}

QList<DetectedVerse> detectVerseReferences(const QString &text)
{
    return detectVerseReferences(text, BibleJsonService::instance());
}

QList<DetectedVerse> detectVerseReferences(const QString &text, const BibleJsonService &texts)
{
    QList<DetectedVerse> verses;
    QSet<QString> seen;
    for (const DetectedVerseSpan &span : detectVerseSpans(text, texts)) {
        const DetectedVerse &verse = span.verse;
        // The key includes the range, so verse 1 alone ("genesis_1_1-1") and verses 1 to 3
        // ("genesis_1_1-3") both stay. Repeats of one range keep the first mention, in text order.
        const QString key = verse.bookId + QLatin1Char('_') + QString::number(verse.chapter) + QLatin1Char('_')
            + QString::number(verse.verseStart) + QLatin1Char('-') + QString::number(verse.verseEnd);
        if (!seen.contains(key)) {
            seen.insert(key);
            verses.append(verse);
        }
    }
    return verses;
}

std::optional<AssistantQueryRef> parseQueryReference(const QString &query)
{
    return parseQueryReference(query, BibleJsonService::instance());
}

std::optional<AssistantQueryRef> parseQueryReference(const QString &query, const BibleJsonService &texts)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QList<BibleBookMeta> books = BibleReferenceParser::bookList(texts);
    try {
        if (const std::optional<ParsedBibleReference> ref = BibleReferenceParser::parse(trimmed, books)) {
            // The parser's result does not tell the two scopes apart here; the colon does. "John
            // 3" is a chapter and "John 3:16" a verse.
            const AssistantRefScope scope = trimmed.contains(QLatin1Char(':')) ? AssistantRefScope::verse : AssistantRefScope::chapter;
            return AssistantQueryRef{ref->bookId, ref->chapter, scope, ref->verseStart, ref->verseEnd};
        }
    } catch (const FormatError &) {
        // A number beyond 64 bits names no verse: the query is read as words.
        return std::nullopt;
    }
    // Reached only when no chapter reference was parsed, and the entire query must name the book.
    if (const std::optional<QString> bookId = BibleReferenceParser::bookIdFromName(trimmed, books)) {
        // Chapter and verses are 0 for a whole book, so callers must look at the scope before
        // using them.
        return AssistantQueryRef{*bookId, 0, AssistantRefScope::book, 0, 0};
    }
    return std::nullopt;
}
