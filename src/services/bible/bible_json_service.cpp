/*
 * Loads Bible indexes and books from built-in assets, downloaded packs, licensed files or the
 * online source, and answers chapter, verse and passage queries from them. A passage query runs
 * through getVerse or getVerseRange to getChapterScripture, then getChapterVerses and, for text
 * held as books, loadBook. Index queries are synchronous and need loadBibleData to have completed
 * for the translation, while the asynchronous text queries load what they lack. Coroutines that
 * write to the caches after a wait first copy m_alive and check it, since the service may be
 * destroyed meanwhile.
 */
#include "services/bible/bible_json_service.h"

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_ids.h"
#include "services/bible/chapter_mark_wire.h"
#include "services/bible/online_bible_chapters.h"
#include "services/bible/remote_bible_service.h"
#include "services/licensed_bible/licensed_book_marks.h"
#include "utils/app_paths.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json_decode.h"

#include <QFileInfo>

namespace {

const QString kKjv = QStringLiteral("kjv");

QString bookKey(const QString &translationId, const QString &bookId)
{
    return translationId + QLatin1Char(':') + bookId;
}

// Has to run before the ids go into a path or a request: a book id such as "../x" ends here in an
// ArgumentError.
void requireServableIds(const QString &translationId, const QString &bookId)
{
    if (!BibleIds::isServableTranslationId(translationId)) {
        throw ArgumentError(QStringLiteral("Invalid translation id: ") + translationId);
    }
    if (!BibleIds::isValidBookId(bookId)) {
        throw ArgumentError(QStringLiteral("Invalid book id: ") + bookId);
    }
}

int parsePassagePart(const QString &part)
{
    const auto value = ChapterMarkWire::parseIntegerKey(ss(part));
    if (!value) {
        throw FormatError(QStringLiteral("Invalid integer: \"%1\"").arg(part));
    }
    return *value;
}

// Matches the chapter's number and not its place in the list, so a book may have gaps. The result
// points into `book` and is valid only as long as that book lives; null means the chapter is
// absent.
const QList<BibleVerseData> *chapterIn(const BibleBookData &book, int chapter)
{
    for (const BibleChapterData &data : book.chapters) {
        if (data.number == chapter) {
            return &data.verses;
        }
    }
    return nullptr;
}

// A service dropped while one of its reads waited (a worker parsing a book, a pack
// download) takes the read with it: the read fails instead of writing into what is gone.
void requireAlive(const std::shared_ptr<bool> &alive)
{
    // The caller's copy of the shared pointer keeps the flag readable after the service is gone,
    // when m_alive itself no longer exists.
    if (!*alive) {
        throw StateError(QStringLiteral("Bible text service closed"));
    }
}

} // namespace

BibleJsonService &BibleJsonService::instance()
{
    static BibleJsonService service;
    return service;
}

BibleJsonService::BibleJsonService()
    : BibleJsonService(Deps{})
{ }

BibleJsonService::BibleJsonService(Deps deps)
    : m_deps(std::move(deps))
{
    // Missing dependencies are filled in here so that later code can use them unchecked. The pack
    // service is the exception: packs() looks it up on each use, so it is not asked for until a
    // pack is read.
    if (!m_deps.assets) {
        m_deps.assets = &AssetSource::instance();
    }
    if (!m_deps.online) {
        m_ownOnline = std::make_unique<OnlineBibleChapters>(OnlineBibleChapters::Deps{nullptr, m_deps.marks});
        m_deps.online = m_ownOnline.get();
    }
    if (!m_deps.readLicensedBook) {
        m_deps.readLicensedBook
            = [](QString translationId, QString bookId) { return readLicensedBookFromDevice(std::move(translationId), std::move(bookId)); };
    }
    if (!m_deps.marks.headings) {
        m_deps.marks.headings = BibleMarkServices::shared().headings;
    }
}

// Tells the reads that are still waiting that the service is gone. They hold copies of this flag
// and throw at their next check instead of touching members.
BibleJsonService::~BibleJsonService()
{
    *m_alive = false;
}

RemoteBibleService &BibleJsonService::packs() const
{
    return m_deps.packs ? *m_deps.packs : RemoteBibleService::instance();
}

// ---- Indexes ----

void BibleJsonService::storeIndex(const QString &translationId, IndexPtr index)
{
    // m_indexOrder names each id once, in the order of first storing, and loadedIndexes relies on
    // that. Storing an id again, as two overlapping loads can do, replaces the index but keeps its
    // place.
    if (!m_indexes.contains(translationId)) {
        m_indexOrder.append(translationId);
    }
    m_indexes.insert(translationId, std::move(index));
}

