/*
 * Reads the reader's place from a route's query, settles which chapter to open, and builds the
 * text keys that identify a place. Parsing drops values it cannot accept and leaves those fields
 * at their defaults, so resolveReaderChapter can fall back to the previous or stored chapter.
 * Range limits come separately, through the clamp functions, because they need the chapter count
 * and the loaded verses.
 */
#include "features/bible/domain/reader_route_query.h"

#include "constants/bible_translations.h"
#include "shared/navigation/route_match.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

std::optional<int> positiveNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Text that is no number, overflows int or is below 1 gives none, so the caller's default
    // applies.
    if (!ok || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> readerVerseNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    // Unlike a chapter, a verse of 0 or less is raised to 1 instead of being dropped.
    return std::max(value, 1);
}

} // namespace

bool isReaderTranslationParameter(const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^[a-z0-9][a-z0-9-]{0,31}$"));
    // An id in the translation table passes whatever its form; any other needs 1 to 32 characters
    // of the pattern.
    return translationById(value) != nullptr || form.match(value).hasMatch();
}

bool isReaderBookParameter(const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^[a-z0-9][a-z0-9-]{0,47}$"));
    return form.match(value).hasMatch();
}

ReaderRouteQuery ReaderRouteQuery::fromPairs(const QList<QPair<QString, QString>> &pairs)
{
    ReaderRouteQuery query;
    QList<QString> seen;
    for (const auto &[key, value] : pairs) {
        if (seen.contains(key)) {
            continue;
        }
        // The key is marked before its value is checked, so the first occurrence counts even when
        // rejected: "book=JOHN&book=john" gives no book.
        seen.append(key);
        if (key == QLatin1String("translation")) {
            if (isReaderTranslationParameter(value)) {
                query.translation = value.toLower();
            }
        } else if (key == QLatin1String("book")) {
            if (isReaderBookParameter(value)) {
                query.book = value;
            }
        } else if (key == QLatin1String("chapter")) {
            query.chapter = positiveNumber(value);
        } else if (key == QLatin1String("verse")) {
            query.verse = readerVerseNumber(value);
        } else if (key == QLatin1String("drawer")) {
            query.drawerOpen = value == QLatin1String("open");
        } else if (key == QLatin1String("tab")) {
            query.tab = value;
        } else if (key == QLatin1String("flash")) {
            query.flash = value;
        }
    }
    return query;
}

ReaderRouteQuery ReaderRouteQuery::fromLocation(const QString &location)
{
    return fromPairs(routeQueryOf(location));
}

ReaderChapterRef resolveReaderChapter(const ReaderRouteQuery &query, const std::optional<ReaderChapterRef> &previous,
    const std::optional<QString> &storedBookId, std::optional<int> storedChapter)
{
    // A book in the query brings its own chapter or 1, never the previous one. A chapter without a
    // book is ignored: with John 3 open, "chapter=5" stays at John 3.
    if (query.book) {
        return {*query.book, query.chapter.value_or(1)};
    }
    if (previous) {
        return *previous;
    }
    // Book and chapter fall back independently of each other.
    return {storedBookId.value_or(QStringLiteral("genesis")), storedChapter.value_or(1)};
}

int clampReaderChapter(int chapter, int chapterCount)
{
    // An unknown count of 0 still leaves valid limits and gives chapter 1.
    return std::clamp(chapter, 1, std::max(1, chapterCount));
}

int clampReaderVerse(int verse, const QList<BibleVerseData> &verses)
{
    // Without verses there is no range, and the iterators below would point at nothing; the verse
    // is returned unchanged.
    if (verses.isEmpty()) {
        return verse;
    }
    // Searches for the lowest and highest number, so the list need not be sorted.
    const auto [first, last] = std::minmax_element(
        verses.begin(), verses.end(), [](const BibleVerseData &a, const BibleVerseData &b) { return a.number < b.number; });
    return std::clamp(verse, first->number, last->number);
}

QString readerLocationKey(const QString &bookId, int chapter, std::optional<int> verse)
{
    // The second bar stays without a verse: "john|3|" against "john|3|16".
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + (verse ? QString::number(*verse) : QString());
}

QString readerDrawerKey(const QString &locationKey, const std::optional<QString> &tab)
{
    // A missing tab and an empty one give the same key.
    return locationKey + QLatin1Char('|') + tab.value_or(QString());
}

QString readerProgressKey(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse)
{
    // A missing verse is written as 0, which parsed verses cannot be, since they start at 1.
    return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':')
        + QString::number(verse.value_or(0));
}

std::optional<QString> readerJumpKey(const QString &bookId, int chapter, std::optional<int> verse)
{
    // No verse means no place to jump to, so there is no key, whereas readerLocationKey still
    // gives one.
    if (!verse) {
        return std::nullopt;
    }
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(*verse);
}
