#pragma once

#include "features/study/application/inline_note_source.h"

#include <QString>

class JournalStore;

// The content of a journal entry; the study store is not used.
class JournalNoteSource final : public InlineNoteSource
{
public:
    JournalNoteSource(JournalStore &journal, QString entryId);

    QString load(const BibleStudyStore &store) const override;
    Task<> save(BibleStudyStore &store, QString content, std::optional<QString> title) const override;

private:
    JournalStore *m_journal;
    QString m_entryId;
};