Task<QString> BibleJsonService::readIndexText(QString translationId, bool downloadable)
{
    if (downloadable) {
        auto fetch = packs().fetchIndexJson(translationId);
        co_return co_await fetch;
    }
    auto load = AssetPacks::loadString(QStringLiteral("assets/bible/translations/%1/index.json").arg(translationId), m_deps.assets);
    co_return co_await load;
}

// Makes the index of a translation available by one of three routes. An id outside the table
// shares the KJV index; an online or licensed entry uses the KJV index too, cut down to its
// testament when it has one; the others read an index of their own. Overlapping calls for one id
// are not joined: both do the work and the later one stores last.
Task<> BibleJsonService::loadBibleData(QString translationId)
{
    const QString id = translationId.toLower();
    if (m_indexes.contains(id)) {
        co_return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const BibleTranslation *entry = translationById(id);
    // Excluding KJV keeps the recursion finite: if the table had no entry for it, the call would
    // go on to read its index file and not call itself again.
    if (!entry && id != kKjv) {
        if (!BibleIds::isTranslationIdShape(id)) {
            throw ArgumentError(QStringLiteral("Invalid translation id: ") + translationId);
        }
        auto kjv = loadBibleData(kKjv);
        co_await kjv;
        requireAlive(alive);
        if (const IndexPtr index = m_indexes.value(kKjv)) {
            // Both ids hold the same index object; nothing is copied.
            storeIndex(id, index);
        }
        co_return;
    }
    if (entry && (entry->onlineBibleId || entry->licensed)) {
        auto kjv = loadBibleData(kKjv);
        co_await kjv;
        requireAlive(alive);
        IndexPtr index = m_indexes.value(kKjv);
        if (!index) {
            co_return;
        }
        if (entry->testament) {
            // The cut-down index is a new object, because the one stored under the KJV id is
            // shared and must stay complete.
            index = std::make_shared<const BibleIndex>(index->forTestament(id));
        }
        storeIndex(id, std::move(index));
        co_return;
    }
    auto read = readIndexText(id, entry && entry->downloadable);
    const QString text = co_await read;
    auto decode = decodeJsonMap(text);
    const Json json = co_await decode;
    // One check covers both waits, since no member is used between them.
    requireAlive(alive);
    storeIndex(id, std::make_shared<const BibleIndex>(BibleIndex::fromJson(json)));
}

bool BibleJsonService::isBibleLoaded(const QString &translationId) const
{
    return m_indexes.contains(translationId.toLower());
}

// The shared pointer keeps the index alive even if the stored entry is replaced, so code that
// holds an index across a wait should take this and not the reference from getBibleIndex.
BibleJsonService::IndexPtr BibleJsonService::bibleIndexPointer(const QString &translationId) const
{
    const IndexPtr index = m_indexes.value(translationId.toLower());
    if (!index) {
        throw StateError(QStringLiteral("Bible index not loaded for ") + translationId);
    }
    return index;
}

const BibleIndex &BibleJsonService::getBibleIndex(const QString &translationId) const
{
    // The reference is borrowed: the temporary pointer ends with this statement, and the entry in
    // m_indexes keeps the object alive.
    return *bibleIndexPointer(translationId);
}

QList<BibleJsonService::IndexPtr> BibleJsonService::loadedIndexes() const
{
    QList<IndexPtr> result;
    result.reserve(m_indexOrder.size());
    for (const QString &id : m_indexOrder) {
        result.append(m_indexes.value(id));
    }
    return result;
}

std::optional<BibleBookMeta> BibleJsonService::getBookMeta(const QString &bookId, const QString &translationId) const
{
    // An index that is not loaded throws StateError here; nullopt means that the index is loaded
    // and lacks the book.
    for (const BibleBookMeta &book : getBibleIndex(translationId).books) {
        if (book.id == bookId) {
            return book;
        }
    }
    return std::nullopt;
}

bool BibleJsonService::translationHasBook(const QString &bookId, const QString &translationId) const
{
    return getBookMeta(bookId, translationId).has_value();
}

// ---- Books ----

Task<BibleJsonService::BookPtr> BibleJsonService::loadBook(QString translationId, QString bookId)
{
    // Gives the stored book, joins a load already running for the same key, or starts one. The key
    // uses the translation id as given, so callers lower-case it first; "KJV" and "kjv" would
    // otherwise be loaded as two books.
    const QString key = bookKey(translationId, bookId);
    if (const BookPtr loaded = m_books.value(key)) {
        co_return loaded;
    }
    if (const auto inFlight = m_bookLoads.constFind(key); inFlight != m_bookLoads.constEnd()) {
        // Copied out of the table because the entry may be removed during the wait, which would
        // leave the iterator invalid.
        const SharedFuture<BookPtr> joined = *inFlight;
        co_return co_await joined;
    }
    const std::shared_ptr<bool> alive = m_alive;
    const SharedFuture<BookPtr> load = share(readAndParseBook(translationId, bookId, key));
    // A load that is already finished has nothing to wait for, so only a pending one is recorded
    // for others to join.
    if (!load.isReady()) {
        m_bookLoads.insert(key, load);
    }
    try {
        BookPtr book = co_await load;
        requireAlive(alive);
        m_bookLoads.remove(key);
        co_return book;
    } catch (...) {
        // A failed load is removed so that the next call tries again and does not join the old
        // failure. With the service gone the table must not be touched, but the error still
        // reaches the caller.
        if (*alive) {
            m_bookLoads.remove(key);
        }
        throw;
    }
}

Task<BibleJsonService::BookPtr> BibleJsonService::readAndParseBook(QString translationId, QString bookId, QString key)
{
    // Comes first because every branch below passes the ids on to a reader or puts them into a
    // path.
    requireServableIds(translationId, bookId);
    const std::shared_ptr<bool> alive = m_alive;
    const BibleTranslation *entry = translationById(translationId);
    if (entry && entry->licensed) {
        auto read = m_deps.readLicensedBook(translationId, bookId);
        const QString text = co_await read;
        // The worker captures its own copy of the text and nothing of the service, so it can
        // finish even after the service is gone.
        std::function<std::shared_ptr<const LicensedBook>()> work
            = [text]() { return std::make_shared<const LicensedBook>(parseLicensedBook(parseJsonObject(text))); };
        auto parse = runInBackground(std::move(work));
        const std::shared_ptr<const LicensedBook> parsed = co_await parse;
        requireAlive(alive);
        // The marks are recorded before the book enters m_books, so whoever finds the book there
        // can also find its headings.
        recordLicensedBookMarks(bookId, parsed->marks, translationId, m_deps.marks);
        // The book shares the parsed value's lifetime; no copy of its chapters is made.
        BookPtr book(parsed, &parsed->book);
        m_books.insert(key, book);
        co_return book;
    }
    std::function<BookPtr()> work;
    if (entry && entry->downloadable) {
        auto read = packs().fetchBookJson(translationId, bookId);
        const QString text = co_await read;
        work = [text]() { return std::make_shared<const BibleBookData>(BibleBookData::fromJson(parseJsonObject(text))); };
    } else {
        // A built-in book is read and parsed on the worker, as the UTF-8 it is stored in:
        // the UI loop neither waits for the file nor converts the text.
        const AssetSource *assets = m_deps.assets;
        const QString path = QStringLiteral("assets/bible/translations/%1/books/%2.json").arg(translationId, bookId);
        // The asset source is captured as a plain pointer and must therefore outlive the worker's
        // task.
        work = [assets, path]() {
            return std::make_shared<const BibleBookData>(BibleBookData::fromJson(parseJsonObject(AssetPacks::readBytes(path, assets))));
        };
    }
    auto parse = runInBackground(std::move(work));
    BookPtr book = co_await parse;
    requireAlive(alive);
    m_books.insert(key, book);
    co_return book;
}

// ---- Chapters and verses ----

Task<QList<BibleVerseData>> BibleJsonService::getChapterVerses(QString bookId, int chapter, QString translationId)
{
    const QString id = translationId.toLower();
    const BibleTranslation *entry = translationById(id);
    // Online text is served by its own source and does not go through m_books.
    if (entry && entry->onlineBibleId) {
        auto online = m_deps.online->verses(*entry, bookId, chapter);
        co_return co_await online;
    }
    auto load = loadBook(id, bookId);
    const BookPtr book = co_await load;
    const QList<BibleVerseData> *verses = chapterIn(*book, chapter);
    // A chapter the book does not have gives an empty list, not an error.
    co_return verses ? *verses : QList<BibleVerseData>();
}

std::optional<QList<BibleVerseData>> BibleJsonService::getChapterVersesSync(
    const QString &bookId, int chapter, const QString &translationId) const
{
    const QString id = translationId.toLower();
    // Books of online translations are never loaded, so a loaded book answers first.
    if (const auto book = m_books.constFind(bookKey(id, bookId)); book != m_books.constEnd()) {
        const QList<BibleVerseData> *verses = chapterIn(**book, chapter);
        // An empty list says that the book is loaded but lacks the chapter; nullopt at the end
        // says that the text is not in memory.
        return verses ? *verses : QList<BibleVerseData>();
    }
    const BibleTranslation *entry = translationById(id);
    if (entry && entry->onlineBibleId) {
        return m_deps.online->cached(entry->id, bookId, chapter);
    }
    return std::nullopt;
}

Task<QList<int>> BibleJsonService::getChapterVerseCounts(QString bookId, QString translationId)
{
    QString id = translationId.toLower();
    const BibleTranslation *entry = translationById(id);
    if (entry && entry->onlineBibleId) {
        // Online translations have no book to count, so the KJV book stands in and the counts
        // follow its verse division.
        id = kKjv;
    }
    auto load = loadBook(id, bookId);
    const BookPtr book = co_await load;
    QList<int> counts;
    counts.reserve(book->chapters.size());
    for (const BibleChapterData &data : book->chapters) {
        // Counts the verses listed, which is not the highest verse number when some are left out.
        // The results follow the order of the book's chapter list.
        counts.append(int(data.verses.size()));
    }
    co_return counts;
}

Task<VerseTexts> BibleJsonService::getChapterScripture(QString bookId, int chapter, QString translationId)
{
    const QString id = translationId.toLower();
    const BibleTranslation *entry = translationById(id);
    // A loaded book never changes, so its chapters' heading-free texts are made once;
    // online chapters may be fetched again and are split each time.
    const bool bookBacked = !(entry && entry->onlineBibleId);
    // For example "kjv:john:3".
    const QString key = bookKey(id, bookId) + QLatin1Char(':') + QString::number(chapter);
    if (bookBacked) {
        if (const auto cached = m_scripture.constFind(key); cached != m_scripture.constEnd()) {
            co_return VerseTexts(*cached);
        }
    }
    const std::shared_ptr<bool> alive = m_alive;
    auto load = getChapterVerses(bookId, chapter, translationId);
    const QList<BibleVerseData> verses = co_await load;
    // The heading service is reached through m_deps and the result goes into m_scripture, and both
    // are gone once the service is destroyed.
    requireAlive(alive);
    VerseTexts texts = m_deps.marks.headings->withoutHeadings(bookId, chapter, id, verses);
    if (bookBacked) {
        m_scripture.insert(key, texts);
    }
    co_return texts;
}

Task<QString> BibleJsonService::getVerse(QString bookId, int chapter, int verse, QString translationId)
{
    auto load = getChapterScripture(bookId, chapter, translationId);
    const VerseTexts texts = co_await load;
    for (const auto &[number, text] : texts) {
        if (number == verse) {
            co_return QString(text);
        }
    }
    // A verse or chapter that is not there gives an empty string, so callers cannot tell it from a
    // blank verse.
    co_return QString();
}

Task<QString> BibleJsonService::getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId)
{
    auto load = getChapterScripture(bookId, chapter, translationId);
    const VerseTexts texts = co_await load;
    QStringList pieces;
    for (const auto &[number, text] : texts) {
        // Both ends are included, and a blank verse is dropped together with its number: 3 to 5
        // with a blank 4 gives "3 <text> 5 <text>". A first verse past the last matches nothing
        // and gives an empty string.
        if (number >= firstVerse && number <= lastVerse && !text.trimmed().isEmpty()) {
            pieces.append(QString::number(number) + QLatin1Char(' ') + text);
        }
    }
    co_return pieces.join(QLatin1Char(' '));
}

