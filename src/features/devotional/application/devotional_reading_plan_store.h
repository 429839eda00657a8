#pragma once

#include "features/devotional/application/devotional_store_deps.h"
#include "utils/task.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// The book-by-book reading plan ("Read a book straight through"): the active book, how far
// each book has been read (a high-water mark per book) and the chapter pinned as "today's",
// so that the day's chapter does not move while the user is reading it.
//
// Stored per user under "devotional_reading_plan" as one JSON object. Every change is
// written before the store notifies. Chapter counts come from the canon, which
// `initialize` waits for; a book the canon does not know reads from chapter 1.
class DevotionalReadingPlanStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kPlanKey = QStringLiteral("devotional_reading_plan");

    static DevotionalReadingPlanStore &instance();
    DevotionalReadingPlanStore();
    explicit DevotionalReadingPlanStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    // A copy of the marks: book id → highest chapter marked read.
    QMap<QString, int> completedChapters() const { return m_completed; }
    std::optional<QString> activeBookId() const { return m_activeBookId; }
    QString pinnedDayKey() const { return m_pinnedDayKey; }
    std::optional<QString> pinnedBookId() const { return m_pinnedBookId; }
    int pinnedChapter() const { return m_pinnedChapter; }
    bool isLoaded() const { return m_loaded; }

    // Waits for the canon, then reads the current user's plan again (every call, so that a
    // new user's is loaded) and notifies. A stored value that stops decoding keeps what was
    // read before the bad value and is kept aside.
    Task<> initialize();

    // The mark + 1 within the book's chapters; 1 for a book the canon does not know (or
    // before it is loaded). A finished book gives its last chapter.
    int nextUnreadChapter(const QString &bookId) const;
    // Whether every chapter has been marked read; false for an unknown book.
    bool isBookFinished(const QString &bookId) const;
    // The chapter level `part` (from 1) of the day reads in the active book: from the chapter
    // pinned for that day and book, else from the next unread one, `part` − 1 further on
    // within the book. None without an active book.
    std::optional<int> chapterForBuild(const QString &dayKey, int part) const;

    // Makes the book active and pins its next unread chapter for today; the active book
    // again changes nothing.
    Task<> startBook(QString bookId);
    // Pins the active book's next unread chapter for the day unless that day and book are
    // already pinned; nothing without an active book. The home calls it when it first shows
    // a new day.
    void ensurePinnedFor(const QString &dayKey);
    // Raises the book's mark; an earlier chapter writes and notifies nothing.
    Task<> markChapterRead(QString bookId, int chapter);
    // Per book the larger count wins; the remote active book is taken only when none is
    // set here; pins stay as they are. Answers whether anything changed.
    Task<bool> mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed);

Q_SIGNALS:
    void changed();

private:
    void reset();
    void decode(const QString &key);
    void pin(const QString &dayKey, const QString &bookId);
    void persist();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    BibleCanon &m_canon;
    QMap<QString, int> m_completed;
    std::optional<QString> m_activeBookId;
    QString m_pinnedDayKey;
    std::optional<QString> m_pinnedBookId;
    int m_pinnedChapter = 0;
    bool m_loaded = false;
};
