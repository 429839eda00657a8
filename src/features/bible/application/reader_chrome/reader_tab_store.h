#pragma once

#include "features/bible/application/pending_removals.h"
#include "features/bible/application/reader_chrome/reader_tab.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <optional>

class Clock;
class PreferenceStore;

struct ReaderTabStoreDeps
{
    PreferenceStore *prefs = nullptr; // default: the app's store, looked up at each use
    const Clock *clock = nullptr; // default: the wall clock
};

// The places the reader keeps open side by side (at most five), per user and synced as
// rows of "bible_tabs". The active tab follows the reader through the hooks the reader
// screen calls as it moves. Tabs exist only once the user opened a second place: the
// hooks never make the first one.
//
// Writes always go under the keys of the user the tabs were loaded for, and nothing is
// sent to the server once the signed-in user changed until `initialize` loads the new one.
class ReaderTabStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kCollection = QStringLiteral("bible_tabs");
    static inline const QString kActiveKey = QStringLiteral("bible_tab_active");
    static constexpr int kMaxTabs = 5;
    // Settled scrolling writes at most this often.
    static constexpr qint64 kSettleWriteMs = 3000;

    explicit ReaderTabStore(ReaderTabStoreDeps deps = {}, QObject *parent = nullptr);
    explicit ReaderTabStore(PreferenceStore *prefs, QObject *parent = nullptr);

    // Writes dirty tabs under the previous user's keys first, then loads the current
    // user's tabs (a change of user clears the active tab), notifies, registers the pull
    // with the resume refresh and starts it.
    Task<> initialize();

    bool isLoaded() const { return m_loaded; }
    QList<ReaderTab> tabs() const { return m_tabs; }
    std::optional<ReaderTab> active() const;
    std::optional<QString> activeId() const { return m_activeId; }
    bool canOpen() const { return m_tabs.size() < kMaxTabs; }
    bool showsTabs() const { return m_tabs.size() > 1; }
    // The active tab when it is at that place.
    std::optional<ReaderTab> tabAt(const std::optional<QString> &bookId, std::optional<int> chapter) const;
    const QString &userNamespace() const { return m_namespace; }
    const PendingRemovals &pendingRemovals() const { return m_pending; }

    void activate(const QString &id);
    // Removes the tab; answers the tab the reader should show next, or none. A single tab
    // left over is closed too (one tab is no tab bar), yet still answered when the closed
    // tab was the active one, so the reader shows its place.
    std::optional<ReaderTab> close(const QString &id);

    // Opens the target in a tab of its own (keeping the current place in one too) and makes
    // it active; none when both are one chapter or the five tabs leave no room.
    std::optional<ReaderTab> openNew(const QString &currentBookId, int currentChapter, int currentVerse, const QString &targetBookId,
        int targetChapter, int targetVerse);

    // What the reader reports as it moves. A place another tab already holds makes that
    // tab active, so no two tabs ever show one chapter.
    void readerAnchored(const QString &bookId, int chapter, std::optional<int> verse);
    void readerMoved(const QString &fromBookId, int fromChapter, const QString &toBookId, int toChapter);
    void readerSettled(const QString &bookId, int chapter, int verse);
    void readerLeft();
    // Writes what waits in memory and pushes the changed tabs.
    void flush();

    Task<> syncFromRemote();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString key(const QString &base) const;
    bool syncsHere() const;
    QString mintId();
    SyncedRow row(const ReaderTab &tab) const;
    int indexOf(const QString &id) const;
    int firstAt(const QString &bookId, int chapter) const;
    void adopt(const QString &bookId, int chapter, int verse);
    void replace(const ReaderTab &tab);
    void commit(const QList<ReaderTab> &changedTabs = {}, const QList<QString> &removedIds = {});
    void persist();
    void pushUnpushed();
    void notifyLater();
    void commitLater(QList<ReaderTab> changedTabs);

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    QList<ReaderTab> m_tabs;
    std::optional<QString> m_activeId;
    bool m_loaded = false;
    QString m_namespace;
    bool m_dirty = false;
    std::optional<qint64> m_lastWriteMs;
    QSet<QString> m_unpushed;
    PendingRemovals m_pending{kCollection};
    qint64 m_lastMintMs = -1;
    int m_mintedInMs = 0;
};
