#pragma once

#include "data/bible_study_repository.h"
#include "data/bible_study_snapshot.h"
#include "models/commentary_compact_index.h"
#include "models/commentary_entry.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class BibleTextSource;
class Clock;
class CommentaryStorageService;
class SyncService;

struct BibleStudyStoreDeps
{
    // Default: a LocalBibleStudyRepository over the process's preference store.
    BibleStudyRepository *repository = nullptr;
    // Where every persisted change goes for upload; default: SyncService::instance().
    SyncService *sync = nullptr;
    // Times new record ids; default: Clock::system().
    const Clock *clock = nullptr;
    // The installed commentaries; default: CommentaryStorageService::instance().
    CommentaryStorageService *commentaries = nullptr;
};

// The one in-memory owner of the signed-in user's study data.
//
// Stand-in: the lifecycle (initialize, clear, the syncing flag), the snapshot that sync
// reads and the refresh that sync writes are here; the queries and the record-by-record
// mutations are not, apart from the reader's marks. Until they are, `replaceData` is the one mutation: it takes the
// whole data set and persists it as every mutation will (save, hand to sync, notify).
class BibleStudyStore : public QObject
{
    Q_OBJECT

public:
    BibleStudyStore();
    explicit BibleStudyStore(BibleStudyStoreDeps deps, QObject *parent = nullptr);
    ~BibleStudyStore() override;

    bool isInitialized() const { return m_initialized; }
    bool isSyncing() const { return m_syncing; }

    // Loads the current user's data (passages with duplicate ids removed, the first
    // kept); every call reloads. Errors reach the caller before anything changed.
    QCoro::Task<> initialize();
    // Empties the user's data in memory, marks the store initialized, notifies.
    void clear();
    void setSyncing(bool syncing);

    // Loads the hymns from hymn storage once. Stand-in: the hymn records come with the
    // hymn library; this marks them loaded.
    QCoro::Task<> hydrateHymnLibrary();
    // Loads every installed commentary's compact index from commentary storage once
    // (ready when they are in); the storage listener loads them again on each change. A
    // load overtaken by a newer one keeps nothing.
    QCoro::Task<> hydrateCommentaries();
    bool hymnsLoaded() const { return m_hymnsLoaded; }
    bool commentariesReady() const { return m_commentariesReady; }
    // Reload the hymns (commentaries) whenever their storage changes.
    void attachHymnStorageListener();
    void attachCommentaryStorageListener();

    // Whether the verse has a commentary, a reference, a hymn or a note (asked in this
    // order). Commentaries and hymns are not held yet, so references and notes answer.
    bool hasStudyForVerse(const QString &bookId, int chapter, int verse) const;

    BibleStudySnapshot currentSnapshot() const { return m_data; }
    // The stored passage with that id, if any.
    std::optional<BiblePassage> getPassageById(const QString &passageId) const;
    // The topics the passage's topic list names, in the store's topic order.
    QList<Topic> getTopicsForPassage(const QString &passageId) const;
    // The links that start or end at the passage; of links to the same other passage with
    // the same kind and the same verse notes only the first is kept.
    QList<ReferenceLink> getReferencesForPassage(const QString &passageId) const;
    QList<StudyNote> getNotesForPassage(const QString &passageId) const;

    // A new record id: the prefix, "-" and the epoch milliseconds; another id in the same
    // millisecond gets "-2", "-3", ... appended.
    QString mintId(const QString &prefix);
    // Takes a merged snapshot from sync over, saves it locally and notifies; never pushes.
    // The device's deleted topic ids stay.
    QCoro::Task<> refreshFromSync(BibleStudySnapshot snapshot);

    // The reader's marks of one chapter (book id and chapter match), in store order:
    // oldest added first.
    QList<Markup> getReaderMarksForChapter(const QString &bookId, int chapter) const;
    // The marks the reader makes, changes and removes. Each change is in memory when the
    // call returns; the task saves, queues the push and notifies.
    struct ReaderMarkInput
    {
        QString bookId;
        int chapter = 0;
        std::optional<int> chapterVerseCount;
        QString color;
        MarkupType type = MarkupType::highlight;
        std::optional<MarkupAnimation> animation;
        bool fill = false;
        std::optional<QString> label;
        TextSelection selection;
        QString translationId;
    };
    // The new mark: id "mark-" and the time, created now, appended.
    QCoro::Task<Markup> addReaderMark(ReaderMarkInput input);
    // Replaces the mark with that id; nothing when none has it.
    QCoro::Task<> updateMarkup(QString id, Markup mark);
    QCoro::Task<> removeMarkup(QString id);
    // Puts a removed mark back unless a mark with its id is there again.
    QCoro::Task<> restoreMarkup(Markup mark);

    // The id of the stored passage of that verse range ("john_3_16-18"), storing it from the
    // translation's text when it is missing; none when it cannot be built (the translation
    // not loaded, a malformed book id or range, or no verse of the range in the chapter).
    // Default text source: the app's.
    QCoro::Task<std::optional<QString>> ensurePassageForRange(QString bookId, int chapter, int firstVerse, int lastVerse,
        QString translationId = QStringLiteral("kjv"), BibleTextSource *text = nullptr);
    // The passages of every loaded commentary on the verse, commentary by commentary in
    // install order; `bookName` is the display name the indexes key books by ("Psalms").
    // Ids are "<commentary id>-<book>-<chapter>-<verse>-<n>", n counting from 1 within a
    // commentary.
    QList<CommentaryEntry> getCommentariesForVerse(const QString &bookName, int chapter, int verse) const;

    // Stand-in mutation (see above). Before the first initialize or clear it changes
    // memory only.
    QCoro::Task<> replaceData(BibleStudySnapshot snapshot);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> persist();
    SyncService &sync() const;
    CommentaryStorageService &commentaryStorage() const;

    std::unique_ptr<BibleStudyRepository> m_ownRepository;
    BibleStudyRepository *m_repository;
    SyncService *m_sync;
    CommentaryStorageService *m_commentaries;
    const Clock &m_clock;
    qint64 m_lastMintMs = -1;
    int m_mintedInMs = 0;
    bool m_initialized = false;
    bool m_syncing = false;
    bool m_hymnsLoaded = false;
    bool m_commentariesReady = false;
    bool m_hymnListener = false;
    bool m_commentaryListener = false;
    int m_commentaryRun = 0;
    QList<CommentaryCompactIndexPtr> m_commentaryIndexes;
    BibleStudySnapshot m_data;
};
