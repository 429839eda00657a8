#pragma once

#include "features/topics/domain/topic_scan_scope.h"
#include "services/backend/bounded_select.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <optional>

class BibleCanon;

// How many approved letters and hymns each tradition of the backend's catalogues holds,
// for the scan sheet's cards and plan. A successful load is kept for the process; a load in
// flight is shared; the empty answer of an unconfigured backend or a failed load ("
// TopicScanCatalogInfoLoader: load failed: " + the error) is never kept, so a later call
// loads again.
class TopicScanCatalogInfoLoader
{
public:
    static constexpr int kPageSize = 1000;

    static TopicScanCatalogInfoLoader &instance();
    explicit TopicScanCatalogInfoLoader(BackendReader backend = {});

    // Never fails.
    Task<TopicScanCatalogInfo> load();

    // Rows of `table` with "status" "approved", counted by `column` (a value that is not
    // text under ""), read 1,000 a page ordered by "id" while a page is full. Throws.
    static Task<QHash<QString, int>> tally(BackendReader backend, QString table, QString column);

private:
    Task<std::optional<TopicScanCatalogInfo>> loadOnce();

    BackendReader m_backend;
    std::optional<TopicScanCatalogInfo> m_info;
    std::optional<SharedFuture<std::optional<TopicScanCatalogInfo>>> m_loading;
};

// What the scan sheet waits for before its cards show figures: the canon's books (for the
// book names), then the catalogue figures. Never fails: a canon that does not load is
// logged and the figures are still loaded.
Task<TopicScanCatalogInfo> loadTopicScanContext(BibleCanon *canon = nullptr, TopicScanCatalogInfoLoader *loader = nullptr);
