/*
 * Keeps the list of installed commentaries in the preference store and their parsed indexes in
 * memory. initialize fills m_manifest, drops entries whose file is gone and starts a catalog
 * refresh in the background; later changes to the list are saved before they are announced. load
 * lets callers for the same id share one parse through m_inFlight and keeps the result in
 * m_loaded. install and uninstall clear both through forget, so a parse still running cannot bring
 * old content back.
 */
#include "services/storage/commentary_storage_service.h"

#include "services/assets/asset_source.h"
#include "services/backend/postgrest_query.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/installed_content.h"
#include "services/downloads/stored_manifest.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QFile>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

bool isCommentaryPortraitUrl(const QString &path)
{
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

// Called on a background thread, so it works on nothing but its argument.
CommentaryCompactIndex parseCommentaryCompactText(const QByteArray &utf8)
{
    return CommentaryCompactIndex::fromJson(parseJsonObject(utf8));
}

// What the manifest knows better than the file: the id, the source, the link, the
// portrait and the period.
CommentaryCompactIndexPtr overlayManifestEntry(CommentaryCompactIndex index, const CommentaryManifestEntry &entry)
{
    index.id = entry.id;
    if (entry.source && !entry.source->trimmed().isEmpty()) {
        index.source = entry.source;
    }
    // Copied without a check, unlike the fields around it: the link comes from the manifest alone,
    // and one in the file is dropped when the manifest has none.
    index.sourceUrl = entry.sourceUrl;
    if (entry.portraitPath) {
        index.portraitPath = entry.portraitPath;
    }
    if (entry.period) {
        index.period = entry.period;
    }
    return std::make_shared<const CommentaryCompactIndex>(std::move(index));
}

} // namespace

CommentaryStorageService &CommentaryStorageService::instance()
{
    static CommentaryStorageService service;
    return service;
}

CommentaryStorageService::CommentaryStorageService()
    : CommentaryStorageService(CommentaryStorageDeps{})
{ }

