/*
 * Holds one user's study path progress in memory, saves the whole map to the preferences and
 * mirrors single entries to synced rows. initialize loads the map for the current namespace and
 * starts a pull; advance and complete derive a new entry and hand it to write, which stamps,
 * saves, announces and sends it. m_namespace ties the map to the user it was read for. initialize
 * has to run before any change, because persist replaces the stored map with the one in memory.
 */
#include "features/paths/application/path_progress_store.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QHash>
#include <QPointer>

namespace {

const QString kPathStoreTag = QStringLiteral("PathProgressStore");

// The stored map, or nothing when it is not an object of objects: such a value is dropped
// whole (and was kept aside by the caller).
std::optional<PathProgressMap> decodePathProgress(const Json &stored)
{
    if (!stored.is_object()) {
        return std::nullopt;
    }
    PathProgressMap map;
    for (const auto &[pathId, progress] : stored.items()) {
        // One entry that is not an object rejects the whole map: {"a:1": {}, "a:2": 5} gives
        // nothing, rather than a map with a:1 alone that the next persist would write as if it
        // were complete.
        if (!progress.is_object()) {
            return std::nullopt;
        }
        map.put(qs(pathId), PathProgress::fromJson(progress));
    }
    return map;
}

} // namespace

PathProgressStore &PathProgressStore::instance()
{
    static PathProgressStore store;
    return store;
}

PathProgressStore::PathProgressStore(PreferenceStore *prefs, QObject *parent)
    : PathProgressStore(PathProgressStoreDeps{prefs}, parent)
{ }

PathProgressStore::PathProgressStore(PathProgressStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_namespace(UserSession::currentNamespace())
{ }

QString PathProgressStore::pathsStreakStepId(const QString &pathId)
{
    return QStringLiteral("paths:") + pathId;
}

PreferenceStore &PathProgressStore::prefs() const
{
    return m_deps.prefs();
}

QString PathProgressStore::progressKey() const
{
    return kProgressKey + QLatin1Char('_') + m_namespace;
}

bool PathProgressStore::ownsSession() const
{
    // After a change of user this is false until initialize runs again. Until then changes still
    // land under the old user's preference key, but no row is sent, since path ids name no user
    // and the session is already another's.
    return m_namespace == UserSession::currentNamespace();
}

Task<> PathProgressStore::initialize()
{
    m_namespace = UserSession::currentNamespace();
    const QString key = progressKey();
    PathProgressMap progress;
    if (const std::optional<Json> stored = PerUserJsonStore::readStoredJson(prefs(), key, kPathStoreTag)) {
        if (std::optional<PathProgressMap> decoded = decodePathProgress(*stored)) {
            progress = std::move(*decoded);
        } else {
            PerUserJsonStore::keepDamagedValue(prefs(), key, kPathStoreTag, QStringLiteral("not an object of progress objects"));
        }
    }
    // Assigned even when nothing was read, so that the previous user's entries do not stay in
    // memory under the new namespace.
    m_progress = std::move(progress);
    m_selectedSetId = PerUserJsonStore::readStoredText(prefs(), kSetKey + QLatin1Char('_') + m_namespace, kPathStoreTag);
    // Has to be true before the pull comes back, as syncFromRemote drops its rows otherwise.
    m_initialized = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    fireAndForget(syncFromRemote(), kPathStoreTag);
    co_return;
}

PathProgress PathProgressStore::progressFor(const QString &pathId) const
{
    const PathProgress *stored = m_progress.find(pathId);
    return stored ? *stored : PathProgress{};
}

Task<> PathProgressStore::advance(QString pathId, int question, int correct, int total)
{
    const PathProgress next = progressFor(pathId).copyWith(std::nullopt, question, correct, total);
    auto writing = write(pathId, next);
    co_await writing;
}

Task<bool> PathProgressStore::complete(QString pathId, int correct, int total)
{
    const PathProgress current = progressFor(pathId);
    // The place goes back to 0 and runs grows by one; runs is part of the salt of the question
    // draws, so the next run is drawn from new seeds.
    const PathProgress next = current.copyWith(true, 0, correct, total, current.runs + 1, m_deps.clock().nowMs());
    auto writing = write(pathId, next);
    // Recorded before the streak is touched, so a failure there still leaves the run completed.
    co_await writing;
    DevotionalStreakStore &streak = m_deps.streak();
    auto marking = streak.setStepDone(pathsStreakStepId(pathId));
    const bool banked = co_await marking;
    co_return banked;
}

int PathProgressStore::completedCount(const QString &setId) const
{
    return pathSetCompletedCount(m_progress, setId);
}

bool PathProgressStore::setComplete(const QString &setId, int count) const
{
    // Without the first test a set of no paths would count as complete, since 0 >= 0 holds.
    return count >= 1 && completedCount(setId) >= count;
}

bool PathProgressStore::completedToday() const
{
    const QDateTime now = m_deps.clock().now();
    return std::any_of(m_progress.entries().begin(), m_progress.entries().end(),
        [&](const PathProgressMap::Entry &entry) { return entry.second.completedOn(now); });
}

int PathProgressStore::activeIndex(const QString &setId, int count) const
{
    return pathActiveIndex(m_progress, setId, count);
}

Task<> PathProgressStore::chooseSet(QString setId)
{
    if (m_selectedSetId == setId) {
        co_return;
    }
    m_selectedSetId = setId;
    prefs().setString(kSetKey + QLatin1Char('_') + m_namespace, setId);
    Q_EMIT changed();
}

Task<> PathProgressStore::resetSet(QString setId)
{
    PathSetSplit split = withoutSet(m_progress, setId);
    if (split.removed.isEmpty()) {
        co_return;
    }
    m_progress = std::move(split.kept);
    const QStringList removed = split.removed;
    persist();
    Q_EMIT changed();
    if (!ownsSession()) {
        co_return;
    }
    for (const QString &pathId : removed) {
        m_rowWrites.send(pathId, [pathId] { return UserRowSync::tombstone(kCollection, pathId); });
    }
}

PathSetSplit PathProgressStore::withoutSet(const PathProgressMap &progress, const QString &setId)
{
    return pathProgressWithoutSet(progress, setId);
}

PathRowsMerge PathProgressStore::mergeAll(const PathProgressMap &local, const QList<SyncedRow> &rows)
{
    return mergePathProgressRows(local, rows);
}

void PathProgressStore::persist()
{
    Json map = Json::object();
    for (const auto &[pathId, progress] : m_progress.entries()) {
        map[ss(pathId)] = progress.toJson();
    }
    prefs().setString(progressKey(), toJsonString(map));
}

Task<> PathProgressStore::write(QString pathId, PathProgress progress)
{
    // The entry and its row get the same stamp, which lets syncFromRemote tell by comparing them
    // which one is newer.
    progress.updatedAtMs = m_deps.clock().nowMs();
    m_progress.put(pathId, progress);
    persist();
    Q_EMIT changed();
    if (ownsSession()) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(progress.updatedAtMs);
        m_rowWrites.send(pathId, [data = progress.toJson(), pathId, at] { return UserRowSync::upsert(kCollection, data, pathId, at); });
    }
    co_return;
}

