#include "services/topics/topic_associations_service.h"

#include "services/backend/postgrest_query.h"
#include "utils/log.h"

namespace {

QHash<QString, int> tally(const QList<Json> &rows)
{
    QHash<QString, int> counts;
    for (const Json &row : rows) {
        const Json &topic = JsonRead::memberOrNull(row, "topic_id");
        if (topic.is_string()) {
            ++counts[qs(topic.get_ref<const std::string &>())];
        }
    }
    return counts;
}

QHash<QString, QStringList> groupBy(const QList<Json> &rows, const char *idColumn)
{
    QHash<QString, QStringList> groups;
    for (const Json &row : rows) {
        const Json &id = JsonRead::memberOrNull(row, idColumn);
        const Json &topic = JsonRead::memberOrNull(row, "topic_id");
        if (id.is_string() && topic.is_string()) {
            groups[qs(id.get_ref<const std::string &>())].append(qs(topic.get_ref<const std::string &>()));
        }
    }
    return groups;
}

Json jsonArray(const QList<Json> &rows)
{
    Json list = Json::array();
    for (const Json &row : rows) {
        list.push_back(row);
    }
    return list;
}

QString whatFailed(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

TopicAssociationsService &TopicAssociationsService::instance()
{
    static TopicAssociationsService service;
    return service;
}

TopicAssociationsService::TopicAssociationsService()
    : TopicAssociationsService(TopicDataDeps())
{ }

TopicAssociationsService::TopicAssociationsService(TopicDataDeps deps, TopicOfflineAssets *offline)
    : m_deps(deps)
    , m_backend{deps.client, deps.scheduler}
    , m_offline(offline ? offline : &TopicOfflineAssets::instance())
    , m_alive(std::make_shared<bool>(true))
{ }

TopicAssociationsService::~TopicAssociationsService()
{
    *m_alive = false;
}

bool TopicAssociationsService::isLoaded() const
{
    return m_letterCounts && m_hymnCounts && m_hymnTopicIds && m_letterTopicIds;
}

Task<QList<Json>> TopicAssociationsService::fetchAll(BackendReader backend, QString table, QString columns)
{
    QList<Json> rows;
    for (int from = 0;; from += kPageSize) {
        PostgrestQuery page(table);
        page.select(columns).offset(from).limit(kPageSize);
        auto reading = backend.select(std::move(page), kTopicReadLimit);
        const QList<Json> part = co_await reading;
        rows.append(part);
        if (part.size() < kPageSize) {
            co_return rows;
        }
    }
}

Task<> TopicAssociationsService::ensureLoaded()
{
    if (isLoaded()) {
        co_return;
    }
    if (!m_load) {
        m_load = share(loadCounts());
    }
    const SharedFuture<void> load = *m_load;
    try {
        co_await load;
    } catch (...) {
        m_load.reset();
        throw;
    }
    m_load.reset();
}

Task<> TopicAssociationsService::loadCounts()
{
    const std::shared_ptr<bool> alive = m_alive;
    auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
    if (co_await gate) {
        try {
            // Both tables at once.
            auto letters = fetchAll(m_backend, QStringLiteral("letter_topics"), QStringLiteral("letter_id, topic_id"));
            auto hymns = fetchAll(m_backend, QStringLiteral("hymn_topics"), QStringLiteral("hymn_id, topic_id"));
            const QList<Json> letterRows = co_await letters;
            const QList<Json> hymnRows = co_await hymns;
            if (!*alive) {
                co_return;
            }
            m_letterCounts = tally(letterRows);
            m_letterTopicIds = groupBy(letterRows, "letter_id");
            m_hymnCounts = tally(hymnRows);
            m_hymnTopicIds = groupBy(hymnRows, "hymn_id");
            co_return;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("TopicAssociationsService: count load failed: ") + whatFailed(error));
        }
    }
    auto reading = m_offline->counts();
    const std::optional<Json> counts = co_await reading;
    if (!counts || !*alive) {
        co_return;
    }
    m_letterCounts = TopicOfflineAssets::intMap(JsonRead::memberOrNull(*counts, "letterCounts"));
    m_hymnCounts = TopicOfflineAssets::intMap(JsonRead::memberOrNull(*counts, "hymnCounts"));
    m_letterTopicIds = TopicOfflineAssets::stringListMap(JsonRead::memberOrNull(*counts, "letterTopicIds"));
    m_hymnTopicIds = TopicOfflineAssets::stringListMap(JsonRead::memberOrNull(*counts, "hymnTopicIds"));
}

Task<QList<TopicHymnSummary>> TopicAssociationsService::hymnsForTopic(QString topicId)
{
    auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
    if (co_await gate) {
        try {
            PostgrestQuery query(QStringLiteral("hymn_topics"));
            query.select(QStringLiteral("hymn_id,attestation_kind,hymn_catalog(") + kHymnCatalogColumns + QLatin1Char(')'))
                .eq(QStringLiteral("topic_id"), ss(topicId));
            auto reading = m_backend.select(std::move(query), kTopicReadLimit);
            const QList<Json> rows = co_await reading;
            co_return mapTopicHymnRows(jsonArray(rows));
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("TopicAssociationsService: hymnsForTopic failed: ") + whatFailed(error));
        }
    }
    auto reading = m_offline->detail(topicId);
    const std::optional<Json> detail = co_await reading;
    co_return mapTopicHymnRows(detail ? JsonRead::memberOrNull(*detail, "hymns") : Json());
}

Task<QList<TopicLetterSummary>> TopicAssociationsService::lettersForTopic(QString topicId)
{
    auto gate = topicQueriesOnline(m_backend, m_deps.connectivity);
    if (co_await gate) {
        try {
            PostgrestQuery query(QStringLiteral("letter_topics"));
            query.select(QStringLiteral("letter_id,attestation_kind,letters_catalog(") + kLetterCatalogColumns + QLatin1Char(')'))
                .eq(QStringLiteral("topic_id"), ss(topicId));
            auto reading = m_backend.select(std::move(query), kTopicReadLimit);
            const QList<Json> rows = co_await reading;
            co_return mapTopicLetterRows(jsonArray(rows));
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("TopicAssociationsService: lettersForTopic failed: ") + whatFailed(error));
        }
    }
    auto reading = m_offline->detail(topicId);
    const std::optional<Json> detail = co_await reading;
    co_return mapTopicLetterRows(detail ? JsonRead::memberOrNull(*detail, "letters") : Json());
}
