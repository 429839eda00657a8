#include "services/bible/bible_reference_parser.h"

#include "constants/bible_books.h"
#include "services/bible/bible_json_service.h"
#include "utils/errors.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

const QHash<QString, QString> &aliases()
{
    static const QHash<QString, QString> table = [] {
        // Book id, then its aliases separated by blanks.
        static const std::pair<const char *, const char *> rows[] = {
            {"genesis", "gen ge gn"},
            {"exodus", "ex exo exod"},
            {"leviticus", "lev lv"},
            {"numbers", "num nm"},
            {"deuteronomy", "deut deu dt"},
            {"joshua", "josh jos"},
            {"judges", "judg jdg"},
            {"ruth", "rth"},
            {"1-samuel", "1sam 1sa 1sm"},
            {"2-samuel", "2sam 2sa 2sm"},
            {"1-kings", "1kgs 1ki"},
            {"2-kings", "2kgs 2ki"},
            {"1-chronicles", "1chr 1ch 1chron"},
            {"2-chronicles", "2chr 2ch 2chron"},
            {"ezra", "ezr"},
            {"nehemiah", "neh"},
            {"esther", "esth est"},
            {"psalms", "ps psa psalm pss psm"},
            {"proverbs", "prov prv pro proverb"},
            {"ecclesiastes", "eccl ecc qoh"},
            {"song-of-solomon", "song sos ss songofsongs canticles cant"},
            {"isaiah", "isa"},
            {"jeremiah", "jer"},
            {"lamentations", "lam"},
            {"ezekiel", "ezek eze ezk"},
            {"daniel", "dan dn"},
            {"hosea", "hos"},
            {"joel", "jl"},
            {"amos", "am amo"},
            {"obadiah", "obad oba obd"},
            {"jonah", "jon jnh"},
            {"micah", "mic"},
            {"nahum", "nah"},
            {"habakkuk", "hab"},
            {"zephaniah", "zeph zep"},
            {"haggai", "hag"},
            {"zechariah", "zech zec zch"},
            {"malachi", "mal"},
            {"matthew", "matt mat mt"},
            {"mark", "mk mar mrk"},
            {"luke", "lk luk"},
            {"john", "jn jhn joh"},
            {"acts", "ac act"},
            {"romans", "rom rm"},
            {"1-corinthians", "1cor 1co"},
            {"2-corinthians", "2cor 2co"},
            {"galatians", "gal"},
            {"ephesians", "eph ephes"},
            {"philippians", "phil php philip"},
            {"colossians", "col"},
            {"1-thessalonians", "1thess 1thes 1th"},
            {"2-thessalonians", "2thess 2thes 2th"},
            {"1-timothy", "1tim 1ti 1tm"},
            {"2-timothy", "2tim 2ti 2tm"},
            {"titus", "tit"},
            {"philemon", "philem phlm phm"},
            {"hebrews", "heb"},
            {"james", "jas jam"},
            {"1-peter", "1pet 1pe 1pt"},
            {"2-peter", "2pet 2pe 2pt"},
            {"1-john", "1jn 1jo"},
            {"2-john", "2jn 2jo"},
            {"3-john", "3jn 3jo"},
            {"jude", "jude"},
            {"revelation", "rev rv apoc"},
        };
        QHash<QString, QString> map;
        for (const auto &[bookId, names] : rows) {
            for (const QString &alias : QString::fromLatin1(names).split(QLatin1Char(' '))) {
                map.insert(alias, QString::fromLatin1(bookId));
            }
        }
        return map;
    }();
    return table;
}

// No reference is longer; the lazy book group of the pattern makes much longer input slow.
constexpr qsizetype kMaxReferenceLength = 200;

// The blanks that separate the parts of a reference: ASCII white space and every Unicode
// blank (no-break and thin spaces come with pasted text). Digits stay ASCII; the Unicode
// option of QRegularExpression would widen `\d` as well, so the blanks are spelled out.
bool isBlank(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'\t' && c <= u'\r') || c == u' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Trimming takes off Unicode white space (NEL included) and a byte-order mark.
bool isTrimmed(QChar ch)
{
    return ch.isSpace() || isBlank(ch);
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start))) {
        ++start;
    }
    while (end > start && isTrimmed(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

// Groups: 1 book, 2 first number, 3 a number after a dash, 4 a verse after ":", 5 a last
// verse after a dash. "_" stands for one blank of isBlank.
const QRegularExpression &referencePattern()
{
    static const QRegularExpression pattern = [] {
        QString text = QStringLiteral(u"^(.+?)_+(\\d+)(?:_*[-\u2013\u2014]_*(\\d+))?(?::_*(\\d+)(?:_*[-\u2013\u2014]_*(\\d+))?)?$");
        text.replace(QLatin1Char('_'), QStringLiteral(u"[\\t\\n\\v\\f\\r \u00A0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF]"));
        return QRegularExpression(text);
    }();
    return pattern;
}

std::optional<int> number(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // More digits than an int holds name no verse of any book.
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString BibleReferenceParser::normalizeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    const auto keep = [&out](QChar ch) {
        const char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            out.append(ch);
        }
    };
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            keep(c >= u'A' && c <= u'Z' ? QChar(char16_t(c + (u'a' - u'A'))) : ch);
            continue;
        }
        // A few other letters lower-case to ASCII (the Kelvin sign to "k").
        for (const QChar lowered : QString(ch).toLower()) {
            keep(lowered);
        }
    }
    return out;
}

