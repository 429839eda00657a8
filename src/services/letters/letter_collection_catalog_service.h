#pragma once

#include "models/letters/letter_collection_entries.h"
#include "services/backend/bounded_select.h"
#include "services/letters/letter_storage_service.h"
#include "utils/task.h"

#include <QList>

#include <chrono>
#include <functional>

class Clock;

struct LetterCollectionCatalogDeps
{
    BackendReader backend;
    LetterStorageService *storage = nullptr;
    const Clock *clock = nullptr;
};

// The hosted letter collections: the catalogue ("letter_collection_catalog"), the install
// of one below the documents folder ("letters/<id>/": ".keep", "index.compact.json" and
// "portrait.png" when it has a portrait), and a collection's document fetched into memory
// for the full letter library. Keeps no state.
class LetterCollectionCatalogService
{
public:
    static constexpr std::chrono::seconds kCatalogReadLimit{30};
    // The document's share of an install's progress; the rest comes once it is installed.
    static constexpr double kDocumentShare = 0.1;

    static LetterCollectionCatalogService &instance();
    LetterCollectionCatalogService();
    explicit LetterCollectionCatalogService(LetterCollectionCatalogDeps deps);

    // Every row, by "sort_order" then "author", both descending with empty values last.
    // Throws StateError "Supabase is not configured. ..." without a backend, and the
    // read's or a row's error.
    Task<QList<LetterCollectionCatalogEntry>> fetchCatalog();

    // Stores the collection document (a single file, decoded when ".gz", or its chunks
    // merged on the device) and its portrait, then installs the entry. Progress stays at
    // or below 0.1 while the document arrives and is 1 once installed. An id that is not
    // one plain folder name fails before anything is written; any other error passes on
    // and leaves the manifest as it was.
    Task<> downloadAndInstall(LetterCollectionCatalogEntry entry, std::function<void(double)> onProgress = {});

    // The collection document without installing it, in up to two attempts; null when
    // both fail. Never throws.
    Task<LetterCollectionDocument> fetchCollectionData(LetterCollectionCatalogEntry entry);

    // Merges a chunked collection ({"letters": [...]} with the first chunk "meta"); each
    // chunk reports (i+1)/n after it. Throws as mergeChunkedDocument does.
    static Task<Json> mergeLetterChunks(QString manifestUrl, std::function<void(double)> onProgress = {});

private:
    LetterStorageService &storage() const;
    Task<> storeCollectionDocument(
        QString url, QString path, std::optional<qint64> expectedBytes, std::function<void(double)> onProgress);
    Task<LetterCollectionDocument> tryFetchCollection(LetterCollectionCatalogEntry entry);

    LetterCollectionCatalogDeps m_deps;
};
