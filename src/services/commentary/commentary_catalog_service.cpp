/*
 * Reads the commentary catalogue from the backend, installs chosen commentaries on the device, and
 * looks up passages for a single verse online. An install stores the data file, then the picture,
 * and registers the result with the commentary storage last. A verse lookup runs under a guard
 * that turns errors and timeouts into a failed result, and joins index rows with catalogue entries
 * for author and category. The catalogue is kept in memory between lookups and fetched again, at a
 * limited rate, when a row names an unknown commentary.
 */
#include "services/commentary/commentary_catalog_service.h"

#include "services/backend/backend_config.h"
#include "services/backend/postgrest_query.h"
#include "services/connectivity/connectivity_service.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/hosted_json.h"
#include "services/downloads/installed_content.h"
#include "services/storage/commentary_storage_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds kCatalogReadLimit{30};

} // namespace

CatalogEntry CatalogEntry::fromJson(const Json &row)
{
    JsonRead::requireObject(row, "commentary_catalog row");
    CatalogEntry entry;
    entry.id = JsonRead::requiredString(row, "id");
    entry.author = JsonRead::requiredString(row, "author");
    entry.category = JsonRead::requiredString(row, "category");
    entry.period = JsonRead::optionalString(row, "period");
    entry.source = JsonRead::optionalString(row, "source");
    entry.sourceUrl = JsonRead::optionalString(row, "source_url");
    entry.description = JsonRead::optionalString(row, "description");
    entry.portraitUrl = JsonRead::optionalString(row, "portrait_url");
    entry.dataUrl = JsonRead::requiredString(row, "data_url");
    entry.fileSizeBytes = JsonRead::optionalInt(row, "file_size_bytes");
    entry.version = int(JsonRead::intOr(row, "version", 1));
    return entry;
}

const OnlineVerseCommentary &OnlineVerseCommentary::empty()
{
    static const OnlineVerseCommentary none;
    return none;
}

// Holds no entries, just like empty(), but has the failure flag set, so a caller can tell a lookup
// that broke from a verse without commentary.
const OnlineVerseCommentary &OnlineVerseCommentary::emptyFailed()
{
    static const OnlineVerseCommentary failure{{}, true};
    return failure;
}

// Runs the action under the kLimit deadline and reports both a timeout and a std::exception as
// emptyFailed(). The action is started inside the try block, so an exception thrown while its task
// is being created is caught as well.
Task<OnlineVerseCommentary> OnlineVerseCommentary::guard(
    Scheduler &scheduler, std::function<Task<QList<CommentaryEntry>>()> action)
{
    try {
        auto limited = withTimeout(scheduler, kLimit, action());
        const std::optional<QList<CommentaryEntry>> entries = co_await limited;
        if (!entries) {
            co_return emptyFailed();
        }
        co_return OnlineVerseCommentary{*entries, false};
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryCatalog] verse lookup failed: %1").arg(errorMessage(error)));
        co_return emptyFailed();
    }
}

CommentaryCatalogService &CommentaryCatalogService::instance()
{
    static CommentaryCatalogService service;
    return service;
}

CommentaryCatalogService::CommentaryCatalogService()
    : CommentaryCatalogService(CommentaryCatalogDeps{})
{ }

CommentaryCatalogService::CommentaryCatalogService(CommentaryCatalogDeps deps)
    : m_deps(deps)
{ }

// Looked up at each use, so the shared storage is not touched when the service is constructed; a
// storage given in the dependencies takes precedence.
CommentaryStorageService &CommentaryCatalogService::storage() const
{
    return m_deps.storage ? *m_deps.storage : CommentaryStorageService::instance();
}

const Clock &CommentaryCatalogService::clock() const
{
    return m_deps.clock ? *m_deps.clock : Clock::system();
}

Task<QList<CatalogEntry>> CommentaryCatalogService::fetchCatalog()
{
    PostgrestQuery query(QStringLiteral("commentary_catalog"));
    query.select(QStringLiteral("*")).order(QStringLiteral("author"), false, true);
    auto fetching = fetchCatalogEntries<CatalogEntry>(m_deps.backend, std::move(query), kCatalogReadLimit);
    co_return co_await fetching;
}

