#pragma once

#include "data/bible_study_repository.h"
#include "data/bible_study_snapshot.h"
#include "models/commentary_compact_index.h"
#include "models/commentary_entry.h"
#include "models/hymns/hymn_library.h"
#include "models/hymns/hymn_lookup_result.h"
#include "models/study_pack.h"
#include "services/study/study_query_results.h"
#include "services/study/verse_range_key.h"
#include "services/sync/synced_study_store.h"
#include "utils/task.h"

#include <QObject>

#include <functional>

#include <memory>
#include <optional>

class BibleTextSource;
class Clock;
class CommentaryStorageService;
class PreferenceStore;
class SyncService;

struct BibleStudyStoreDeps
{
    // Default: createRepository(), a local repository over the process's preference store.
    BibleStudyRepository *repository = nullptr;
    // Where every persisted change goes for upload; default: SyncService::instance().
    SyncService *sync = nullptr;
    // Times new record ids; default: Clock::system().
    const Clock *clock = nullptr;
    // The installed commentaries; default: CommentaryStorageService::instance().
    CommentaryStorageService *commentaries = nullptr;
    // Where the per-user note migration keeps its flag and backup; default: the
    // repository's device store, else the process's preference store.
    PreferenceStore *prefs = nullptr;
    // The Bible text passages named by synced data are built from; default: the app's.
    BibleTextSource *text = nullptr;
    // Builds the hymn library of the installed hymnals; default: HymnDataService::load.
    std::function<Task<HymnLibrary>()> loadHymnLibrary = {};
};

// The one in-memory owner of the signed-in user's study data. Every change replaces memory first, then
// saves the whole data set (before the task first waits), hands it to sync and notifies;
// nothing is saved, pushed or announced before the first initialize or clear. Lists are
// replaced, never edited, so a list or snapshot handed out earlier keeps its values. Its
// concerns live in files of their own: bible_study_store_lifecycle.cpp (load, clear,
// installed content), _persist.cpp, _sync.cpp (refresh from a pull), _queries.cpp and
// _range_queries.cpp, _dynamic_passage.cpp (passage ids, passages built from the Bible
// text), _connections.cpp, _mutations.cpp and _seed.cpp. Beside the user's data it holds
// the installed commentaries' indexes and the hymn library, answering verse queries from
// them.
class BibleStudyStore : public SyncedStudyStore
{
    Q_OBJECT

public:
    BibleStudyStore();
    explicit BibleStudyStore(BibleStudyStoreDeps deps, QObject *parent = nullptr);
    ~BibleStudyStore() override;

    bool isInitialized() const { return m_initialized; }
    bool isSyncing() const { return m_syncing; }

    // Loads the current user's data (passages with duplicate ids removed, the first
    // kept; several notes of one passage merged once per user) and notifies; every call
    // reloads, keeping the installed commentaries. A failing load changes nothing; a
    // merge of notes is then saved and pushed without being awaited.
    Task<> initialize();
    // As initialize, except that a stored value that does not decode costs only itself:
    // the repository sets it aside (see BibleStudyRepository::setAsideUnreadable) and the
    // other collections load. The start-up uses it, so that one damaged value never keeps
    // the user out of the whole app; it fails as initialize does when nothing could be set
    // aside.
    Task<> initializeSettingAsideUnreadable();
    // Empties the user's data in memory (not the installed content), marks the store
    // initialized, notifies. Saves nothing.
    void clear();
    // Notifies when the flag changes.
    void setSyncing(bool syncing) override;

