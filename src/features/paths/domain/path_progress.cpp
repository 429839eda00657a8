/*
 * Turns one path's progress to and from JSON, keeps the records of many paths by path id, and
 * works out what a set has completed and which of its paths opens next. Functions about a set
 * recognise its entries by the "<set id>:" prefix of their keys. Pulled rows pass through the JSON
 * reader and are merged into a copy of the local map, returned with a flag that tells whether it
 * differs. The map is a vector searched from the front, so a lookup takes time in proportion to
 * its size.
 */
#include "features/paths/domain/path_progress.h"

#include "features/paths/domain/progress_json.h"
#include "services/sync/user_row_sync.h"

#include <QHash>

#include <algorithm>

PathProgress PathProgress::fromJson(const Json &json)
{
    PathProgress progress;
    if (!json.is_object()) {
        return progress;
    }
    const auto completed = json.find("completed");
    // The tests must run in this order: a missing key is never dereferenced, and a value of
    // another type, such as 1 or "true", reads as false without being converted.
    progress.completed = completed != json.end() && completed->is_boolean() && completed->get<bool>();
    progress.question = progressWholeNumber(json, "question");
    progress.correct = progressWholeNumber(json, "correct");
    progress.total = progressWholeNumber(json, "total");
    progress.runs = progressWholeNumber(json, "runs");
    progress.completedAtMs = progressWholeNumber(json, "completedAtMs");
    progress.updatedAtMs = progressWholeNumber(json, "updatedAtMs");
    return progress;
}

Json PathProgress::toJson() const
{
    return Json{{"completed", completed}, {"question", question}, {"correct", correct}, {"total", total}, {"runs", runs},
        {"completedAtMs", completedAtMs}, {"updatedAtMs", updatedAtMs}};
}

// Only an absent argument keeps the old value; passing 0 or false sets the field. The values are
// handed over by position, so they must follow the order in which the struct declares its fields.
PathProgress PathProgress::copyWith(std::optional<bool> completed, std::optional<qint64> question, std::optional<qint64> correct,
    std::optional<qint64> total, std::optional<qint64> runs, std::optional<qint64> completedAtMs, std::optional<qint64> updatedAtMs) const
{
    return PathProgress{completed.value_or(this->completed), question.value_or(this->question), correct.value_or(this->correct),
        total.value_or(this->total), runs.value_or(this->runs), completedAtMs.value_or(this->completedAtMs),
        updatedAtMs.value_or(this->updatedAtMs)};
}

bool PathProgress::completedOn(const QDateTime &moment) const
{
    // Without this test, 0 would count as a real moment at the 1970 epoch and could match a
    // `moment` on that date.
    if (completedAtMs == 0) {
        return false;
    }
    return QDateTime::fromMSecsSinceEpoch(completedAtMs).toLocalTime().date() == moment.toLocalTime().date();
}

const PathProgress *PathProgressMap::find(const QString &pathId) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) { return entry.first == pathId; });
    // The pointer leads into the vector, so a later `put` that appends may leave it dangling; use
    // or copy the entry before changing the map.
    return found == m_entries.end() ? nullptr : &found->second;
}

void PathProgressMap::put(const QString &pathId, PathProgress progress)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) { return entry.first == pathId; });
    if (found != m_entries.end()) {
        found->second = progress;
    } else {
        m_entries.emplace_back(pathId, progress);
    }
}

PathSetSplit pathProgressWithoutSet(const PathProgressMap &progress, const QString &setId)
{
    const QString prefix = setId + QLatin1Char(':');
    PathSetSplit split;
    for (const auto &[pathId, entry] : progress.entries()) {
        if (pathId.startsWith(prefix)) {
            split.removed.append(pathId);
        } else {
            split.kept.put(pathId, entry);
        }
    }
    return split;
}

size_t qHash(const PathProgress &progress, size_t seed) noexcept
{
    return qHashMulti(seed, progress.completed, progress.question, progress.correct, progress.total, progress.runs, progress.completedAtMs,
        progress.updatedAtMs);
}

QString pathIdOf(const QString &setId, int index)
{
    return setId + QLatin1Char(':') + QString::number(index);
}

int pathSetCompletedCount(const PathProgressMap &progress, const QString &setId)
{
    const QString prefix = setId + QLatin1Char(':');
    return int(std::count_if(progress.entries().begin(), progress.entries().end(),
        [&](const PathProgressMap::Entry &entry) { return entry.second.completed && entry.first.startsWith(prefix); }));
}

int pathActiveIndex(const PathProgressMap &progress, const QString &setId, int count)
{
    // With paths 1 and 3 of 3 completed this returns 2: a gap comes before later completions, and
    // a path without an entry counts as not completed.
    for (int index = 1; index <= count; ++index) {
        const PathProgress *stored = progress.find(pathIdOf(setId, index));
        if (!stored || !stored->completed) {
            return index;
        }
    }
    return std::max(count, 1);
}

PathRowsMerge mergePathProgressRows(const PathProgressMap &local, const QList<SyncedRow> &rows)
{
    PathRowsMerge merge{false, local};
    for (const SyncedRow &row : rows) {
        if (row.isTombstone()) {
            continue;
        }
        const PathProgress remote = PathProgress::fromJson(row.data);
        // The lookup goes to the merge so far, not to `local`, so two rows with the same id in one
        // pull are merged with each other too.
        const PathProgress *mine = merge.progress.find(row.id);
        PathProgress merged = remote;
        if (mine && remote.updatedAtMs < mine->updatedAtMs) {
            merged = *mine;
        } else if (mine && remote.updatedAtMs == mine->updatedAtMs) {
            // Neither side is newer here. Local question 4, correct 3 against remote question 2,
            // correct 5 gives question 4, correct 5, whichever side is local.
            merged = PathProgress{mine->completed || remote.completed, std::max(mine->question, remote.question),
                std::max(mine->correct, remote.correct), std::max(mine->total, remote.total), std::max(mine->runs, remote.runs),
                std::max(mine->completedAtMs, remote.completedAtMs), mine->updatedAtMs};
        }
        // An older pulled row leaves `merged` equal to the local entry, so `changed` stays as it
        // was. The comparison has to come before `put`, which may overwrite or move what `mine`
        // points to.
        if (!mine || merged != *mine) {
            merge.progress.put(row.id, merged);
            merge.changed = true;
        }
    }
    return merge;
}
