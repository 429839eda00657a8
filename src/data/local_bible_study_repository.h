#pragma once

#include "data/bible_study_repository.h"
#include "services/preferences/preference_store.h"

#include <QHash>
#include <QSet>

#include <any>
#include <memory>
#include <optional>

class QObject;

// The study data on the device: nine JSON strings in the preference store, one per
// collection, each under the current user's key (UserSession::key), without a version
// suffix. The built-in topics are merged into the stored ones at every load. Each stored
// verse note also carries the appearances that name it, from which a lost index of
// appearances is made again at load.
class LocalBibleStudyRepository final : public BibleStudyRepository
{
public:
    // Base names of the nine keys, in the order save writes them.
    static inline const QString kTopicsKey = QStringLiteral("bible_topics");
    static inline const QString kPassagesKey = QStringLiteral("bible_passages");
    static inline const QString kReferencesKey = QStringLiteral("bible_references");
    static inline const QString kNotesKey = QStringLiteral("bible_notes");
    static inline const QString kMarkupsKey = QStringLiteral("bible_markups");
    static inline const QString kPassageTopicsKey = QStringLiteral("bible_passage_topics");
    static inline const QString kVerseNotesKey = QStringLiteral("bible_verse_notes");
    static inline const QString kAppearancesKey = QStringLiteral("bible_verse_note_appearances");
    static inline const QString kDeletedTopicsKey = QStringLiteral("bible_topics_deleted");
    static const QStringList &keys();
    // Per user: the raw texts of the nine keys of a namespace whose load failed (key ->
    // text), kept once before the first save writes over them.
    static inline const QString kUnreadableBackupKey = QStringLiteral("bible_unreadable_backup_v1");

    // Without a store: the process's preference store, taken at each call.
    explicit LocalBibleStudyRepository(PreferenceStore *prefs = nullptr);
    ~LocalBibleStudyRepository() override;

    // Reads the current user's nine keys. An absent key is an empty collection (absent
    // topics are the built-in ones); a value that is not the JSON its collection is
    // written as (an empty string included) fails the whole load with that error, and
    // nothing is rewritten.
    Task<BibleStudySnapshot> load() override;
    // Writes the nine keys in one batch, empty collections included, leaving out a
    // collection whose list is the very one this repository last wrote there (nothing
    // else has written the key since); before the first save into a namespace whose load
    // failed, the values there are kept under kUnreadableBackupKey in the same batch.
    Task<> save(BibleStudySnapshot snapshot) override;
    PreferenceStore *devicePreferences() override { return &prefs(); }
    // Each of the nine values that does not decode is kept aside whole (its stored row,
    // PerUserJsonStore::keepDamagedValue) and logged; a list then keeps in use the records
    // that still decode whole (a list cut short keeps its complete records), any other
    // value is removed. The start-up uses it so that one damaged collection costs only
    // what in it cannot be read.
    QStringList setAsideUnreadable() override;

    // The index of where verse notes show, with every appearance that a note carries (the
    // notes key stores each note with the appearances that name it) and the index lacks, by
    // id, put back after the index's own: an index lost or cut short is made again from the
    // notes. The index's own entries stay as they are.
    static QList<VerseNoteAppearance> reconcileVerseNoteAppearances(
        const QList<VerseNoteAppearance> &index, const QList<QList<VerseNoteAppearance>> &carried);

    // The same, without the task, for callers on the UI loop that need it now.
    BibleStudySnapshot loadNow();
    void saveNow(const BibleStudySnapshot &snapshot);

    // The stored topics (none when nothing is stored) merged with the built-in table: a
    // stored built-in row takes the table's name, colour and description (its own
    // description when the table has none) and keeps its custom flag, count and times;
    // custom and unknown rows stay as stored; built-in rows not stored follow in table
    // order; deleted ids are dropped everywhere.
    static QList<Topic> mergeWithDefaultTopics(const std::optional<QList<Topic>> &stored, const QSet<QString> &deletedIds);

private:
    // What a save last wrote under one key: the list it encoded (held, so that its data
    // cannot be reused) in that store. The store's `changed` for the key forgets it.
    struct WrittenCollection
    {
        PreferenceStore *store = nullptr;
        std::any list;
    };

    PreferenceStore &prefs() const;
    // Adds the write of one collection, unless the last save wrote this very list (the
    // same shared data) under the key in this store and nothing has changed it since: an
    // unchanged collection is then neither encoded nor compared with what is stored.
    // `batch` gathers the lists written, to be noted once the batch is stored.
    template<typename T, typename Encode>
    void writeIfChanged(PreferenceWrites &writes, QHash<QString, std::any> &batch, PreferenceStore &store, const QString &key,
        const QList<T> &list, Encode encode) const;
    void watch(PreferenceStore &store);

    // The two lists the notes key was last written from (each note carries its
    // appearances), held so that their data cannot be reused.
    struct VerseNoteSources
    {
        PreferenceStore *store = nullptr;
        QList<VerseNote> notes;
        QList<VerseNoteAppearance> appearances;
    };

    PreferenceStore *m_prefs;
    QHash<QString, WrittenCollection> m_written;
    VerseNoteSources m_verseNoteSources;
    // Per key, the JSON text of each record last encoded (see encodeStudyRecordsReusing).
    QHash<QString, std::any> m_recordTexts;
    // The receiver of the watched store's `changed`.
    std::unique_ptr<QObject> m_watcher;
    PreferenceStore *m_watched = nullptr;
    // Namespaces whose last load failed and whose values no save has kept yet.
    QSet<QString> m_unreadableNamespaces;
};
