/*
 * Loads and saves one journal entry's note by looking the entry up by id on each call; a missing
 * entry and missing content both load as an empty string.
 */
#include "features/journal/application/journal_note_source.h"

#include "features/journal/application/journal_store.h"

// Only the store's address is kept, so the store must outlive this source.
JournalNoteSource::JournalNoteSource(JournalStore &journal, QString entryId)
    : m_journal(&journal)
    , m_entryId(std::move(entryId))
{ }

QString JournalNoteSource::load(const BibleStudyStore &) const
{
    const std::optional<JournalEntry> entry = m_journal->byId(m_entryId);
    return entry ? entry->content.value_or(QString()) : QString();
}

Task<> JournalNoteSource::save(BibleStudyStore &, QString content, std::optional<QString> title) const
{
    return m_journal->updateContent(m_entryId, std::move(content), std::move(title));
}
