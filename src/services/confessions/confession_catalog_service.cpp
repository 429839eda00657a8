/*
 * Reads the two hosted tables through the backend reader it is given and turns their rows into
 * entries or grouped section ids. fetchCatalog answers from m_catalog, else joins the read in
 * m_inFlight, else starts fetchCatalogUncached, which fills the first and clears the second.
 * fetchEntry takes the same path and so shares both the request and the kept list. Verse lookups
 * are not kept: each one queries again. No lock guards the two members, so calls belong on one
 * thread.
 */
#include "services/confessions/confession_catalog_service.h"

#include "services/backend/backend_errors.h"
#include "services/backend/postgrest_query.h"
#include "utils/errors.h"

#include <algorithm>

namespace {

// A REST error of the backend naming a table its schema cache lacks. "PGRST205" is that
// error whatever table it names; otherwise the message must name this table.
bool isMissingConfessionTableError(const std::exception &error, const QString &table)
{
    // An exception of another type gives null here and so never counts as a missing table.
    const auto *rest = dynamic_cast<const BackendHttpError *>(&error);
    if (!rest) {
        return false;
    }
    if (rest->code().toUpper() == QLatin1String("PGRST205")) {
        return true;
    }
    // The message is lowered before the search, so `table` must be lower case itself, as both
    // constants are. The closing quote keeps a longer name from matching:
    // 'public.confession_catalog_old' is not "confession_catalog".
    return rest->message().toLower().contains(QStringLiteral("could not find the table 'public.") + table + QLatin1Char('\''));
}

} // namespace

ConfessionCatalogService &ConfessionCatalogService::instance()
{
    static ConfessionCatalogService service;
    return service;
}

ConfessionCatalogService::ConfessionCatalogService()
    : ConfessionCatalogService(ConfessionCatalogDeps{})
{ }

ConfessionCatalogService::ConfessionCatalogService(ConfessionCatalogDeps deps)
    : m_deps(deps)
{ }

Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::fetchCatalog()
{
    // Asked before the kept list, so a list read earlier is not handed out while the backend
    // reports itself unconfigured.
    if (!m_deps.backend.isConfigured()) {
        co_return QList<ConfessionCatalogEntry>();
    }
    if (m_catalog) {
        co_return QList<ConfessionCatalogEntry>(*m_catalog);
    }
    if (m_inFlight) {
        // A copy, because fetchCatalogUncached resets m_inFlight while callers still wait; a
        // reference into the optional would dangle.
        const SharedFuture<QList<ConfessionCatalogEntry>> joined = *m_inFlight;
        co_return co_await joined;
    }
    const SharedFuture<QList<ConfessionCatalogEntry>> started = share(fetchCatalogUncached());
    // A read that ended before it was recorded has already forgotten itself.
    if (!started.isReady()) {
        // A finished read recorded here would have nothing left to reset it, and after a failure
        // each later caller would be given that same old error.
        m_inFlight = started;
    }
    co_return co_await started;
}

Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::fetchCatalogUncached()
{
    PostgrestQuery query(kCatalogTable);
    query.select(QStringLiteral("*")).order(QStringLiteral("sort_order"), false, true).order(QStringLiteral("title"), false, true);
    QList<ConfessionCatalogEntry> entries;
    std::exception_ptr failure;
    try {
        auto reading = m_deps.backend.select(query, kReadLimit);
        const QList<Json> rows = co_await reading;
        entries.reserve(rows.size());
        for (const Json &row : rows) {
            // One row of the wrong shape throws and drops the whole list, the rows already decoded
            // included.
            entries.append(ConfessionCatalogEntry::fromJson(row));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Forgotten in every case, so that a failed read is tried again by the next caller.
    m_inFlight.reset();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Set only past the failure check, so the member holds a complete read or nothing. An empty
    // table is kept as well, as an empty list and not as nullopt.
    m_catalog = entries;
    co_return entries;
}

Task<std::optional<ConfessionCatalogEntry>> ConfessionCatalogService::fetchEntry(QString id)
{
    auto fetching = fetchCatalog();
    const QList<ConfessionCatalogEntry> catalog = co_await fetching;
    for (const ConfessionCatalogEntry &entry : catalog) {
        if (entry.id == id) {
            co_return entry;
        }
    }
    co_return std::nullopt;
}

std::optional<QList<ConfessionCatalogEntry>> ConfessionCatalogService::knownCatalog() const
{
    if (!m_deps.backend.isConfigured()) {
        return QList<ConfessionCatalogEntry>();
    }
    return m_catalog;
}

Task<QList<ConfessionIndexedSections>> ConfessionCatalogService::findSectionIdsForVerse(QString bookId, int chapter, int verse)
{
    QList<ConfessionIndexedSections> found;
    if (!m_deps.backend.isConfigured()) {
        co_return found;
    }
    PostgrestQuery query(kProofIndexTable);
    query.select(QStringLiteral("document_id, section_id"))
        .eq(QStringLiteral("book_id"), ss(bookId))
        .eq(QStringLiteral("chapter"), chapter)
        .eq(QStringLiteral("verse"), verse)
        .order(QStringLiteral("sort_order"), false, true);
    auto reading = m_deps.backend.select(query, kReadLimit);
    const QList<Json> rows = co_await reading;
    for (const Json &row : rows) {
        const std::optional<QString> documentId = JsonRead::optionalString(row, "document_id");
        const std::optional<QString> sectionId = JsonRead::optionalString(row, "section_id");
        // A row lacking either id is skipped, while an id of another JSON type has already thrown
        // above and failed the whole lookup.
        if (!documentId || !sectionId) {
            continue;
        }
        // Rows (A, 1), (B, 4), (A, 2), (A, 1) give A with 1 and 2, then B with 4: a document keeps
        // the place of its first row, and a repeated section is dropped.
        auto document = std::find_if(
            found.begin(), found.end(), [&documentId](const ConfessionIndexedSections &item) { return item.documentId == *documentId; });
        if (document == found.end()) {
            found.append({*documentId, {}});
            // Appending may move the list's storage, so the iterator is taken afresh.
            document = found.end() - 1;
        }
        if (!document->sectionIds.contains(*sectionId)) {
            document->sectionIds.append(*sectionId);
        }
    }
    co_return found;
}

bool ConfessionCatalogService::isCatalogSchemaUnavailable(const std::exception &error)
{
    return isMissingConfessionTableError(error, kCatalogTable) || isMissingConfessionTableError(error, kProofIndexTable);
}

QString ConfessionCatalogService::describeCatalogError(const std::exception &error)
{
    if (isMissingConfessionTableError(error, kCatalogTable)) {
        return QStringLiteral("This Supabase environment does not have the confession catalog tables yet.");
    }
    return QStringLiteral("The remote confession catalog is unavailable right now.");
}
