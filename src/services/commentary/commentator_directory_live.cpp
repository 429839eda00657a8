/*
 * Fetches commentator records from two places, the catalogue and a hosted JSON file, and joins
 * them into one list. fetch() stores a shared future and starts fulfilLive, which awaits
 * fetchLive, records the outcome in the one LiveState and then answers the waiters. Each half
 * turns its own errors and timeouts into an empty list, so one can fail without losing the other.
 * The generation number ties a running fetch to the dependencies it began with.
 */
#include "services/commentary/commentator_directory_live.h"

#include "services/backend/supabase_client.h"
#include "services/commentary/catalog_periods.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/downloads/binary_download_client.h"
#include "utils/async.h"
#include "utils/json_decode.h"

#include <QUrl>

namespace {

struct LiveState
{
    CommentatorDirectoryLiveDeps deps;
    // A running fetch or a finished one that brought records; an empty answer clears it.
    std::optional<SharedFuture<QList<Commentator>>> pending;
    // None until a fetch finishes; an empty list means that one finished without records.
    std::optional<QList<Commentator>> last;
    // Bumped by a reset, so that a fetch of an earlier set-up stores nothing.
    int generation = 0;
};

LiveState &liveState()
{
    static LiveState state;
    return state;
}

CommentaryCatalogService &catalogOf(const CommentatorDirectoryLiveDeps &deps)
{
    return deps.catalog ? *deps.catalog : CommentaryCatalogService::instance();
}

// Books and entries stay at their defaults, so in mergedWith these rows can add new ids but not
// replace known ones.
QList<Commentator> catalogCommentators(const QList<CatalogEntry> &rows)
{
    QList<Commentator> list;
    for (const CatalogEntry &row : rows) {
        Commentator c;
        c.id = row.id;
        c.name = row.author;
        c.category = row.category;
        c.century = catalogPeriodCenturyNumber(row.period).value_or(0);
        c.portrait = row.portraitUrl;
        list.append(c);
    }
    return list;
}

// The dependencies are taken by value so that they live as long as the coroutine. A timeout leaves
// rows empty and falls through to the same empty list as an error.
Task<QList<Commentator>> fetchCatalogHalf(CommentatorDirectoryLiveDeps deps)
{
    try {
        auto reading = withTimeout(deps.backend.scheduler(), CommentatorDirectoryLive::kLimit, catalogOf(deps).fetchCatalog());
        const std::optional<QList<CatalogEntry>> rows = co_await reading;
        if (rows) {
            co_return catalogCommentators(*rows);
        }
    } catch (const std::exception &) {
        // Silent: without the catalogue the built-in directory stands.
    }
    co_return QList<Commentator>();
}

Task<QList<Commentator>> fetchHostedHalf(CommentatorDirectoryLiveDeps deps)
{
    try {
        QString base = deps.backend.client()->config().url;
        // kHostedPath starts with a slash, so a base that kept its own would give "//storage".
        while (base.endsWith(QLatin1Char('/'))) {
            base.chop(1);
        }
        // A plain public GET: the hosted file needs none of the backend's headers.
        auto reading = withTimeout(deps.backend.scheduler(), CommentatorDirectoryLive::kLimit,
                                   BinaryDownloadClient::readBytes(QUrl(base + CommentatorDirectoryLive::kHostedPath)));
        const std::optional<QByteArray> bytes = co_await reading;
        if (bytes) {
            // Text that is not JSON throws in parseCommentators and ends in the catch below, like
            // a failed download.
            co_return parseCommentators(decodeUtf8Strictly(*bytes, QStringLiteral("The commentator directory")));
        }
    } catch (const std::exception &) {
        // Silent: a missing or broken hosted copy leaves the other half.
    }
    co_return QList<Commentator>();
}

Task<QList<Commentator>> fetchLive(CommentatorDirectoryLiveDeps deps)
{
    if (!deps.backend.isConfigured()) {
        co_return QList<Commentator>();
    }
    // Both start before either is awaited, so they run together.
    SharedFuture<QList<Commentator>> catalog = share(fetchCatalogHalf(deps));
    SharedFuture<QList<Commentator>> hosted = share(fetchHostedHalf(deps));
    QList<Commentator> live = co_await catalog;
    const QList<Commentator> over = co_await hosted;
    // Hosted records go last because the constructor lets a later duplicate win: catalogue a, b
    // and hosted b', c give a, b', c.
    live.append(over);
    co_return CommentatorDirectory(live).authors();
}

Task<> fulfilLive(CommentatorDirectoryLiveDeps deps, int generation, Promise<QList<Commentator>> promise)
{
    auto fetching = fetchLive(deps);
    const QList<Commentator> live = co_await fetching;
    LiveState &state = liveState();
    // After a reset the result still goes to those who waited for it, but the state now belongs to
    // the new dependencies and is left alone.
    if (state.generation == generation) {
        state.last = live;
        // Cleared before the promise is answered, so a waiter that asks again at once starts a new
        // fetch.
        if (live.isEmpty()) {
            state.pending.reset();
        }
    }
    promise.setValue(live);
}

} // namespace

Task<QList<Commentator>> CommentatorDirectoryLive::fetch()
{
    LiveState &state = liveState();
    std::optional<SharedFuture<QList<Commentator>>> current = state.pending;
    if (!current) {
        Promise<QList<Commentator>> promise;
        current = promise.future();
        // Stored before the fetch starts: without a backend it can finish at once, and storing
        // afterwards would put back the empty result it had just cleared.
        state.pending = current;
        fireAndForget(fulfilLive(state.deps, state.generation, promise), QStringLiteral("CommentatorDirectoryLive: fetch"));
    }
    const SharedFuture<QList<Commentator>> fetching = *current;
    co_return co_await fetching;
}

std::optional<QList<Commentator>> CommentatorDirectoryLive::lastResult()
{
    return liveState().last;
}

void CommentatorDirectoryLive::setDepsForTesting(CommentatorDirectoryLiveDeps deps)
{
    LiveState &state = liveState();
    state.deps = deps;
    state.pending.reset();
    state.last.reset();
    // Clearing the fields does not stop a running fetch; the new number keeps it from writing its
    // result here later.
    ++state.generation;
}