Task<QString> BibleJsonService::getPassageById(QString passageId, QString translationId)
{
    // "john_3_16" splits into "john", "3" and "16" and reads one verse; "john_3_16-18" reads 16 to
    // 18. Splitting at the underscore first leaves the hyphen in a book id such as "1-samuel"
    // alone. Parts after the third are ignored.
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        throw ArgumentError(QStringLiteral("Invalid passage ID: ") + passageId);
    }
    const QString bookId = parts.at(0);
    const int chapter = parsePassagePart(parts.at(1));
    const QString &verses = parts.at(2);
    if (verses.contains(QLatin1Char('-'))) {
        const QStringList range = verses.split(QLatin1Char('-'));
        const int first = parsePassagePart(range.at(0));
        const int last = parsePassagePart(range.at(1));
        auto read = getVerseRange(bookId, chapter, first, last, translationId);
        co_return co_await read;
    }
    auto read = getVerse(bookId, chapter, parsePassagePart(verses), translationId);
    co_return co_await read;
}

Task<QString> readLicensedBookFromDevice(QString translationId, QString bookId)
{
    // Checked here as well because this function can be called directly, and the ids go straight
    // into the path below.
    requireServableIds(translationId, bookId);
    const QString path = AppPaths::applicationSupport() + QStringLiteral("/licensed_bibles/%1/books/%2.json").arg(translationId, bookId);
    QByteArray bytes;
    // A missing file and one that cannot be read end in the same error, so no empty text is passed
    // on to the parser for either.
    if (!QFileInfo(path).isFile() || !FileWrites::readAll(path, &bytes)) {
        throw StateError(QStringLiteral("Licensed book not on this device: %1/%2").arg(translationId, bookId));
    }
    co_return QString::fromUtf8(bytes);
}