Task<> PathProgressStore::syncFromRemote()
{
    const QString noted = UserSession::currentNamespace();
    const QPointer<PathProgressStore> alive(this);
    auto fetching = UserRowSync::fetchAll(kCollection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // alive is tested first, since the store may be gone after the wait and the later tests read
    // its members. Two namespace tests are needed: the session may have moved to another user, or
    // the map in memory may belong to a user other than the one the rows were fetched for.
    if (!alive || !rows || !m_initialized || UserSession::currentNamespace() != noted || m_namespace != noted) {
        co_return;
    }
    // Merges into the map as it stands now, so changes made during the fetch take part.
    PathRowsMerge merge = mergeAll(m_progress, *rows);
    if (merge.changed) {
        m_progress = std::move(merge.progress);
        persist();
        Q_EMIT changed();
    }
    const QHash<QString, qint64> rowTimes = UserRowSync::updateTimesById(*rows);
    QList<SyncedRow> push;
    for (const auto &[pathId, progress] : m_progress.entries()) {
        // A path without a row reads as -1, so an entry stamped 0 or later is pushed. With a row
        // at 1000, an entry at 1500 is pushed and one at 1000 is not.
        if (rowTimes.value(pathId, -1) < progress.updatedAtMs) {
            push.append(SyncedRow{pathId, progress.toJson(), QDateTime::fromMSecsSinceEpoch(progress.updatedAtMs), std::nullopt});
        }
    }
    if (!push.isEmpty()) {
        auto pushing = UserRowSync::upsertAll(kCollection, std::move(push));
        co_await pushing;
    }
}