CommentaryStorageService::CommentaryStorageService(CommentaryStorageDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{ }

PreferenceStore &CommentaryStorageService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

std::optional<CommentaryManifestEntry> CommentaryStorageService::getEntry(const QString &id) const
{
    return manifestEntryById(m_manifest, id);
}

void CommentaryStorageService::notify()
{
    // During a hold the signal is only remembered, so several changes end in a single one.
    if (m_holdDepth > 0) {
        m_pendingNotification = true;
        return;
    }
    Q_EMIT changed();
}

void CommentaryStorageService::releaseHold()
{
    --m_holdDepth;
    // Holds nest, and only the release that brings the depth to 0 emits. The flag is cleared
    // before the signal, so a slot that opens a hold of its own does not start with a leftover
    // notification.
    if (m_holdDepth == 0 && m_pendingNotification) {
        m_pendingNotification = false;
        Q_EMIT changed();
    }
}

void CommentaryStorageService::save()
{
    prefs().setString(kManifestKey, toJsonString(manifestJson(m_manifest)));
}

void CommentaryStorageService::forget(const QString &id)
{
    m_loaded.remove(id);
    m_loadedIds.remove(id);
    // This does not stop a running parse, but load then no longer finds its own record and keeps
    // the result out of the cache.
    m_inFlight.remove(id);
}

Task<> CommentaryStorageService::initialize()
{
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("CommentaryStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    // Without a stored list the service starts empty, writes nothing back and asks the catalog for
    // nothing.
    if (!stored) {
        m_manifest.clear();
        co_return;
    }
    m_manifest = decodeStoredManifestEntries<CommentaryManifestEntry>(prefs(), kManifestKey, QStringLiteral("CommentaryStorage"), stored->list);
    if (stored->rebased) {
        save();
    }
    pruneMissingInstalls();
    // Started after the pruning, so the catalog is asked only about entries that remain, and not
    // awaited, so a slow network does not hold up initialize.
    fireAndForget(hydrateCatalogMeta(), QStringLiteral("[CommentaryStorage] hydration"));
}

void CommentaryStorageService::pruneMissingInstalls()
{
    QList<CommentaryManifestEntry> kept;
    bool dropped = false;
    for (const CommentaryManifestEntry &entry : m_manifest) {
        // The dataPath of a bundled entry names an asset and not a file on disk, so the existence
        // test applies only to the others.
        if (entry.isBundled || QFileInfo::exists(entry.dataPath)) {
            kept.append(entry);
            continue;
        }
        dropped = true;
        m_loaded.remove(entry.id);
        m_loadedIds.remove(entry.id);
    }
    if (dropped) {
        m_manifest = std::move(kept);
        save();
        notify();
    }
}

Task<> CommentaryStorageService::hydrateCatalogMeta()
{
    if (!m_deps.backend.isConfigured() || m_manifest.isEmpty()) {
        co_return;
    }
    QStringList ids;
    for (const CommentaryManifestEntry &entry : m_manifest) {
        ids.append(entry.id);
    }
    PostgrestQuery query(QStringLiteral("commentary_catalog"));
    query.select(QStringLiteral("id, portrait_url, period, source, source_url")).in(QStringLiteral("id"), ids);
    auto reading = m_deps.backend.trySelect(query, 30s);
    const std::optional<QList<Json>> rows = co_await reading;
    // Without an answer the manifest stays as it is, and the next initialize asks again.
    if (!rows) {
        co_return;
    }
    // Only values that are present go into these maps. An empty column therefore means "keep what
    // the entry has" and does not clear it.
    QHash<QString, QString> portraits;
    QHash<QString, QString> periods;
    QHash<QString, QString> sources;
    QHash<QString, QString> sourceUrls;
    for (const Json &row : *rows) {
        const QString id = JsonRead::textOrEmpty(row, "id");
        if (id.isEmpty()) {
            continue;
        }
        if (const QString portrait = JsonRead::textOrEmpty(row, "portrait_url"); !portrait.isEmpty()) {
            portraits.insert(id, portrait);
        }
        // Pairs each column with the map it fills, so that the three share one test for blank
        // text.
        const std::pair<const char *, QHash<QString, QString> *> trimmed[]
            = {{"period", &periods}, {"source", &sources}, {"source_url", &sourceUrls}};
        for (const auto &[column, map] : trimmed) {
            if (const std::optional<QString> value = JsonRead::nonBlankString(JsonRead::memberOrNull(row, column))) {
                map->insert(id, *value);
            }
        }
    }
    bool changedAny = false;
    QList<CommentaryManifestEntry> merged;
    // Walks the list as it stands after the await, not the ids that were asked for: an entry
    // installed meanwhile is kept, and one uninstalled meanwhile does not come back.
    for (CommentaryManifestEntry entry : m_manifest) {
        std::optional<QString> portrait = entry.portraitPath;
        // A path that is neither empty nor a web address is a local portrait, which the catalog's
        // address must not displace. A missing, empty or http(s) portrait takes the new value.
        const bool localPortrait = entry.portraitPath && !entry.portraitPath->isEmpty() && !isCommentaryPortraitUrl(*entry.portraitPath);
        if (portraits.contains(entry.id) && !localPortrait) {
            portrait = portraits.value(entry.id);
        }
        const std::optional<QString> period = periods.contains(entry.id) ? std::optional(periods.value(entry.id)) : entry.period;
        const std::optional<QString> source = sources.contains(entry.id) ? std::optional(sources.value(entry.id)) : entry.source;
        const std::optional<QString> sourceUrl
            = sourceUrls.contains(entry.id) ? std::optional(sourceUrls.value(entry.id)) : entry.sourceUrl;
        // An unchanged catalog thus causes neither a write nor a signal.
        if (portrait != entry.portraitPath || period != entry.period || source != entry.source || sourceUrl != entry.sourceUrl) {
            entry.portraitPath = portrait;
            entry.period = period;
            entry.source = source;
            entry.sourceUrl = sourceUrl;
            changedAny = true;
        }
        merged.append(entry);
    }
    if (changedAny) {
        m_manifest = std::move(merged);
        save();
        notify();
    }
}

Task<std::optional<CommentaryCompactIndexPtr>> CommentaryStorageService::loadInstalled(QString id)
{
    const std::optional<CommentaryManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return std::nullopt;
    }
    auto loading = load(*entry);
    co_return co_await loading;
}

Task<QList<CommentaryCompactIndexPtr>> CommentaryStorageService::loadAllInstalled()
{
    QList<CommentaryCompactIndexPtr> indexes;
    // A copy, because an install or uninstall during an await replaces m_manifest, which would
    // break the iteration.
    const QList<CommentaryManifestEntry> entries = m_manifest;
    for (const CommentaryManifestEntry &entry : entries) {
        auto loading = load(entry);
        // An unreadable commentary is left out, so the result can be shorter than the manifest.
        if (const std::optional<CommentaryCompactIndexPtr> index = co_await loading) {
            indexes.append(*index);
        }
    }
    co_return indexes;
}

// Answers from the cache, else joins a running parse, else starts one. The entry is taken by value
// because the coroutine still needs it after its waits, when the caller's manifest may have
// changed.
Task<std::optional<CommentaryCompactIndexPtr>> CommentaryStorageService::load(CommentaryManifestEntry entry)
{
    if (const auto loaded = m_loaded.constFind(entry.id); loaded != m_loaded.constEnd()) {
        co_return std::optional<CommentaryCompactIndexPtr>(*loaded);
    }
    if (const auto running = m_inFlight.constFind(entry.id); running != m_inFlight.constEnd()) {
        // The future is copied out first, since the record may leave m_inFlight during the await
        // and the iterator would no longer be valid.
        const SharedFuture<std::optional<CommentaryCompactIndexPtr>> shared = (*running)->result;
        co_return co_await shared;
    }
    // The pointer identifies this run: after the await, comparing it with the one in m_inFlight
    // tells this load from a newer one for the same id.
    auto started = std::make_shared<Load>();
    started->result = share(parseInstalled(entry));
    m_inFlight.insert(entry.id, started);
    const std::optional<CommentaryCompactIndexPtr> result = co_await started->result;
    // An install or uninstall while it parsed replaced or removed this load: its result
    // is stale and stored nowhere.
    if (m_inFlight.value(entry.id) == started) {
        m_inFlight.remove(entry.id);
        if (result) {
            m_loaded.insert(entry.id, *result);
            m_loadedIds.insert(entry.id);
        } else {
            // A failed parse is not remembered, so the next call tries the file again.
            m_loadedIds.remove(entry.id);
        }
    }
    // A stale result still goes to those who were waiting for it; only the cache does without it.
    co_return result;
}

Task<std::optional<CommentaryCompactIndexPtr>> CommentaryStorageService::parseInstalled(CommentaryManifestEntry entry)
{
    try {
        // Asset text is read here and only parsed in the background, while an installed file is
        // both read and parsed there. The lambdas capture copies, so they do not depend on this
        // object while they run.
        std::function<CommentaryCompactIndex()> work;
        if (entry.isBundled) {
            AssetSource &assets = m_deps.assets ? *m_deps.assets : AssetSource::instance();
            auto reading = assets.loadString(entry.dataPath);
            const QByteArray text = (co_await reading).toUtf8();
            work = [text] { return parseCommentaryCompactText(text); };
        } else {
            work = [path = entry.dataPath] {
                QByteArray bytes;
                if (!FileWrites::readAll(path, &bytes)) {
                    throw StateError(QStringLiteral("Cannot read %1").arg(path));
                }
                return parseCommentaryCompactText(bytes);
            };
        }
        auto parsing = runInBackground(std::move(work));
        CommentaryCompactIndex index = co_await parsing;
        co_return overlayManifestEntry(std::move(index), entry);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryStorage] %1 unreadable: %2").arg(entry.id, errorMessage(error)));
        co_return std::nullopt;
    }
}