// Registration comes last: an exception while creating the folder or storing the files leaves
// before storage().install(), so no manifest entry is made for that attempt. Files already written
// by then are not removed here.
Task<> CommentaryCatalogService::downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress)
{
    // Both become folder names: text from the backend must not lead the files elsewhere.
    for (const QString &name : {entry.id, entry.category}) {
        if (!CommentaryCatalogDetail::isPlainFolderName(name)) {
            throw ArgumentError(QStringLiteral("Invalid commentary folder name: \"%1\"").arg(name));
        }
    }
    auto creating = createContentFolder(QStringLiteral("commentaries/") + entry.category + QLatin1Char('/') + entry.id, QStringLiteral("commentaries"));
    const QString folder = co_await creating;

    const QString dataPath = folder + QStringLiteral("/index.compact.json");
    auto storing = storeCommentaryData(entry.dataUrl, dataPath, entry.fileSizeBytes, onProgress);
    co_await storing;

    auto picturing = storeCatalogPicture(entry.portraitUrl, folder, QStringLiteral("portrait.png"));
    const std::optional<QString> portraitPath = co_await picturing;

    CommentaryManifestEntry installed;
    installed.id = entry.id;
    installed.author = entry.author;
    installed.category = entry.category;
    installed.source = entry.source;
    installed.sourceUrl = entry.sourceUrl;
    installed.portraitPath = portraitPath;
    installed.period = entry.period;
    installed.dataPath = dataPath;
    installed.isBundled = false;
    installed.installedAt = clock().nowMs();
    // Measured on the stored file, since the catalogue's figure is optional and a chunked
    // commentary is written out anew after merging.
    installed.fileSizeBytes = QFileInfo(dataPath).size();
    installed.version = entry.version;
    auto installing = storage().install(installed);
    co_await installing;
}

// The URL decides the route: a chunk manifest is fetched piece by piece and merged, while other
// URLs are stored as one file. The expected size is passed on only for the single file; the
// chunked route does not use it.
Task<> CommentaryCatalogService::storeCommentaryData(
    QString url, QString dataPath, std::optional<qint64> expectedBytes, std::function<void(double)> onProgress)
{
    if (isChunkManifestUrl(url)) {
        auto merging = storeChunkedCommentary(url, dataPath, onProgress);
        co_await merging;
        co_return;
    }
    auto fetching = storeCatalogFile(QUrl(url), dataPath, onProgress, expectedBytes);
    co_await fetching;
}

Task<> CommentaryCatalogService::storeChunkedCommentary(
    QString manifestUrl, QString dataPath, std::function<void(double)> onProgress)
{
    Json start = Json::object();
    // mergeEntries() indexes into this member by book name, and a document whose chunks bring no
    // passages still ends up with an empty "entries" object.
    start["entries"] = Json::object();
    // A chunk without passages adds nothing and reports nothing after its fetch.
    ChunkAbsorber absorb = [](Json &merged, const Json &chunk) {
        const Json &entries = JsonRead::memberOrNull(chunk, "entries");
        if (!entries.is_object()) {
            return false;
        }
        CommentaryCatalogDetail::mergeEntries(merged["entries"], entries);
        return true;
    };
    auto merging = mergeChunkedDocument(manifestUrl, std::move(start), std::move(absorb), onProgress);
    const Json merged = co_await merging;
    // The document is built in memory and written once after the merge, so a malformed chunk that
    // throws on the way does not reach this write.
    FileWrites::writeValidated(dataPath, toJsonBytes(merged));
    if (onProgress) {
        onProgress(1.0);
    }
}

// Drops the failure flag: an empty list here may mean no commentary, no connection or a failed
// lookup. Callers that must tell a failure apart use onlineCommentariesForVerse().
Task<QList<CommentaryEntry>> CommentaryCatalogService::catalogCommentariesForVerse(
    QString bookName, QString bookId, int chapter, int verse)
{
    auto looking = onlineCommentariesForVerse(bookName, bookId, chapter, verse);
    const OnlineVerseCommentary found = co_await looking;
    co_return found.entries;
}