    // Loads the installed hymn library once: nothing when it is held.
    Task<> hydrateHymnLibrary();
    // The installed hymn library afresh (HymnDataService::load); notifies. A load
    // overtaken by a newer one keeps nothing.
    Task<> reloadHymnsFromStorage();
    // Absent until the first load: hymn lookups find nothing then.
    const std::optional<HymnLibrary> &hymnLibrary() const { return m_hymnLibrary; }
    // Loads every installed commentary's compact index once: nothing when they are
    // loaded or loading, and only the flag when a storage listener already filled them.
    // Loading or not, it ends hydrated and notifies, then passes a failure on.
    Task<> hydrateCommentaries();
    // The installed commentaries' indexes afresh from storage; notifies. A load
    // overtaken by a newer one keeps nothing.
    Task<> reloadCommentariesFromStorage();
    bool hymnsLoaded() const { return m_hymnLibrary.has_value(); }
    bool commentariesLoading() const { return m_commentariesLoading; }
    // True once hydration ended: an empty list then means nothing is installed.
    bool commentariesHydrated() const { return m_commentariesHydrated; }
    const QList<CommentaryCompactIndexPtr> &commentaries() const { return m_commentaryIndexes; }
    // Reload the hymns (commentaries) whenever their storage changes; never removed.
    void attachHymnStorageListener();
    void attachCommentaryStorageListener();

    BibleStudySnapshot currentSnapshot() const override { return m_data; }

    // Queries (bible_study_store_queries.cpp, _range_queries.cpp). Each reads the current
    // lists afresh, keeps their stored order and hands out a list of its own.
    // The first stored passage with that id.
    std::optional<BiblePassage> getPassageById(const QString &passageId) const;
    QList<StudyNote> getNotesForPassage(const QString &passageId) const;
    // The passage's most recently updated note; of equal times the earlier stored.
    std::optional<StudyNote> getNoteForPassage(const QString &passageId) const;
    // The topics the passage's topic list names, in the store's topic order.
    QList<Topic> getTopicsForPassage(const QString &passageId) const;
    // The passages whose topic list names the topic.
    QList<BiblePassage> getPassagesForTopic(const QString &topicId) const;
    // How many topic lists name the topic now, whatever the topic's stored count says.
    int getPassageCountForTopic(const QString &topicId) const;
    std::optional<VerseNote> getVerseNoteById(const QString &verseNoteId) const;
    QList<VerseNoteAppearance> getAllAppearancesForNote(const QString &verseNoteId) const;
    // The reader's marks of one chapter (book id exactly, with case), oldest added first.
    QList<Markup> getReaderMarksForChapter(const QString &bookId, int chapter) const;
    // The links that start or end at the passage; of links to the same other passage with
    // the same kind and the same verse notes only the first is kept, whichever way it runs.
    QList<ReferenceLink> getReferencesForPassage(const QString &passageId) const;

    // Verse queries. Each compares the book in its own way, on purpose:
    // Passages whose reference holds the verse; books compared lower-cased with blanks as
    // hyphens, so the id "1-john" finds a passage stored as "1 John".
    QList<BiblePassage> getPassagesContainingVerse(const QString &book, int chapter, int verse) const;
    // The topics of those passages, each once.
    QList<Topic> getTopicsForVerse(const QString &book, int chapter, int verse) const;
    // The notes of the passages whose own verse list holds the verse; the book compared by
    // case only, so it is the display name ("1 John") that finds them.
    QList<StudyNote> getNotesForVerse(const QString &book, int chapter, int verse) const;
    // For each link of a passage holding the verse, the stored passage at its other end:
    // each other range once, with its first link in stored order.
    QList<LinkedPassage> getReferencesForVerse(const QString &book, int chapter, int verse) const;
    // The verse notes whose appearance names the verse (book id ignoring case).
    QList<VerseNoteOnVerse> getVerseNoteAppearancesForVerse(const QString &bookId, int chapter, int verse) const;
    // The entries of every installed commentary on the verse, commentary by commentary in
    // install order; `bookName` is the display name the indexes key books by ("Psalms").
    // Ids are "<commentary id>-<book>-<chapter>-<verse>-<n>", n counting from 1 within a
    // commentary.
    QList<CommentaryEntry> getCommentariesForVerse(const QString &bookName, int chapter, int verse) const;
    // The first 6 installed commentary entries of a book, or of one of its chapters:
    // commentaries in install order, chapters and verses in number order.
    QList<CommentaryEntry> getCommentariesForRange(const QString &bookName, std::optional<int> chapter = std::nullopt) const;
    // For each scripture reference of the hymn library that covers the verse (book id
    // ignoring case) and whose hymn the library holds, one result per appearance of the
    // hymn in a hymnal, or one bare result when it is in none. Empty without a library.
    QList<HymnLookupResult> getHymnsForVerse(const QString &bookId, int chapter, int verse) const;
    // Whether the verse has a commentary, a reference, a hymn or a note, asked in this
    // order through the verse queries.
    bool hasStudyForVerse(const QString &bookId, int chapter, int verse) const;

