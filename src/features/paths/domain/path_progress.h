#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct SyncedRow;

// Where one study path stands for the user. The zero progress (false and all zeros) is
// that of a path never played.
struct PathProgress
{
    // Completed at least once.
    bool completed = false;
    // Next question of the current run, from 0.
    qint64 question = 0;
    // Right answers of the current run; after a completion, of the completed run.
    qint64 correct = 0;
    // Questions of the current or last run.
    qint64 total = 0;
    // Completed runs.
    qint64 runs = 0;
    // Epoch milliseconds of the last completion; 0 means never.
    qint64 completedAtMs = 0;
    // Epoch milliseconds of the last change.
    qint64 updatedAtMs = 0;

    // `completed` only for a stored true; numbers may be reals (cut); missing, null or
    // anything else reads 0.
    static PathProgress fromJson(const Json &json);
    // All seven keys, in field order.
    Json toJson() const;
    PathProgress copyWith(std::optional<bool> completed = std::nullopt, std::optional<qint64> question = std::nullopt,
        std::optional<qint64> correct = std::nullopt, std::optional<qint64> total = std::nullopt, std::optional<qint64> runs = std::nullopt,
        std::optional<qint64> completedAtMs = std::nullopt, std::optional<qint64> updatedAtMs = std::nullopt) const;

    // Completed on the local date of `moment` (never when `completedAtMs` is 0).
    bool completedOn(const QDateTime &moment) const;

    bool operator==(const PathProgress &) const = default;
};

// Over the seven fields in field order, so equal progress hashes alike.
size_t qHash(const PathProgress &progress, size_t seed = 0) noexcept;

// Progress by path id, in insertion order (the stored object's order).
class PathProgressMap
{
public:
    using Entry = std::pair<QString, PathProgress>;

    const std::vector<Entry> &entries() const { return m_entries; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const PathProgress *find(const QString &pathId) const;
    // Replaces the entry in its place, or appends a new one.
    void put(const QString &pathId, PathProgress progress);

    bool operator==(const PathProgressMap &) const = default;

private:
    std::vector<Entry> m_entries;
};

// A progress map cut in two by set: what stays, and the keys that went, in map order.
struct PathSetSplit
{
    PathProgressMap kept;
    QStringList removed;
};

// A copy of the map without the set's entries: those whose key begins with the set id and
// ":", so a set whose id merely starts with the same characters keeps its own.
PathSetSplit pathProgressWithoutSet(const PathProgressMap &progress, const QString &setId);

// "<set id>:<index>", the path id of a set's path.
QString pathIdOf(const QString &setId, int index);
// Paths of the set stored as completed.
int pathSetCompletedCount(const PathProgressMap &progress, const QString &setId);
// The path that opens next: the first of 1…count not completed; when all are, the count
// (1 when the count is below 1).
int pathActiveIndex(const PathProgressMap &progress, const QString &setId, int count);

struct PathRowsMerge
{
    bool changed = false;
    PathProgressMap progress;
};

// Pulled rows merged into the local map, row by row: tombstones skipped (they neither
// delete nor change local progress), the later `updatedAtMs` wins, equal ones combine
// field by field (completed when either is, the larger numbers).
PathRowsMerge mergePathProgressRows(const PathProgressMap &local, const QList<SyncedRow> &rows);
