/*
 * Answers cross-reference lookups for a verse, a chapter or a book through one path. Both public
 * lookups build a text key and call fetch(), which tries the cache, then a request already running
 * for that key, and only then starts request(). That function pages through the table, converts
 * and sorts the rows, and reports failure as nullopt. The distinction lets fetch() cache a
 * genuinely empty answer while leaving a failed one to be asked again.
 */
#include "services/bible/cross_reference_service.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "utils/log.h"

#include <algorithm>

CrossReferenceService &CrossReferenceService::instance()
{
    static CrossReferenceService service;
    return service;
}

CrossReferenceService::CrossReferenceService()
    : CrossReferenceService(Deps())
{ }

CrossReferenceService::CrossReferenceService(Deps deps)
    : m_deps(deps)
{ }

// Resolved on each call and not stored, so a service built before the backend was initialized
// picks up the client later.
SupabaseClient *CrossReferenceService::client() const
{
    if (m_deps.client) {
        return m_deps.client;
    }
    SupabaseService &backend = SupabaseService::instance();
    return backend.isInitialized() ? &backend.client() : nullptr;
}

Task<QList<CrossReference>> CrossReferenceService::lookup(QString bookId, int chapter, int verse)
{
    // Book "gen", chapter 1, verse 3 gives "gen.1.3". lookupRange() puts "*" where the number
    // would stand ("gen.1.*", "gen.*"), so the three kinds of lookup for a book cannot share an
    // entry.
    const QString key = bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
    co_return co_await fetch(key, bookId, chapter, verse);
}

Task<QList<CrossReference>> CrossReferenceService::lookupRange(QString bookId, std::optional<int> chapter)
{
    const QString key
        = chapter ? bookId + QLatin1Char('.') + QString::number(*chapter) + QStringLiteral(".*") : bookId + QStringLiteral(".*");
    co_return co_await fetch(key, bookId, chapter, std::nullopt);
}

Task<QList<CrossReference>> CrossReferenceService::fetch(
    QString key, QString bookId, std::optional<int> chapter, std::optional<int> verse)
{
    SupabaseClient *backend = client();
    // This check precedes the cache, so without a configured client even a key fetched earlier
    // answers with an empty list.
    if (!backend || !backend->isConfigured()) {
        co_return QList<CrossReference>();
    }
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        co_return *cached;
    }
    // The future is copied out of the hash because the caller that started the request removes the
    // entry while this one may still be suspended. Joined callers also get an empty list on
    // failure.
    if (const auto running = m_inFlight.constFind(key); running != m_inFlight.constEnd()) {
        const SharedFuture<std::optional<QList<CrossReference>>> shared = *running;
        co_return (co_await shared).value_or(QList<CrossReference>());
    }
    const SharedFuture<std::optional<QList<CrossReference>>> started = share(request(backend, key, bookId, chapter, verse));
    m_inFlight.insert(key, started);
    const std::optional<QList<CrossReference>> references = co_await started;
    // Reached after a failed lookup too, since request() turns a std::exception into nullopt. An
    // entry left behind would keep handing later callers the old result instead of letting them
    // ask again.
    m_inFlight.remove(key);
    if (references) {
        m_cache.insert(key, *references);
    }
    co_return references.value_or(QList<CrossReference>());
}

Task<std::optional<QList<CrossReference>>> CrossReferenceService::request(
    SupabaseClient *backend, QString key, QString bookId, std::optional<int> chapter, std::optional<int> verse)
{
    try {
        PostgrestQuery query(QStringLiteral("cross_references"));
        query.select(QStringLiteral("*")).eq(QStringLiteral("source_book"), ss(bookId));
        // A filter is added only for a value that is present: a book lookup filters by
        // `source_book` alone, a chapter lookup adds `source_chapter`, and a verse lookup adds
        // both.
        if (chapter) {
            query.eq(QStringLiteral("source_chapter"), *chapter);
        }
        if (verse) {
            query.eq(QStringLiteral("source_verse"), *verse);
        }
        // A whole book runs to thousands of rows, more than one response holds. Pages
        // only fit together when the order is total: votes first, as the list is shown,
        // then every column that tells two references of the book apart.
        query.order(QStringLiteral("votes"), false, true)
            .order(QStringLiteral("target_book"))
            .order(QStringLiteral("target_chapter"))
            .order(QStringLiteral("target_verse_start"))
            .order(QStringLiteral("target_verse_end"))
            .order(QStringLiteral("source_chapter"))
            .order(QStringLiteral("source_verse"));
        const QList<Json> rows = co_await selectAllPages(*backend, std::move(query));
        QList<CrossReference> references;
        references.reserve(rows.size());
        for (const Json &row : rows) {
            references.append(CrossReference::fromRow(row));
        }
        // The server puts null votes after negative ones; they rank as 0. The stable sort
        // keeps the server's total order among equal votes.
        std::stable_sort(
            references.begin(), references.end(), [](const CrossReference &a, const CrossReference &b) { return a.votes > b.votes; });
        co_return references;
    } catch (const std::exception &error) {
        // The key appears in the log, so the message shows whether a verse, chapter or book lookup
        // failed.
        debugPrint(QStringLiteral("[CrossReferences] lookup %1 failed: %2").arg(key, errorMessage(error)));
        co_return std::nullopt;
    }
}
