/*
 * Joins two sources into one cloud: the asset, read once, and the user's topic names from the
 * study store. The first value() call takes the names and starts the read; when that succeeds,
 * rebuild() parses both together. Later store changes come through onStudyChanged(), which parses
 * again when the names differ. Each outcome, cloud or error, replaces m_value before changed is
 * emitted.
 */
#include "features/topic_orbit/application/topic_cloud_provider.h"

#include "services/assets/asset_source.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

// FNV-1a over the UTF-16 units, each text closed by a unit no name holds, so that "ab",
// "c" and "a", "bc" differ.
void mixTopicName(quint64 &hash, const QString &text)
{
    constexpr quint64 prime = 1099511628211ULL;
    for (const QChar c : text) {
        hash = (hash ^ c.unicode()) * prime;
    }
    hash = (hash ^ 0xFFFFu) * prime;
}

} // namespace

TopicNames TopicNames::of(const QList<Topic> &topics)
{
    TopicNames out;
    out.signature = 14695981039346656037ULL;
    out.names.reserve(topics.size());
    // A repeated id overwrites its name in the table but still enters the signature.
    for (const Topic &topic : topics) {
        out.names.insert(topic.id, topic.name);
        mixTopicName(out.signature, topic.id);
        mixTopicName(out.signature, topic.name);
    }
    return out;
}

TopicCloudProvider::TopicCloudProvider(TopicCloudProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_study(deps.study)
{
    if (!m_deps.assets) {
        m_deps.assets = &AssetSource::instance();
    }
    if (m_study) {
        connect(m_study, &BibleStudyStore::changed, this, [this] { runGuarded([this] { onStudyChanged(); }, QStringLiteral("TopicCloudProvider")); });
    }
}

TopicCloudProvider::~TopicCloudProvider() = default;

SharedFuture<std::shared_ptr<const Json>> TopicCloudProvider::json()
{
    // The future is kept even when the read fails, so later callers get the same failure and no
    // second read.
    if (!m_json) {
        m_json = share(readAsset());
    }
    return *m_json;
}

Task<std::shared_ptr<const Json>> TopicCloudProvider::readAsset()
{
    const QString text = co_await m_deps.assets->loadString(kTopicCloudAsset);
    co_return std::make_shared<const Json>(parseJsonObject(text));
}

const TopicCloudValue &TopicCloudProvider::value()
{
    if (!m_started) {
        // Set before the read starts, so a listener calling value() from changed cannot start a
        // second one.
        m_started = true;
        if (m_study) {
            m_names = TopicNames::of(m_study->currentSnapshot().topics);
        }
        fireAndForget(awaitAsset(), QStringLiteral("TopicCloudProvider"));
    }
    return m_value;
}

Task<> TopicCloudProvider::awaitAsset()
{
    auto future = json();
    try {
        m_asset = co_await future;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicCloud] asset failed: %1").arg(errorMessage(error)));
        // m_asset stays null here, so later name changes are stored but parse nothing.
        m_value = {nullptr, errorMessage(error)};
        Q_EMIT changed();
        co_return;
    }
    rebuild();
}

void TopicCloudProvider::onStudyChanged()
{
    if (!m_started || !m_study) {
        return;
    }
    TopicNames names = TopicNames::of(m_study->currentSnapshot().topics);
    if (names == m_names) {
        return;
    }
    // Stored even while the asset loads; the first parse then uses the newest names.
    m_names = std::move(names);
    if (m_asset) {
        rebuild();
    }
}

void TopicCloudProvider::rebuild()
{
    ++m_parses;
    try {
        m_value = {TopicCloud::fromJson(*m_asset, m_names.names), std::nullopt};
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicCloud] asset does not decode: %1").arg(errorMessage(error)));
        // A failed parse also drops the former cloud.
        m_value = {nullptr, errorMessage(error)};
    }
    Q_EMIT changed();
}
