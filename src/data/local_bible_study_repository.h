#pragma once

#include "data/bible_study_repository.h"

class PreferenceStore;

// The study data on the device: nine JSON strings in the preference store, one per
// collection, each under the current user's key (UserSession::key). Holds no state:
// every call reads or writes the store afresh.
//
// Stand-in: the merge of the stored topics with the built-in topics table is not here
// yet; absent topics load as an empty list.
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

    // Without a store: the process's preference store, taken at each call.
    explicit LocalBibleStudyRepository(PreferenceStore *prefs = nullptr);

    // A value that is not valid JSON of the right shape loads as an empty collection, a
    // record that fails to decode ends its collection with the records before it; either
    // way the value is first kept under its damaged-value key
    // (PerUserJsonStore::keepDamagedValue) and the other collections load as usual, so
    // one damaged value never keeps the user out of the rest.
    QCoro::Task<BibleStudySnapshot> load() override;
    // Writes all nine keys, empty collections included.
    QCoro::Task<> save(BibleStudySnapshot snapshot) override;

    // The same, without the task, for callers on the UI loop that need it now.
    BibleStudySnapshot loadNow() const;
    void saveNow(const BibleStudySnapshot &snapshot) const;

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
};
