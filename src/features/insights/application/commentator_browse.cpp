/*
 * Answers which chapters of a book a commentator has and what the entries of one chapter are. Both
 * reads turn the book id into a canon name and then ask for the installed index; if there is one,
 * its answer is final even when empty, and the backend is not asked. Otherwise requireBackend
 * decides whether a table read may start, and the rows are checked and converted into the same
 * result types, marked as online. Nothing is cached here between calls.
 */
#include "features/insights/application/commentator_browse.h"

#include "services/connectivity/connectivity_service.h"
#include "services/storage/commentary_storage_service.h"
#include "utils/errors.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *kTable = "commentary_verse_index";

// Older names an installed index may still use for a canon name, tried in this order.
const QList<std::pair<QString, QString>> &olderBookNames()
{
    // Each pair is the older name, then the canon name. A list keeps the order of the three names
    // for "Song of Songs", which a hash would not.
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("Song of Solomon"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Songs"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Canticles"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Psalm"), QStringLiteral("Psalms")},
        {QStringLiteral("Wisdom"), QStringLiteral("Wisdom of Solomon")},
    };
    return names;
}

// A key that reads as a whole decimal number.
std::optional<int> wholeNumber(const QString &key)
{
    bool ok = false;
    // "12" gives 12, while "12a" or an empty key gives nothing, so callers can skip keys that are
    // not numbers.
    const int value = key.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString CommentatorEntry::reference() const
{
    return QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse);
}

CommentatorBrowse::CommentatorBrowse(LoadInstalled loadInstalled, CanonBooks canonBooks, BackendReader backend,
                                     ConnectivityService *connectivity)
    : m_loadInstalled(std::move(loadInstalled))
    , m_canonBooks(std::move(canonBooks))
    , m_backend(backend)
    , m_connectivity(connectivity)
{ }

CommentatorBrowse CommentatorBrowse::app()
{
    return CommentatorBrowse([](QString id) { return CommentaryStorageService::instance().loadInstalled(std::move(id)); },
                             [] { return BibleCanon::instance().books(); });
}

// The result points into `index`, so the caller must keep the index alive while using it; chapters
// and entries hold its shared pointer in their frames.
const CommentaryCompactIndex::Chapters *CommentatorBrowse::installedBook(const CommentaryCompactIndex &index,
                                                                         const QString &bookName)
{
    // An index keys its books by the normalised name ("Song of Songs"), which may differ
    // from the canon's own ("Song of Solomon").
    const QString normalized = CommentaryCompactIndex::normalizedBookName(bookName);
    for (const QString &name : {bookName, normalized}) {
        if (const auto it = index.entries.constFind(name); it != index.entries.cend()) {
            return &it.value();
        }
    }
    for (const auto &[older, canon] : olderBookNames()) {
        // Either form of the name may match the canon side. For "Psalms" in an index keyed by
        // "Psalm", the direct lookups miss, this pair matches, and the book is found under
        // "Psalm".
        if (canon != bookName && canon != normalized) {
            continue;
        }
        if (const auto it = index.entries.constFind(older); it != index.entries.cend()) {
            return &it.value();
        }
    }
    return nullptr;
}

Task<QString> CommentatorBrowse::bookName(QString bookId) const
{
    const QList<CanonBook> books = co_await m_canonBooks();
    const auto it = std::find_if(books.cbegin(), books.cend(), [&](const CanonBook &book) { return book.id == bookId; });
    // An id the canon lacks stands in for the name, so the lookup and the references still have
    // something to use.
    co_return it != books.cend() ? it->name : bookId;
}

void CommentatorBrowse::requireBackend() const
{
    // The process's service is touched only when none was passed in.
    const ConnectivityService &network = m_connectivity ? *m_connectivity : ConnectivityService::instance();
    if (!m_backend.isConfigured() || network.currentType() == NetworkType::offline) {
        throw CommentatorBrowseOffline();
    }
}

