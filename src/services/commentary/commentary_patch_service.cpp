/*
 * Compares the installed commentaries with the catalogue and brings each outdated one forward
 * through its numbered patches, one commentary after another. A run collects the candidates, reads
 * the catalogue once, then for each commentary fetches and checks the patches, hands them to the
 * on-disk step and records the new version in the storage. Recording comes last, so the manifest
 * does not name a version whose file was not confirmed. Errors within one commentary are logged
 * and turned into false, which lets the run go on to the next.
 */
#include "services/commentary/commentary_patch_service.h"

#include "services/backend/backend_config.h"
#include "services/downloads/binary_download_client.h"
#include "services/storage/commentary_storage_service.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json_decode.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHash>
#include <QUrl>

namespace {

Task<QList<CatalogEntry>> fetchCommentaryPatchCatalog()
{
    auto fetching = CommentaryCatalogService::instance().fetchCatalog();
    co_return co_await fetching;
}

Task<std::optional<qint64>> applyCommentaryPatchesInBackground(CommentaryDiskPatch work)
{
    // The work is moved into the closure, so the worker owns its path and patches and does not
    // depend on this coroutine's frame for them.
    std::function<std::optional<qint64>()> step = [work = std::move(work)] { return applyCommentaryPatchesOnDisk(work); };
    auto running = runInBackground(std::move(step));
    co_return co_await running;
}

} // namespace

Task<Json> fetchCommentaryPatchJson(QString url)
{
    auto reading = BinaryDownloadClient::readBytes(QUrl(url));
    const QByteArray bytes = co_await reading;
    co_return parseJsonObject(decodeUtf8Strictly(bytes, QStringLiteral("patch file")));
}

CommentaryPatchService &CommentaryPatchService::instance()
{
    static CommentaryPatchService service;
    return service;
}

CommentaryPatchService::CommentaryPatchService()
    : CommentaryPatchService(CommentaryPatchDeps{})
{ }

// Empty functions are filled in here, so the other methods call them without a check. The storage,
// clock and scheduler pointers may stay null and are resolved where they are used.
CommentaryPatchService::CommentaryPatchService(CommentaryPatchDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.fetchCatalog) {
        m_deps.fetchCatalog = fetchCommentaryPatchCatalog;
    }
    if (!m_deps.fetchJson) {
        m_deps.fetchJson = fetchCommentaryPatchJson;
    }
    if (!m_deps.isEnabled) {
        m_deps.isEnabled = isBackendConfigured;
    }
    if (!m_deps.applyOnDisk) {
        m_deps.applyOnDisk = applyCommentaryPatchesInBackground;
    }
}

CommentaryStorageService &CommentaryPatchService::storage() const
{
    return m_deps.storage ? *m_deps.storage : CommentaryStorageService::instance();
}

QString CommentaryPatchService::patchUrl(const QString &dataUrl, int version)
{
    // With "x/y/data.json" and version 3 this gives "x/y/patches/v3.json". The data file's own
    // name and ending play no part.
    return dataUrl.left(dataUrl.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/patches/v%1.json").arg(version);
}

Task<QStringList> CommentaryPatchService::refreshOutdatedInstalls()
{
    QStringList patched;
    if (!m_deps.isEnabled()) {
        co_return patched;
    }
    // Copied before the first await, so the loop that installs patched entries walks its own list
    // and not the storage's manifest.
    QList<CommentaryManifestEntry> installed;
    for (const CommentaryManifestEntry &entry : storage().manifest()) {
        if (!entry.isBundled) {
            installed.append(entry);
        }
    }
    if (installed.isEmpty()) {
        co_return patched;
    }
    QHash<QString, CatalogEntry> catalog;
    try {
        auto fetching = m_deps.fetchCatalog();
        const QList<CatalogEntry> rows = co_await fetching;
        for (const CatalogEntry &row : rows) {
            // If two rows share an id, the later one replaces the earlier.
            catalog.insert(row.id, row);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryPatch] catalogue read failed: %1").arg(errorMessage(error)));
        co_return patched;
    }
    for (const CommentaryManifestEntry &entry : installed) {
        const auto row = catalog.constFind(entry.id);
        // Only an installed version strictly below the catalogue's goes on; an equal or newer one
        // costs no patch request.
        if (row == catalog.constEnd() || entry.version >= row->version) {
            continue;
        }
        auto patching = tryPatchInstall(entry, *row);
        if (co_await patching) {
            patched.append(entry.id);
        }
    }
    co_return patched;
}

Task<bool> CommentaryPatchService::tryPatchInstall(CommentaryManifestEntry entry, CatalogEntry catalog)
{
    // Apart from the loop over the commentaries: a catch inside a loop that awaits again
    // breaks the coroutine's frame with this compiler.
    try {
        auto patching = patchInstall(entry, catalog);
        co_return co_await patching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CommentaryPatch] %1 not patched: %2").arg(entry.id, errorMessage(error)));
        co_return false;
    }
}

Task<bool> CommentaryPatchService::patchInstall(CommentaryManifestEntry entry, CatalogEntry catalog)
{
    // Every patch is fetched and checked before anything is applied.
    CommentaryDiskPatch work;
    work.dataPath = entry.dataPath;
    int changes = 0;
    // Installed version 2 and catalogue version 5 fetch v3, v4 and v5 in that order. A failed
    // fetch throws out of the loop before the disk is touched.
    for (int version = entry.version + 1; version <= catalog.version; ++version) {
        auto fetching = m_deps.fetchJson(patchUrl(catalog.dataUrl, version));
        const CommentaryPatch patch = CommentaryPatch::fromJson(co_await fetching);
        // The patch must belong to this commentary and lead from exactly the previous version to
        // this one; for v4 that means from 3 to 4. A gap would apply changes to a text they were
        // not written for.
        if (patch.id != entry.id || patch.from != version - 1 || patch.to != version) {
            debugPrint(QStringLiteral("[CommentaryPatch] %1: patch v%2 does not follow v%3").arg(entry.id).arg(version).arg(version - 1));
            co_return false;
        }
        // Summed over all steps, so a passage replaced in two versions counts twice.
        changes += int(patch.changes.size());
        work.patches.append(patch);
    }
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    // Past the limit the step may still finish; its result is not recorded.
    auto step = m_deps.applyOnDisk(std::move(work));
    auto applying = withTimeout(scheduler, kDiskLimit, std::move(step));
    // Two levels of absence: the outer one is empty when the time limit passed, the inner one when
    // a patch did not fit the document.
    const std::optional<std::optional<qint64>> size = co_await applying;
    if (!size || !*size) {
        co_return false;
    }
    const qint64 now = (m_deps.clock ? *m_deps.clock : Clock::system()).nowMs();
    // Starts from the installed entry so that fields not set below carry over unchanged.
    CommentaryManifestEntry patched = entry;
    patched.isBundled = false;
    patched.installedAt = now;
    patched.fileSizeBytes = **size;
    patched.version = catalog.version;
    patched.patchedAt = now;
    patched.patchedParagraphs = changes;
    auto installing = storage().install(patched);
    co_await installing;
    co_return true;
}