// An id that is already listed keeps its place and loses its cached index; a new one goes to the
// end. Only the manifest is written: unless the entry is bundled, the next initialize drops it if
// no file exists at dataPath.
Task<> CommentaryStorageService::install(CommentaryManifestEntry entry)
{
    QList<CommentaryManifestEntry> next = m_manifest;
    bool replaced = false;
    for (CommentaryManifestEntry &existing : next) {
        if (existing.id == entry.id) {
            existing = entry;
            replaced = true;
            break;
        }
    }
    if (replaced) {
        forget(entry.id);
    } else {
        next.append(entry);
    }
    m_manifest = std::move(next);
    save();
    notify();
    // Only a new id is reported to the library; a replacement leaves the set of installed ids as
    // it was.
    if (!replaced) {
        LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
        fireAndForget(sync.recordInstall(kContentType, entry.id), QStringLiteral("[CommentaryStorage] mirror"));
    }
    co_return;
}

Task<> CommentaryStorageService::uninstall(QString id)
{
    const std::optional<CommentaryManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
    if (!entry->isBundled) {
        // File errors do not keep the entry: it goes in any case.
        if (QFileInfo::exists(entry->dataPath)) {
            QFile::remove(entry->dataPath);
        }
        // A portrait that is a web address does not exist as a file, so only a local one is
        // deleted.
        if (entry->portraitPath && QFileInfo::exists(*entry->portraitPath)) {
            QFile::remove(*entry->portraitPath);
        }
    }
    m_manifest = manifestWithout(m_manifest, id);
    // List and cache are both cleared before the signal goes out, so a slot that asks for this id
    // finds nothing.
    forget(id);
    save();
    notify();
    LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
    fireAndForget(sync.recordUninstall(kContentType, id), QStringLiteral("[CommentaryStorage] mirror"));
}