Task<OnlineVerseCommentary> CommentaryCatalogService::onlineCommentariesForVerse(
    QString bookName, QString bookId, int chapter, int verse)
{
    ConnectivityService &connectivity = m_deps.connectivity ? *m_deps.connectivity : ConnectivityService::instance();
    // Having no backend or no connection is an expected state, so the answer is empty without the
    // failure flag and no query is sent.
    if (!m_deps.backend.isConfigured() || connectivity.currentType() == NetworkType::offline) {
        co_return OnlineVerseCommentary::empty();
    }
    // The lambda holds copies of the arguments but only a pointer to the service, which therefore
    // has to outlive the lookup.
    std::function<Task<QList<CommentaryEntry>>()> action
        = [this, bookName, bookId, chapter, verse] { return verseIndexEntries(bookName, bookId, chapter, verse); };
    auto guarded = OnlineVerseCommentary::guard(m_deps.backend.scheduler(), std::move(action));
    co_return co_await guarded;
}

Task<QList<CatalogEntry>> CommentaryCatalogService::cachedCatalog()
{
    // A fetch that throws leaves m_catalog unset, so the next lookup tries again. Once filled, the
    // list stays until catalogKnowing() replaces it.
    if (!m_catalog) {
        auto fetching = fetchCatalog();
        m_catalog = co_await fetching;
    }
    co_return QList<CatalogEntry>(*m_catalog);
}

// Returns the catalogue by id, fetching it anew when one of the ids is missing from the known
// list. A commentary added to the catalogue after it was cached is found this way, without a fetch
// for each verse.
Task<QHash<QString, CatalogEntry>> CommentaryCatalogService::catalogKnowing(QStringList ids, QList<CatalogEntry> known)
{
    QHash<QString, CatalogEntry> byId;
    for (const CatalogEntry &entry : known) {
        byId.insert(entry.id, entry);
    }
    bool unknown = false;
    for (const QString &id : ids) {
        // A row without an id cannot be resolved by a newer catalogue, so it does not trigger a
        // refresh.
        unknown = unknown || (!id.isEmpty() && !byId.contains(id));
    }
    const qint64 now = clock().nowMs();
    // The interval is counted in seconds and the clock in milliseconds, hence the factor of 1000.
    const bool refreshedLately = m_lastForcedRefreshMs && now - *m_lastForcedRefreshMs < qint64(kForcedRefreshInterval.count()) * 1000;
    if (!unknown || refreshedLately) {
        co_return byId;
    }
    // Stamped before the await, so lookups that start during the fetch do not begin another, and a
    // failed refresh also waits out the interval.
    m_lastForcedRefreshMs = now;
    try {
        auto fetching = fetchCatalog();
        QList<CatalogEntry> fresh = co_await fetching;
        m_catalog = fresh;
        // The fresh catalogue replaces the known one entirely, so withdrawn entries disappear.
        // This runs only after a successful fetch; on failure the map built from the known list is
        // returned.
        byId.clear();
        for (const CatalogEntry &entry : fresh) {
            byId.insert(entry.id, entry);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryCatalog] catalogue refresh failed: %1").arg(errorMessage(error)));
    }
    co_return byId;
}

