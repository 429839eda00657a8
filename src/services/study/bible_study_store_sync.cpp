// The data a pull brought back, taken over and saved without another push.

#include "services/study/bible_study_store.h"

#include <QSet>

Task<> BibleStudyStore::refreshFromSync(BibleStudySnapshot snapshot)
{
    // Memory first, before any wait: a change made meanwhile is made on the new data.
    m_data.topics = snapshot.topics;
    m_data.notes = snapshot.notes;
    m_data.markups = snapshot.markups;
    m_data.references = snapshot.references;
    m_data.verseNotes = snapshot.verseNotes;
    m_data.verseNoteAppearances = snapshot.verseNoteAppearances;
    // Pulled lists may repeat a passage id; the others are taken over as they come.
    m_data.passages = dedupePassagesById(snapshot.passages);
    m_data.passageTopics = snapshot.passageTopics;
    auto materializing = materializeMissingPassages();
    co_await materializing;
    // The snapshot is taken after the wait above, so that passages built there are saved too.
    // Saving the argument instead would leave them out.
    auto saving = m_repository->save(currentSnapshot());
    co_await saving;
    Q_EMIT changed();
}

// Builds a passage for each id that a link, note, markup or topic entry names but no stored
// passage has. Ids are tried once, in the order first met; one that cannot be built is passed
// over, and the records naming it stay.
Task<> BibleStudyStore::materializeMissingPassages()
{
    QStringList named;
    QSet<QString> seen;
    const auto name = [&named, &seen](const QString &id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            named.append(id);
        }
    };
    for (const ReferenceLink &link : m_data.references) {
        name(link.fromPassageId);
        name(link.toPassageId);
    }
    for (const StudyNote &note : m_data.notes) {
        name(note.passageId);
    }
    for (const Markup &mark : m_data.markups) {
        if (mark.passageId) {
            name(*mark.passageId);
        }
    }
    for (const QString &id : m_data.passageTopics.passageIds()) {
        name(id);
    }
    QSet<QString> stored;
    for (const BiblePassage &passage : m_data.passages) {
        stored.insert(passage.id);
    }
    QList<BiblePassage> built;
    for (const QString &id : named) {
        if (stored.contains(id)) {
            continue;
        }
        auto building = getDynamicPassageById(id, QStringLiteral("kjv"));
        if (std::optional<BiblePassage> passage = co_await building) {
            built.append(std::move(*passage));
        }
    }
    // Reads the stored list again after the waits, so a passage added meanwhile is kept. It may
    // then share an id with a built one, hence the dedupe.
    if (!built.isEmpty()) {
        m_data.passages = dedupePassagesById(m_data.passages + built);
    }
}
