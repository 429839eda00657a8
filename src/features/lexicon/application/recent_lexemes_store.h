#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

struct RecentLexemesStoreDeps
{
    // Default: the app's store, looked up at each use.
    PreferenceStore *prefs = nullptr;
    // Awaited before the first read, so that the list read is that of the user the start-up
    // signs in (the app waits there for the session's queued change of user). None: read
    // at once.
    std::function<Task<>()> beforeFirstRead;
};

// The words the reader opened last, most recent first, without repeats, at most eight;
// kept per user under "recent_lexemes" as a JSON array of Strong's ids. Read once per run
// on the first initialize or record, and again by reload after a change of user.
class RecentLexemesStore : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxIds = 8;
    static inline const QString kKey = QStringLiteral("recent_lexemes");

    static RecentLexemesStore &instance();
    RecentLexemesStore();
    explicit RecentLexemesStore(RecentLexemesStoreDeps deps, QObject *parent = nullptr);

    // Reads the list once and notifies; later calls do nothing (a first read in flight is
    // shared).
    Task<> initialize();
    // Reads the signed-in user's list now and notifies.
    Task<> reload();
    // Puts the id first (dropping the oldest past eight), saves and notifies; nothing for
    // an empty id or the id already first. Waits for the first read, so a word opened
    // during start-up is kept; a record that the user changed under while it waited is
    // dropped, so that one user's word never lands in another's list.
    Task<> record(QString strong);

    bool isLoaded() const { return m_loaded; }
    QStringList recent() const { return m_ids; }

    // The text elements of a stored JSON array, in order; anything else is the empty list.
    static QStringList decode(const std::optional<QString> &stored);

Q_SIGNALS:
    void changed();

private:
    Task<> firstRead();
    void read();
    PreferenceStore &prefs() const;

    RecentLexemesStoreDeps m_deps;
    QStringList m_ids;
    bool m_loaded = false;
    // The namespace the list was read for: it is saved only while that user is signed in.
    QString m_namespace;
    std::optional<SharedFuture<void>> m_firstRead;
};
