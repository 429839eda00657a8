#pragma once

#include "services/sync/user_row_sync.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class PreferenceStore;

// A verse or range an analysis was about.
struct AnalysisActivityRef
{
    // The book id.
    QString id;
    // The book's label for display ("1 John").
    QString book;
    int chapter = 0;
    int verse = 0;
    std::optional<int> verseEnd;

    // A ref whose book label is `label` without its chapter-and-verse tail ("1 John 3:16" →
    // "1 John").
    static AnalysisActivityRef fromLabel(
        const QString &bookId, int chapter, const QString &label, int verse, std::optional<int> verseEnd = std::nullopt);

    // {"id", "b", "c", "v"} and "e" when there is an end verse.
    Json toJson() const;
    // None without "id", "c" or "v"; "b" defaults to the id; numbers are cut to integers.
    static std::optional<AnalysisActivityRef> fromJson(const Json &json);

    bool operator==(const AnalysisActivityRef &) const = default;
};

// One leading result of an analysis with its share.
struct AnalysisShare
{
    QString name;
    int percent = 0;

    bool operator==(const AnalysisShare &) const = default;
};

// One analysis the user opened or saved.
struct AnalysisActivityEntry
{
    // "interpretive", "reference", "synthesis", "topic", ...
    QString kind;
    // At least one.
    QList<AnalysisActivityRef> refs;
    QList<AnalysisShare> shares;
    // The relation or synthesis type, where the kind has one.
    std::optional<QString> type;
    // Local time.
    QDateTime at;

    // The kind, "|" and the sorted "<book>.<chapter>:<verse>-<end>" texts joined by "+":
    // two entries of one key are the same activity, whatever their time, type or shares.
    QString dedupKey() const;

    // {"kind", "refs", "shares", "type" (when present), "at"}; "at" is local ISO-8601 with
    // milliseconds and no zone.
    Json toJson() const;
    // None without "kind", without a readable "at" (0 to 6 fractional digits, an optional
    // zone) or without a readable ref.
    static std::optional<AnalysisActivityEntry> fromJson(const Json &json);

    bool operator==(const AnalysisActivityEntry &) const = default;
};

// The user's recent and saved passage analyses, twenty each, newest first: kept per user in
// the preference store (under UserSession::key("analysis_activity")) and in the row-synced
// collections "analysis_saved" and "analysis_recent", so every device shows them.
//
// The lists follow the signed-in user: the first ensureLoaded after a change of namespace
// reads the new user's value and pulls the new user's rows. Preference and backend
// failures never reach the caller. All calls run on the UI loop.
class AnalysisActivityStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxEntries = 20;
    static inline const QString kPreferenceKey = QStringLiteral("analysis_activity");
    static inline const QString kSavedCollection = QStringLiteral("analysis_saved");
    static inline const QString kRecentCollection = QStringLiteral("analysis_recent");
    // The name its pull is registered under for app resumes.
    static inline const QString kRefreshName = QStringLiteral("analysis_activity");

    static AnalysisActivityStore &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit AnalysisActivityStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    ~AnalysisActivityStore() override;

    // Loads the lists of the current user namespace unless they are loaded already, then
    // starts a pull (not awaited). Notifies nobody.
    Task<> ensureLoaded();

    QList<AnalysisActivityEntry> saved() const { return m_saved; }
    QList<AnalysisActivityEntry> recent() const { return m_recent; }

    // Puts the entry first (an entry of the same key leaves its old place), keeps twenty,
    // saves, notifies and pushes the row (not awaited).
    Task<> recordRecent(AnalysisActivityEntry entry);
    Task<> recordSaved(AnalysisActivityEntry entry);

    // Merges the backend's rows into both lists and pushes what the backend lacks (not
    // awaited). A pull that finds the user changed meanwhile changes nothing.
    Task<> syncFromRemote();

    // The local list with the newer live rows taken in, newest first, at most twenty, and
    // whether it differs from the local list.
    static std::pair<bool, QList<AnalysisActivityEntry>> mergeEntries(
        const QList<AnalysisActivityEntry> &local, const QList<SyncedRow> &rows);
    // The rows to push: every local entry the backend has no row for, or an older one.
    static QList<SyncedRow> deltaFor(const QList<AnalysisActivityEntry> &local, const QList<SyncedRow> &rows);

Q_SIGNALS:
    void changed();

private:
    enum class ListKind { saved, recent };

    Task<> record(ListKind kind, AnalysisActivityEntry entry);
    PreferenceStore &prefs() const;
    void persist();

    PreferenceStore *m_prefs;
    QList<AnalysisActivityEntry> m_saved;
    QList<AnalysisActivityEntry> m_recent;
    std::optional<QString> m_namespace;
    // A pull still waiting when the store goes must not touch it.
    std::shared_ptr<bool> m_alive;
};
