/*
 * Counts the approved rows of two catalogue tables by tradition and hands the scan sheet both
 * tallies together. A load goes through three layers: load() shares one run among its callers,
 * loadOnce() turns every outcome into a value or none, and tally() pages through one table and may
 * throw. Only a run in which both tallies finished is kept in m_info. loadTopicScanContext() puts
 * the canon's books before that and goes on even when they fail.
 */
#include "features/topics/application/topic_scan_catalog_info_loader.h"

#include "services/backend/postgrest_query.h"
#include "services/bible_canon.h"
#include "services/topics/topic_data.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

QString catalogFailure(const std::exception &error)
{
    const auto *known = dynamic_cast<const VellumarError *>(&error);
    return known ? known->message() : QString::fromUtf8(error.what());
}

} // namespace

TopicScanCatalogInfoLoader &TopicScanCatalogInfoLoader::instance()
{
    static TopicScanCatalogInfoLoader loader;
    return loader;
}

TopicScanCatalogInfoLoader::TopicScanCatalogInfoLoader(BackendReader backend)
    : m_backend(backend)
{ }

// A page shorter than kPageSize ends the count, so a table of exactly 2,000 approved rows takes
// three requests, the last one empty. Ordering by "id" keeps the offset pages from overlapping
// while the rows stay unchanged.
Task<QHash<QString, int>> TopicScanCatalogInfoLoader::tally(BackendReader backend, QString table, QString column)
{
    QHash<QString, int> counts;
    for (int from = 0;; from += kPageSize) {
        PostgrestQuery query(table);
        // The counted column alone: the order needs no "id" in the reply, which then has
        // half the bytes to read and decode.
        query.select(column).eq(QStringLiteral("status"), "approved").order(QStringLiteral("id")).limit(kPageSize).offset(from);
        auto reading = backend.select(std::move(query), kTopicReadLimit);
        const QList<Json> rows = co_await reading;
        for (const Json &row : rows) {
            const Json &value = JsonRead::memberOrNull(row, column.toStdString());
            counts[value.is_string() ? qs(value.get<std::string>()) : QString()] += 1;
        }
        if (rows.size() < kPageSize) {
            co_return counts;
        }
    }
}

// None stands for both an unconfigured backend and a failed load, which lets load() tell them from
// a real catalogue with no rows. If either tally throws, the other's figures are not returned
// alone.
Task<std::optional<TopicScanCatalogInfo>> TopicScanCatalogInfoLoader::loadOnce()
{
    if (!m_backend.isConfigured()) {
        co_return std::nullopt;
    }
    try {
        // Both tallies run at once.
        auto letters = tally(m_backend, QStringLiteral("letters_catalog"), QStringLiteral("tradition"));
        auto hymns = tally(m_backend, QStringLiteral("hymn_catalog"), QStringLiteral("hymnal_tradition"));
        TopicScanCatalogInfo info;
        info.letterCounts = co_await letters;
        info.hymnCounts = co_await hymns;
        co_return info;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanCatalogInfoLoader: load failed: ") + catalogFailure(error));
    }
    co_return std::nullopt;
}

Task<TopicScanCatalogInfo> TopicScanCatalogInfoLoader::load()
{
    if (m_info) {
        co_return *m_info;
    }
    if (!m_loading) {
        m_loading = share(loadOnce());
    }
    // A copy of the shared future is awaited because the first caller to resume clears m_loading
    // while others may still be waiting on it. After a failure both members are empty, so the next
    // call starts a new run.
    const SharedFuture<std::optional<TopicScanCatalogInfo>> loading = *m_loading;
    const std::optional<TopicScanCatalogInfo> info = co_await loading;
    m_loading.reset();
    if (info) {
        m_info = info;
    }
    co_return info.value_or(TopicScanCatalogInfo());
}

Task<TopicScanCatalogInfo> loadTopicScanContext(BibleCanon *canon, TopicScanCatalogInfoLoader *loader)
{
    TopicScanCatalogInfoLoader &figures = loader ? *loader : TopicScanCatalogInfoLoader::instance();
    const SharedFuture<QList<CanonBook>> books = share((canon ? *canon : BibleCanon::instance()).books());
    // Settled, not awaited: the context goes on either way, and an await after a catch
    // around another await in one coroutine is not safe with GCC 12.
    co_await books.settled();
    if (books.hasError()) {
        debugPrint(QStringLiteral("TopicScanCatalogInfoLoader: canon failed"));
    }
    auto loading = figures.load();
    const TopicScanCatalogInfo info = co_await loading;
    co_return info;
}
