/*
 * Reads the hosted catalogue of letter collections and brings a chosen collection either onto the
 * device or into memory. An install runs in a fixed order: folder, document, portrait, then the
 * manifest entry, so the manifest names a collection only after its document is stored. Both ways
 * share mergeLetterChunks for documents split into chunks. They differ on errors:
 * downloadAndInstall passes them on, while fetchCollectionData turns them into a null document.
 */
#include "services/letters/letter_collection_catalog_service.h"

#include "services/backend/backend_config.h"
#include "services/backend/postgrest_query.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/hosted_json.h"
#include "services/downloads/installed_content.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QFileInfo>

#include <algorithm>

LetterCollectionCatalogService &LetterCollectionCatalogService::instance()
{
    static LetterCollectionCatalogService service;
    return service;
}

LetterCollectionCatalogService::LetterCollectionCatalogService()
    : LetterCollectionCatalogService(LetterCollectionCatalogDeps{})
{ }

LetterCollectionCatalogService::LetterCollectionCatalogService(LetterCollectionCatalogDeps deps)
    : m_deps(deps)
{ }

LetterStorageService &LetterCollectionCatalogService::storage() const
{
    // Looked up at each use, so a service built without dependencies does not touch the shared
    // storage until its first install.
    return m_deps.storage ? *m_deps.storage : LetterStorageService::instance();
}

Task<QList<LetterCollectionCatalogEntry>> LetterCollectionCatalogService::fetchCatalog()
{
    PostgrestQuery query(QStringLiteral("letter_collection_catalog"));
    query.select(QStringLiteral("*")).order(QStringLiteral("sort_order"), false, true).order(QStringLiteral("author"), false, true);
    auto fetching = fetchCatalogEntries<LetterCollectionCatalogEntry>(m_deps.backend, std::move(query), kCatalogReadLimit);
    co_return co_await fetching;
}

Task<> LetterCollectionCatalogService::downloadAndInstall(LetterCollectionCatalogEntry entry, std::function<void(double)> onProgress)
{
    // The id becomes a folder name: text from the backend must not lead the files elsewhere.
    if (!CommentaryCatalogDetail::isPlainFolderName(entry.id)) {
        throw ArgumentError(QStringLiteral("Invalid letter collection folder name: \"%1\"").arg(entry.id));
    }
    auto creating = createContentFolder(LetterStorageService::kFolderMarker + QLatin1Char('/') + entry.id, QStringLiteral("letter collections"));
    const QString folder = co_await creating;

    const QString dataPath = folder + QLatin1Char('/') + LetterStorageService::kDataFileName;
    std::function<void(double)> documentProgress;
    if (onProgress) {
        // Scales the document's own 0 to 1 down to its share: half of the document reports 0.5 *
        // 0.1 = 0.05. The clamp keeps a fraction outside the range from reaching the caller.
        // Without a caller's callback documentProgress stays empty, which the steps below test
        // before calling it.
        documentProgress = [onProgress](double fraction) { onProgress(std::clamp(fraction * kDocumentShare, 0.0, 1.0)); };
    }
    auto storing = storeCollectionDocument(entry.dataUrl, dataPath, entry.fileSizeBytes, documentProgress);
    co_await storing;

    // Fetched after the document, so a document that fails ends the install before any portrait is
    // asked for.
    auto picturing = storeCatalogPicture(entry.portraitUrl, folder, QStringLiteral("portrait.png"));
    const std::optional<QString> portraitPath = co_await picturing;

    LetterCollectionManifestEntry installed;
    // Copies just the base part that catalogue and manifest entries have in common; the fields
    // outside it are set one by one below. A field added to the manifest entry itself needs its
    // own line here.
    static_cast<LetterCollectionAbout &>(installed) = entry;
    installed.portraitPath = portraitPath;
    installed.dataPath = dataPath;
    installed.letterCount = entry.letterCount;
    installed.installedAt = (m_deps.clock ? *m_deps.clock : Clock::system()).nowMs();
    installed.version = entry.version;
    // Measured on the stored file, not taken from the catalogue's fileSizeBytes, because a
    // document unpacked or merged on the device need not have the size the catalogue gives.
    installed.fileSizeBytes = QFileInfo(dataPath).size();
    // Must stay the last step that can fail: an error in any step above leaves the function before
    // the manifest is changed.
    auto installing = storage().install(installed);
    co_await installing;
    if (onProgress) {
        onProgress(1.0);
    }
}

Task<> LetterCollectionCatalogService::storeCollectionDocument(
    QString url, QString path, std::optional<qint64> expectedBytes, std::function<void(double)> onProgress)
{
    if (!isChunkManifestUrl(url)) {
        // The expected size is passed on for a single file only; the chunked way below does not
        // use it.
        auto fetching = storeCatalogFile(QUrl(url), path, onProgress, expectedBytes);
        co_await fetching;
        co_return;
    }
    // Merged in memory first: a failed chunk leaves no document behind.
    auto merging = mergeLetterChunks(url, onProgress);
    const Json merged = co_await merging;
    FileWrites::writeValidated(path, toJsonBytes(merged));
    if (onProgress) {
        // This is the document's own 1.0; during an install the wrapper from downloadAndInstall
        // turns it into 0.1 for the caller.
        onProgress(1.0);
    }
}

Task<Json> LetterCollectionCatalogService::mergeLetterChunks(QString manifestUrl, std::function<void(double)> onProgress)
{
    Json start = Json::object();
    start["letters"] = Json::array();
    ChunkAbsorber absorb = [](Json &merged, const Json &chunk) {
        const Json &letters = JsonRead::memberOrNull(chunk, "letters");
        if (letters.is_array()) {
            // Letters are appended in the order the chunks are absorbed, without looking for
            // duplicates: chunks of 2 and 3 letters give an array of 5. A chunk whose "letters" is
            // missing or not an array adds nothing and is still answered with true.
            Json &into = merged["letters"];
            into.insert(into.end(), letters.begin(), letters.end());
        }
        return true;
    };
    auto merging = mergeChunkedDocument(manifestUrl, std::move(start), std::move(absorb), std::move(onProgress));
    co_return co_await merging;
}

Task<LetterCollectionDocument> LetterCollectionCatalogService::fetchCollectionData(LetterCollectionCatalogEntry entry)
{
    // Two attempts in straight line: a retry loop around an awaiting try breaks the frame.
    auto first = tryFetchCollection(entry);
    LetterCollectionDocument document = co_await first;
    // Null is the sign of a failed attempt, since tryFetchCollection reports errors that way. A
    // document without any letters is still not null and is not fetched again.
    if (document) {
        co_return document;
    }
    auto second = tryFetchCollection(entry);
    co_return co_await second;
}

Task<LetterCollectionDocument> LetterCollectionCatalogService::tryFetchCollection(LetterCollectionCatalogEntry entry)
{
    try {
        if (isChunkManifestUrl(entry.dataUrl)) {
            auto merging = mergeLetterChunks(entry.dataUrl);
            Json merged = co_await merging;
            // Handed out as shared and const, so callers can hold the same large document without
            // copying it and none can change it for the others.
            co_return std::make_shared<const Json>(std::move(merged));
        }
        auto fetching = downloadJsonMap(entry.dataUrl);
        Json document = co_await fetching;
        co_return std::make_shared<const Json>(std::move(document));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterCatalog] %1 not fetched: %2").arg(entry.id, errorMessage(error)));
        co_return LetterCollectionDocument();
    }
}