Task<QList<CommentaryEntry>> CommentaryCatalogService::verseIndexEntries(QString bookName, QString bookId, int chapter, int verse)
{
    PostgrestQuery query(QStringLiteral("commentary_verse_index"));
    query.select(QStringLiteral("commentary_id, work, text, segment_index"))
        .eq(QStringLiteral("book_id"), ss(bookId))
        .eq(QStringLiteral("chapter"), chapter)
        .eq(QStringLiteral("verse"), verse)
        .order(QStringLiteral("commentary_id"), false, true)
        .order(QStringLiteral("segment_index"), false, true);
    auto reading = m_deps.backend.select(query, std::chrono::duration_cast<std::chrono::milliseconds>(OnlineVerseCommentary::kLimit));
    const QList<Json> rows = co_await reading;
    QList<CommentaryEntry> entries;
    if (rows.isEmpty()) {
        co_return entries;
    }
    // Commentaries already loaded from storage are left out of the online result further down, so
    // their passages are not offered twice.
    const QSet<QString> loaded = storage().loadedIds();
    auto cached = cachedCatalog();
    QList<CatalogEntry> known = co_await cached;
    QStringList ids;
    for (const Json &row : rows) {
        ids.append(JsonRead::textOrEmpty(row, "commentary_id"));
    }
    auto knowing = catalogKnowing(ids, known);
    const QHash<QString, CatalogEntry> catalog = co_await knowing;
    for (const Json &row : rows) {
        const QString id = JsonRead::textOrEmpty(row, "commentary_id");
        // An id still absent after the possible refresh has no author or category to show, so its
        // row is skipped.
        if (id.isEmpty() || loaded.contains(id) || !catalog.contains(id)) {
            continue;
        }
        const QString text = JsonRead::textOrEmpty(row, "text").trimmed();
        if (text.isEmpty()) {
            continue;
        }
        const CatalogEntry &commentary = catalog[id];
        const Json &work = JsonRead::memberOrNull(row, "work");
        // The closing number is the count of entries accepted so far, which keeps ids distinct
        // when one commentary has several segments for the verse: the first two accepted end in
        // "-stream-0" and "-stream-1".
        entries.append({QStringLiteral("%1-%2-%3-%4-stream-%5").arg(id, bookName).arg(chapter).arg(verse).arg(entries.size()),
            commentaryCategoryFromLabel(commentary.category), commentary.author,
            work.is_string() ? std::optional<QString>(qs(work.get<std::string>())) : std::nullopt, text, bookName, chapter, verse,
            commentary.portraitUrl, commentary.period, commentary.source, commentary.sourceUrl});
    }
    co_return entries;
}

// Both kinds of slash are refused on every platform. The dot names are compared whole, so "a..b"
// passes while ".." does not.
bool CommentaryCatalogDetail::isPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || isAbsoluteFilePath(name)) {
        return false;
    }
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

// Merges one chunk into the document by book, chapter and verse. Null members are skipped and a
// wrong type throws, which may leave `merged` partly filled, so the caller must discard it then.
// If a verse holds ["a", "b"] and the chunk brings ["b", "c"], the result is ["a", "b", "c"].
void CommentaryCatalogDetail::mergeEntries(Json &merged, const Json &chunkEntries)
{
    for (const auto &[bookName, chapters] : chunkEntries.items()) {
        if (chapters.is_null()) {
            continue;
        }
        if (!chapters.is_object()) {
            throw StateError(QStringLiteral("Invalid chunk entries: book %1 is not an object").arg(qs(bookName)));
        }
        // Indexing a missing key creates a null member, which the next test turns into an object;
        // chapters below work the same way.
        Json &book = merged[bookName];
        if (book.is_null()) {
            book = Json::object();
        }
        for (const auto &[chapterKey, verses] : chapters.items()) {
            if (verses.is_null()) {
                continue;
            }
            if (!verses.is_object()) {
                throw StateError(QStringLiteral("Invalid chunk entries: %1 %2 is not an object").arg(qs(bookName), qs(chapterKey)));
            }
            Json &chapter = book[chapterKey];
            if (chapter.is_null()) {
                chapter = Json::object();
            }
            for (const auto &[verseKey, passages] : verses.items()) {
                if (passages.is_null()) {
                    continue;
                }
                if (!passages.is_array()) {
                    throw StateError(
                        QStringLiteral("Invalid chunk entries: %1 %2:%3 is not a list").arg(qs(bookName), qs(chapterKey), qs(verseKey)));
                }
                Json &list = chapter[verseKey];
                if (list.is_null()) {
                    // The first list for a verse is taken as it stands, repeats included;
                    // de-duplication applies only to what later chunks add.
                    list = passages;
                    continue;
                }
                for (const Json &item : passages) {
                    // Passage objects never count as equal; only texts and numbers are de-duplicated.
                    const bool duplicate = !item.is_object() && !item.is_array() && std::find(list.begin(), list.end(), item) != list.end();
                    if (!duplicate) {
                        // The list grows during the loop, so a text repeated within the same chunk
                        // is also added just once.
                        list.push_back(item);
                    }
                }
            }
        }
    }
}
