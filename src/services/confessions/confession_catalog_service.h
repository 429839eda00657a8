#pragma once

#include "services/backend/bounded_select.h"
#include "services/confessions/confession_catalog_entry.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>

// The sections of one document whose proofs cite a verse, by the proof index.
struct ConfessionIndexedSections
{
    QString documentId;
    QStringList sectionIds; // in index order, each once

    bool operator==(const ConfessionIndexedSections &) const = default;
};

struct ConfessionCatalogDeps
{
    BackendReader backend;
};

// The hosted confession content: the catalogue ("confession_catalog"), read at most once
// per run and shared by every caller, and the index from a verse to the sections whose
// proofs cite it ("confession_proof_index"). Without a configured backend every call
// answers at once without a request: an empty catalogue, no entry, an empty index.
class ConfessionCatalogService
{
public:
    static constexpr std::chrono::seconds kReadLimit{30};
    static inline const QString kCatalogTable = QStringLiteral("confession_catalog");
    static inline const QString kProofIndexTable = QStringLiteral("confession_proof_index");

    static ConfessionCatalogService &instance();
    ConfessionCatalogService();
    explicit ConfessionCatalogService(ConfessionCatalogDeps deps);

    // Every row, by "sort_order" then "title", both descending with empty values last.
    // Kept for the rest of the run once read; concurrent calls share one request. A
    // failed read (the backend's error, a row of the wrong shape) reaches the caller and
    // is not kept, so the next call reads again.
    Task<QList<ConfessionCatalogEntry>> fetchCatalog();
    // The first entry of the catalogue with the id; errors of the read reach the caller.
    Task<std::optional<ConfessionCatalogEntry>> fetchEntry(QString id);
    // Without a request: an empty list when no backend is configured, else the catalogue
    // read in this run, or nullopt before it has been.
    std::optional<QList<ConfessionCatalogEntry>> knownCatalog() const;

    // The sections citing the verse, per document in the order the index rows name them
    // first. Errors of the query reach the caller.
    Task<QList<ConfessionIndexedSections>> findSectionIdsForVerse(QString bookId, int chapter, int verse);

    // The error says that "confession_catalog" or "confession_proof_index" does not exist.
    static bool isCatalogSchemaUnavailable(const std::exception &error);
    // The sentence the catalogue screen shows for a failed read.
    static QString describeCatalogError(const std::exception &error);

private:
    Task<QList<ConfessionCatalogEntry>> fetchCatalogUncached();

    ConfessionCatalogDeps m_deps;
    std::optional<QList<ConfessionCatalogEntry>> m_catalog;
    std::optional<SharedFuture<QList<ConfessionCatalogEntry>>> m_inFlight;
};
