/*
 * Connects a note editor to the study store for three kinds of target: a stored passage, a verse
 * range and a single verse. Each source holds what identifies its note and is handed the store on
 * every call, so a load reads the store's present state. Passage and verse saves go straight to
 * the store, while a range save first finds or creates the passage and then uses the same store
 * call as a passage save.
 */
#include "features/study/application/inline_note_source.h"

#include "services/study/bible_study_store.h"

namespace {

QString passageNoteContent(const BibleStudyStore &store, const QString &passageId)
{
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    return note ? note->content : QString();
}

// The saves are free coroutines over copies: the source may go with its editor while a
// save still waits.
Task<> saveRangeNote(BibleStudyStore &store, QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId,
    BibleTextSource *text, QString content, std::optional<QString> title)
{
    std::optional<QString> passageId = store.passageIdForRange(bookId, chapter, firstVerse, lastVerse);
    // Blank content still goes on when the passage exists, so that a note already there can be
    // emptied.
    if (content.trimmed().isEmpty() && !passageId) {
        co_return;
    }
    // With a stored passage this wait is skipped and the note save is the first thing awaited.
    if (!passageId) {
        auto ensuring = store.ensurePassageForRange(bookId, chapter, firstVerse, lastVerse, translationId, text);
        passageId = co_await ensuring;
    }
    // Without an id there is no passage to attach a note to, so the save ends here.
    if (!passageId) {
        co_return;
    }
    auto saving = store.saveOrCreatePassageNote(std::move(content), *passageId, std::move(title));
    co_await saving;
}

} // namespace

PassageNoteSource::PassageNoteSource(QString passageId)
    : m_passageId(std::move(passageId))
{ }

QString PassageNoteSource::load(const BibleStudyStore &store) const
{
    return passageNoteContent(store, m_passageId);
}

Task<> PassageNoteSource::save(BibleStudyStore &store, QString content, std::optional<QString> title) const
{
    // Hands back the store's own task and is no coroutine itself, so no frame here holds on to
    // `this`.
    return store.saveOrCreatePassageNote(std::move(content), m_passageId, std::move(title));
}

RangeNoteSource::RangeNoteSource(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId, BibleTextSource *text)
    : m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_firstVerse(firstVerse)
    , m_lastVerse(lastVerse)
    , m_translationId(std::move(translationId))
    , m_text(text)
{ }

QString RangeNoteSource::load(const BibleStudyStore &store) const
{
    const std::optional<QString> passageId = store.passageIdForRange(m_bookId, m_chapter, m_firstVerse, m_lastVerse);
    return passageId ? passageNoteContent(store, *passageId) : QString();
}

Task<> RangeNoteSource::save(BibleStudyStore &store, QString content, std::optional<QString> title) const
{
    // The members are copied into the coroutine's parameters. The store and the text source are
    // not: they travel as a reference and a pointer and must outlive the save.
    return saveRangeNote(
        store, m_bookId, m_chapter, m_firstVerse, m_lastVerse, m_translationId, m_text, std::move(content), std::move(title));
}

VerseNoteSource::VerseNoteSource(QString bookId, int chapter, int verse)
    : m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_verse(verse)
{ }

QString VerseNoteSource::load(const BibleStudyStore &store) const
{
    const QList<VerseNoteOnVerse> shown = store.getVerseNoteAppearancesForVerse(m_bookId, m_chapter, m_verse);
    return shown.isEmpty() ? QString() : shown.first().note.content;
}

Task<> VerseNoteSource::save(BibleStudyStore &store, QString content, std::optional<QString> title) const
{
    // This store call takes a plain string as title, so no title is passed as an empty one.
    return store.saveOrCreateVerseNote(m_bookId, m_chapter, m_verse, std::move(content), title.value_or(QString()));
}