    // Passage ids and passages built from the Bible text (_dynamic_passage.cpp).
    // The id of a verse range: "john_3_16" for one verse, "john_3_16-18" for several.
    static QString rangePassageId(const QString &bookId, int chapter, int firstVerse, int lastVerse);
    // That id when a stored passage has exactly it.
    std::optional<QString> passageIdForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse) const;
    // The stored passage of that id whatever its translation, else one built from the
    // translation's text: the book's display name from its index, the text as the text
    // service writes the id ("16 For God ... 17 For God sent ..."), the verses cut at their
    // numbers. None for a malformed id, a translation not loaded (nothing is loaded here),
    // a book its index lacks or a failed read. Stores nothing.
    Task<std::optional<BiblePassage>> getDynamicPassageById(QString passageId, QString translationId = QStringLiteral("kjv"));
    // The id of the stored passage of that verse range, storing it from the translation's
    // text (saved, pushed, announced once) when it is missing; none, changing nothing, when
    // it cannot be built or the text has no words for the range. Default text source: the
    // store's.
    Task<std::optional<QString>> ensurePassageForRange(QString bookId, int chapter, int firstVerse, int lastVerse,
        QString translationId = QStringLiteral("kjv"), BibleTextSource *text = nullptr);

    // Connections (_connections.cpp): passages compared by their range keys
    // (verse_range_key.h), so a passage stored under its book's name and one stored under
    // its book id are the same study.
    bool isSamePassage(const QString &a, const QString &b) const;
    // Whether a link joins the two ranges, in either direction.
    bool passagesConnected(const QString &a, const QString &b) const;
    // The range keys linked to the passage's range, in the order first linked.
    QStringList connectedRangeKeys(const QString &passageId) const;
    // getReferencesForVerse of each verse of the range, each other range once, by verse;
    // none when the last verse is before the first.
    QList<LinkedPassage> getReferencesForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse) const;

    // A new record id on the store's clock (see mint_id.h).
    QString mintId(const QString &prefix);
    // Takes a merged snapshot from sync over (memory at once), builds from the Bible text
    // the passages its links, notes, marks and topic assignments name but the device
    // lacks, saves and notifies; never pushes. The deleted topic ids stay the device's.
    Task<> refreshFromSync(BibleStudySnapshot snapshot) override;

    // Mutations (_mutations.cpp, _seed.cpp). Each changes memory at once, before its first
    // wait, so overlapping changes see each other in call order; then saves the whole
    // data set, hands it to sync and notifies. A failed save leaves the change in memory,
    // pushes and announces nothing, and fails the task. Before the first initialize or
    // clear a change stays in memory only. Ids given are not checked: a change by an id no
    // record has still saves.
    // A custom topic of no passages, created and updated now.
    Task<Topic> addTopic(QString name, QString color, std::optional<QString> description = std::nullopt);
    // What updateTopic changes; an absent field keeps its value (a description cannot be
    // cleared here).
    struct TopicEdit
    {
        std::optional<QString> name;
        std::optional<QString> color = {};
        std::optional<QString> description = {};
    };
    Task<> updateTopic(QString topicId, TopicEdit edit);
    // The topic out of the topics, every passage's list and every note; its id is kept
    // among the deleted ones, so that a built-in topic does not come back.
    Task<> deleteTopic(QString topicId);
    // Adds the topic to the passage and one to its count; nothing at all when it is there.
    Task<> assignTopicToPassage(QString passageId, QString topicId);
    // Takes the topic off the passage (leaving an entry, empty or not) and lowers its count
    // by one, not below 0, whether or not the passage held it.
    Task<> removeTopicFromPassage(QString passageId, QString topicId);
    // The passage out, with its links both ways, notes, marks and topic list, each topic's
    // count lowered; by exact id, so what another id of the same range holds stays, and so
    // do verse notes.
    Task<> deleteStudy(QString passageId);
    // Saves the content, as written, into the passage's newest note (title and topics
    // kept unless given), or deletes that note when the content is blank; without a note,
    // non-blank content makes one titled the trimmed title or "Note".
    Task<> saveOrCreatePassageNote(QString content, QString passageId, std::optional<QString> title = std::nullopt,
        std::optional<QStringList> topicIds = std::nullopt);
    Task<> removeNote(QString noteId);
    // The note the verse shows first: updated, removed when the content is blank, or made
    // on that one verse. Verse notes keep their title and content trimmed.
    Task<> saveOrCreateVerseNote(QString bookId, int chapter, int verse, QString content, QString title);
    // A new verse note shown on the verses; answers its id.
    Task<QString> addVerseNoteWithAppearance(QString content, QString title, QList<VerseRef> verses);
    Task<> updateVerseNote(QString verseNoteId, QString content, QString title);
    // The note and where it shows; links naming it keep it as their end.
    Task<> removeVerseNote(QString verseNoteId);
    // A link between two ranges; false, saving and announcing nothing, when they are the
    // same range or already linked in either direction.
    Task<bool> addReference(
        QString fromPassageId, QString toPassageId, ReferenceType type, std::optional<QString> note = std::nullopt);
    // The link's type (absent: kept) and note, trimmed; an absent or blank note clears it.
    Task<> updateReference(QString referenceId, std::optional<ReferenceType> type, std::optional<QString> note);
    Task<> removeReference(QString referenceId);

    // The marks the reader makes, changes and removes.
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
    Task<Markup> addReaderMark(ReaderMarkInput input);
    // Every mark with that id becomes the given one.
    Task<> updateMarkup(QString id, Markup mark);
    Task<> removeMarkup(QString id);
    // Puts a removed mark back; nothing at all while a mark has its id.
    Task<> restoreMarkup(Markup mark);

    // Fills a library that has no passages, links, notes or marks from the pack (topics
    // and verse notes may exist): links, notes and marks get the ids "ref-<n>", "note-<n>"
    // and "markup-<n>" from one counter starting at the current millisecond, and every
    // topic's count becomes how often the pack's topic lists name it. Nothing for an
    // empty pack or a library already begun.
    Task<> seedStudyPack(StudyPack pack);

