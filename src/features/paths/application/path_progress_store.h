#pragma once

#include "features/paths/application/paths_store_deps.h"
#include "features/paths/domain/path_progress.h"
#include "services/sync/row_writes_in_turn.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class PreferenceStore;
struct SyncedRow;

using PathProgressStoreDeps = PathsStoreDeps;

// The signed-in user's progress through every study path, by path id ("<set>:<n>"), and
// the catechism set the user chose. The progress is one JSON object under the per-user
// "study_paths_progress", mirrored to the synced rows of the same name (one row per path)
// and merged when pulled; the chosen set is the per-user text "study_paths_set" and stays
// on the device. Each change persists, then notifies, then sends its row without waiting.
class PathProgressStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kProgressKey = QStringLiteral("study_paths_progress");
    static inline const QString kSetKey = QStringLiteral("study_paths_set");
    static inline const QString kCollection = QStringLiteral("study_paths_progress");

    static PathProgressStore &instance();
    explicit PathProgressStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PathProgressStore(PathProgressStoreDeps deps, QObject *parent = nullptr);

    // "paths:" and the path id: the devotional streak step of a completed path.
    static QString pathsStreakStepId(const QString &pathId);

    bool isInitialized() const { return m_initialized; }
    bool isLoaded() const { return m_initialized; }
    const PathProgressMap &progress() const { return m_progress; }
    const std::vector<PathProgressMap::Entry> &entries() const { return m_progress.entries(); }
    const std::optional<QString> &selectedSetId() const { return m_selectedSetId; }

    // Reads the current user's progress and chosen set again at every call (a change of
    // user runs it for the new user), notifies, registers the pull with the resume refresh
    // and starts it without waiting. Stored progress that does not read whole is kept
    // aside and the map starts empty.
    Task<> initialize();

    PathProgress progressFor(const QString &pathId) const;
    // The path's place in its run; completed, runs and the completion time stay.
    Task<> advance(QString pathId, int question, int correct, int total);
    // A finished run; answers true when it banked today in the devotional streak.
    Task<bool> complete(QString pathId, int correct, int total);

    int completedCount(const QString &setId) const;
    // At least one path, and every one of them completed.
    bool setComplete(const QString &setId, int count) const;
    // Some path was completed on the current local date.
    bool completedToday() const;
    int activeIndex(const QString &setId, int count) const;

    // Makes the set the chosen one and stores it; nothing when it is already.
    Task<> chooseSet(QString setId);
    // The map without the set's entries and the keys taken out; the first step of resetSet.
    static PathSetSplit withoutSet(const PathProgressMap &progress, const QString &setId);
    // Forgets every path of the set, persists, notifies and tombstones each forgotten row;
    // nothing when the set has no entries. The chosen set stays.
    Task<> resetSet(QString setId);

    static PathRowsMerge mergeAll(const PathProgressMap &local, const QList<SyncedRow> &rows);
    // Pull, merge and push of every entry newer than its row. Dropped when the pull gave
    // nothing, the store is not initialised or the user changed while it ran.
    Task<> syncFromRemote();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString progressKey() const;
    bool ownsSession() const;
    void persist();
    Task<> write(QString pathId, PathProgress progress);

    PathsStoreServices m_deps;
    bool m_initialized = false;
    // The namespace the state was read for: its keys and its rows.
    QString m_namespace;
    PathProgressMap m_progress;
    std::optional<QString> m_selectedSetId;
    RowWritesInTurn m_rowWrites;
};
