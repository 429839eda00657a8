#pragma once

#include "features/paths/application/paths_store_deps.h"
#include "features/paths/domain/trivia_progress.h"
#include "services/sync/row_writes_in_turn.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class PreferenceStore;
struct SyncedRow;
struct TriviaQuestion;

using TriviaProgressStoreDeps = PathsStoreDeps;

// One user's Bible trivia: a result per chapter and the running answer statistics. The
// whole state is one JSON value under the per-user "bible_trivia_progress"; every chapter
// ("ch:" + chapter key) and the statistics ("stats") are mirrored to the synced rows of the
// same name and merged when pulled. Each change persists, then notifies, then sends its row
// without waiting. The store has no reset and writes no tombstones.
class TriviaProgressStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("bible_trivia_progress");
    static inline const QString kCollection = QStringLiteral("bible_trivia_progress");
    // The streak step every finished trivia round marks.
    static inline const QString kStreakStepId = QStringLiteral("paths:trivia");

    static TriviaProgressStore &instance();
    explicit TriviaProgressStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit TriviaProgressStore(TriviaProgressStoreDeps deps, QObject *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    const TriviaChapterMap &chapters() const { return m_chapters; }
    const TriviaStats &stats() const { return m_stats; }

    // Reads the current user's value (again at every call: a change of user runs it for
    // the new user), notifies, registers the pull with the resume refresh and starts it
    // without waiting. A value that does not read is kept aside and the progress starts
    // empty.
    Task<> initialize();

    // The question goes to the front of its chapter's missed list when wrong and leaves it
    // when right; the statistics count the answer.
    Task<> recordAnswer(TriviaQuestion question, bool right);
    // A finished chapter round: best raised only when higher, total replaced, one more run.
    // Answers bankStreak's flag.
    Task<bool> completeChapter(QString bookId, int chapter, int score, int questionCount);
    // Marks the trivia streak step today; true when that made today a new streak day.
    Task<bool> bankStreak();

    // The chapter's result; the empty result when there is none.
    TriviaChapterResult resultFor(const QString &bookId, int chapter) const;
    int completedCount(const std::optional<QString> &bookId = std::nullopt) const;
    QStringList missedIds() const;

    static TriviaRowsMerge mergeRows(const TriviaChapterMap &chapters, const TriviaStats &stats, const QList<SyncedRow> &rows);

    // Pull, merge and push of every record newer than its row. Dropped when the pull gave
    // nothing, the store is not loaded or the user changed while it ran.
    Task<> syncFromRemote();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString storedKey() const;
    qint64 now() const;
    Task<> persist();
    Task<> writeChapter(QString key, TriviaChapterResult result);
    void upsert(const QString &rowId, Json data, qint64 updatedAtMs);

    PathsStoreServices m_deps;
    bool m_loaded = false;
    // The namespace the state was read for: its key and its rows.
    QString m_namespace;
    TriviaChapterMap m_chapters;
    TriviaStats m_stats;
    RowWritesInTurn m_rowWrites;
};