Q_SIGNALS:
    void changed();

private:
    friend class BibleStudyStoreTestAccess;

    Task<> persist();
    Task<> materializeMissingPassages();
    Task<std::optional<BiblePassage>> dynamicPassage(QString passageId, QString translationId, BibleTextSource *source);
    PassageRangeKeyLookup rangeKeyLookup() const;
    // The passages with repeated ids left out, the first of each kept, in order.
    static QList<BiblePassage> dedupePassagesById(const QList<BiblePassage> &passages);
    static CommentaryEntry commentaryEntry(
        const CommentaryCompactIndex &index, const CommentaryCompactEntry &entry, const QString &bookName, int chapter, int verse, int n);
    SyncService &sync() const;
    CommentaryStorageService &commentaryStorage() const;
    PreferenceStore &prefs() const;
    BibleTextSource &text() const;

    std::unique_ptr<BibleStudyRepository> m_ownRepository;
    BibleStudyRepository *m_repository;
    SyncService *m_sync;
    CommentaryStorageService *m_commentaries;
    PreferenceStore *m_prefs;
    BibleTextSource *m_text;
    const Clock &m_clock;
    bool m_initialized = false;
    bool m_syncing = false;
    bool m_commentariesLoading = false;
    bool m_commentariesHydrated = false;
    bool m_hymnListener = false;
    bool m_commentaryListener = false;
    int m_commentaryRun = 0;
    int m_hymnRun = 0;
    std::function<Task<HymnLibrary>()> m_loadHymnLibrary;
    QList<CommentaryCompactIndexPtr> m_commentaryIndexes;
    std::optional<HymnLibrary> m_hymnLibrary;
    BibleStudySnapshot m_data;
};