Task<CommentatorBrowse::Chapters> CommentatorBrowse::chapters(QString commentaryId, QString bookId) const
{
    const QString name = co_await bookName(bookId);
    const std::optional<CommentaryCompactIndexPtr> index = co_await m_loadInstalled(commentaryId);
    // Both levels are tested: the optional may be empty, or it may hold a null pointer. Either way
    // the read goes on to the backend.
    if (index && *index) {
        Chapters result;
        if (const auto *book = installedBook(**index, name)) {
            for (auto it = book->cbegin(); it != book->cend(); ++it) {
                if (const auto chapter = wholeNumber(it.key())) {
                    result.chapters.append(*chapter);
                }
            }
            // Text keys do not follow numeric order ("10" sorts before "2"), so the numbers are
            // sorted after conversion.
            std::sort(result.chapters.begin(), result.chapters.end());
        }
        co_return result;
    }
    requireBackend();
    // Rows are segments, so a book has many per chapter: read them in pages and keep the set.
    QSet<int> seen;
    // With 2300 rows the reads start at 0, 1000 and 2000, and the last brings 300. With exactly
    // 2000 rows a third, empty read is needed to see the end.
    for (int from = 0;; from += kPageRows) {
        PostgrestQuery query{QString::fromLatin1(kTable)};
        query.select(QStringLiteral("chapter"))
            .eq(QStringLiteral("commentary_id"), ss(commentaryId))
            .eq(QStringLiteral("book_id"), ss(bookId))
            .order(QStringLiteral("chapter"), false)
            .offset(from)
            .limit(kPageRows);
        // The limit is passed for each page, so a book of several pages may take longer in total
        // than one kReadLimit.
        const QList<Json> rows = co_await m_backend.select(std::move(query), kReadLimit);
        for (const Json &row : rows) {
            if (!row.is_object()) {
                throw FormatError(QStringLiteral("A commentary verse index row is not an object"));
            }
            const auto chapter = row.find("chapter");
            // A row without a numeric chapter is skipped, whereas a row that is not an object
            // fails the whole read.
            if (chapter != row.end() && chapter->is_number()) {
                seen.insert(int(std::trunc(chapter->get<double>())));
            }
        }
        // A page that is not full is the last one.
        if (rows.size() < kPageRows) {
            break;
        }
    }
    Chapters result{QList<int>(seen.cbegin(), seen.cend()), CommentatorBrowseSource::online};
    // A QSet has no order of its own, and the controller takes the first chapter as its initial
    // selection.
    std::sort(result.chapters.begin(), result.chapters.end());
    co_return result;
}

Task<CommentatorBrowse::Entries> CommentatorBrowse::entries(QString commentaryId, QString bookId,
                                                                   int chapter) const
{
    const QString name = co_await bookName(bookId);
    const std::optional<CommentaryCompactIndexPtr> index = co_await m_loadInstalled(commentaryId);
    if (index && *index) {
        Entries result;
        const auto *book = installedBook(**index, name);
        // Without a book this is a default iterator that belongs to no container, so the test
        // below must check `book` before comparing it.
        const auto verses = book ? book->constFind(QString::number(chapter)) : CommentaryCompactIndex::Chapters::const_iterator();
        if (book && verses != book->cend()) {
            for (auto it = verses->cbegin(); it != verses->cend(); ++it) {
                const auto verse = wholeNumber(it.key());
                if (!verse) {
                    continue;
                }
                for (const CommentaryCompactEntry &entry : it.value()) {
                    result.entries.append({bookId, name, chapter, *verse, entry.text, entry.work});
                }
            }
            // Stable, so that several entries on one verse keep the order in which the index lists
            // them.
            std::stable_sort(result.entries.begin(), result.entries.end(),
                             [](const CommentatorEntry &a, const CommentatorEntry &b) { return a.verse < b.verse; });
        }
        co_return result;
    }
    requireBackend();
    PostgrestQuery query{QString::fromLatin1(kTable)};
    query.select(QStringLiteral("verse, segment_index, work, text"))
        .eq(QStringLiteral("commentary_id"), ss(commentaryId))
        .eq(QStringLiteral("book_id"), ss(bookId))
        .eq(QStringLiteral("chapter"), chapter)
        .order(QStringLiteral("verse"))
        .order(QStringLiteral("segment_index"))
        .limit(kPageRows);
    const QList<Json> rows = co_await m_backend.select(std::move(query), kReadLimit);
    Entries result{{}, CommentatorBrowseSource::online};
    for (const Json &row : rows) {
        const auto wrongShape = [] { return FormatError(QStringLiteral("A commentary verse index row has the wrong shape")); };
        if (!row.is_object()) {
            throw wrongShape();
        }
        // A missing key reads as null here, so an absent verse or work is treated like an explicit
        // null.
        const Json verse = row.value("verse", Json());
        const Json work = row.value("work", Json());
        // A verse or work of the wrong type fails the whole chapter, while a row without usable
        // text is only left out.
        if ((!verse.is_null() && !verse.is_number()) || (!work.is_null() && !work.is_string())) {
            throw wrongShape();
        }
        const auto text = row.find("text");
        if (text == row.end() || !text->is_string()) {
            continue;
        }
        // A row without a verse number is listed under verse 1, and a fractional number is cut to
        // its whole part.
        result.entries.append({bookId, name, chapter, verse.is_null() ? 1 : int(std::trunc(verse.get<double>())),
                               qs(text->get<std::string>()),
                               work.is_null() ? std::nullopt : std::optional<QString>(qs(work.get<std::string>()))});
    }
    co_return result;
}