bool BibleReferenceParser::isSingleChapterBook(const QString &bookId)
{
    static const QSet<QString> books = {
        QStringLiteral("obadiah"), QStringLiteral("philemon"), QStringLiteral("2-john"), QStringLiteral("3-john"), QStringLiteral("jude")};
    return books.contains(bookId);
}

QList<BibleBookMeta> BibleReferenceParser::bookList()
{
    return bookList(BibleJsonService::instance());
}

QList<BibleBookMeta> BibleReferenceParser::bookList(const BibleJsonService &texts)
{
    static const QString preferred[] = {QStringLiteral("kjv"), QStringLiteral("web"), QStringLiteral("asv"), QStringLiteral("bsb")};
    for (const QString &translationId : preferred) {
        // Asked first, so that a translation that is not loaded costs no exception.
        if (texts.isBibleLoaded(translationId)) {
            return texts.getBibleIndex(translationId).books;
        }
    }
    return kCanonicalBooks();
}

namespace {

struct NormalizedBook
{
    QString id;
    QString name; // the display name, normalised
    QString bareId; // the id without "-"
};

// The normalised names of a book list, made once per list rather than on every look-up.
// The cache keeps a copy of the list it was made from: while it does, a list with the
// same data is that list, unchanged (changing a shared list detaches it).
const QList<NormalizedBook> &normalizedBooks(const QList<BibleBookMeta> &books)
{
    struct Cache
    {
        QList<BibleBookMeta> source;
        QList<NormalizedBook> books;
        bool filled = false;
    };
    thread_local Cache cache;
    if (!cache.filled || cache.source.constData() != books.constData() || cache.source.size() != books.size()) {
        cache.source = books;
        cache.books.clear();
        cache.books.reserve(books.size());
        for (const BibleBookMeta &book : books) {
            QString bareId = book.id;
            bareId.remove(QLatin1Char('-'));
            cache.books.append({book.id, BibleReferenceParser::normalizeName(book.name), bareId});
        }
        cache.filled = true;
    }
    return cache.books;
}

// `longer` is `shorter` followed by "s".
bool isPluralOf(const QString &longer, const QString &shorter)
{
    return longer.size() == shorter.size() + 1 && longer.endsWith(QLatin1Char('s')) && longer.startsWith(shorter);
}

} // namespace

std::optional<QString> BibleReferenceParser::bookIdFromName(const QString &name)
{
    return bookIdFromName(name, bookList());
}

std::optional<QString> BibleReferenceParser::bookIdFromName(const QString &name, const QList<BibleBookMeta> &books)
{
    const QString input = normalizeName(name);
    if (input.isEmpty()) {
        return std::nullopt;
    }
    if (const auto alias = aliases().constFind(input); alias != aliases().constEnd()) {
        return *alias;
    }
    const QList<NormalizedBook> &normalized = normalizedBooks(books);
    for (const NormalizedBook &book : normalized) {
        if (book.name == input || book.bareId == input) {
            return book.id;
        }
    }
    for (const NormalizedBook &book : normalized) {
        if (isPluralOf(book.name, input) || isPluralOf(input, book.name)) {
            return book.id;
        }
    }
    if (input.size() < 3) {
        return std::nullopt;
    }
    // An index may list one book under two names; what counts is how many books match.
    std::optional<QString> match;
    for (const NormalizedBook &book : normalized) {
        if (!book.name.startsWith(input)) {
            continue;
        }
        if (match && *match != book.id) {
            return std::nullopt;
        }
        match = book.id;
    }
    return match;
}

std::optional<ParsedBibleReference> BibleReferenceParser::parse(const QString &text)
{
    return parse(text, bookList());
}

std::optional<ParsedBibleReference> BibleReferenceParser::parse(const QString &text, const QList<BibleBookMeta> &books)
{
    const QString trimmed = trimBlanks(text);
    if (trimmed.size() > kMaxReferenceLength) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = referencePattern().match(trimmed);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto bookId = bookIdFromName(match.captured(1), books);
    if (!bookId) {
        return std::nullopt;
    }
    const bool hasDash = match.hasCaptured(3);
    const bool hasVerse = match.hasCaptured(4);
    const auto first = number(match.captured(2));
    if (!first) {
        return std::nullopt;
    }

    if (isSingleChapterBook(*bookId) && !hasVerse) {
        const auto last = hasDash ? number(match.captured(3)) : first;
        if (!last) {
            return std::nullopt;
        }
        return ParsedBibleReference{*bookId, 1, *first, *last};
    }
    if (hasDash) {
        // Chapter ranges ("Genesis 1-3") are not references this system can point at.
        return std::nullopt;
    }
    const auto verseStart = hasVerse ? number(match.captured(4)) : std::optional<int>(1);
    if (!verseStart) {
        return std::nullopt;
    }
    const auto verseEnd = match.hasCaptured(5) ? number(match.captured(5)) : verseStart;
    if (!verseEnd) {
        return std::nullopt;
    }
    return ParsedBibleReference{*bookId, *first, *verseStart, *verseEnd};
}
