// Every change of the user's study data, record by record. Each one changes memory before
// its first wait, then saves the whole data set, hands it to sync and notifies (persist);
// the time it stamps is read once, at its start. Lists are copied before they change, so
// that lists and snapshots handed out earlier keep their values, and a list nothing
// changes stays the very list it was, which the save then skips.

#include "services/study/bible_study_store.h"

#include "utils/clock.h"

#include <algorithm>

namespace {

// Empty text and text of spaces, tabs or line breaks alone answer false. The note methods below
// take such text as a wish to remove the note or to create none.
bool holdsNonBlank(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// The list with each record that `change` answers a new value for replaced by it; the
// same list, still shared, when it answers none.
template<typename T, typename Change>
QList<T> rewritten(const QList<T> &list, Change change)
{
    // Shares its data with the input until the first write, which makes the copy. The loop reads
    // from the input, so `change` sees the old records throughout.
    QList<T> out = list;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (std::optional<T> next = change(list.at(i))) {
            out[i] = std::move(*next);
        }
    }
    return out;
}

// Each topic of `ids` with its passage count moved by `delta`, never below zero; the
// topic's update time stays.
QList<Topic> topicsCountedBy(const QList<Topic> &topics, const QStringList &ids, int delta)
{
    // An id that stands twice in `ids` still moves the count once, as it is just looked up. A
    // count of 0 with a delta of -1 stays 0.
    return rewritten(topics, [&ids, delta](const Topic &topic) -> std::optional<Topic> {
        if (!ids.contains(topic.id)) {
            return std::nullopt;
        }
        return topic.copyWith({.passageCount = std::max(0, topic.passageCount + delta)});
    });
}

// Serves study notes and verse notes alike. A note that lacks the topic is passed over, and one
// that holds it loses every occurrence; no new update time is handed to the copy.
template<typename Note>
QList<Note> notesWithoutTopic(const QList<Note> &notes, const QString &topicId)
{
    return rewritten(notes, [&topicId](const Note &note) -> std::optional<Note> {
        if (!note.topicIds.contains(topicId)) {
            return std::nullopt;
        }
        QStringList ids = note.topicIds;
        ids.removeAll(topicId);
        return note.copyWith({.topicIds = std::move(ids)});
    });
}

} // namespace

// The topic is in memory before the save is awaited, so a save that throws does not take it back,
// and the caller then gets the exception instead of the topic. The other changes in this file
// follow the same order.
Task<Topic> BibleStudyStore::addTopic(QString name, QString color, std::optional<QString> description)
{
    const qint64 now = m_clock.nowMs();
    Topic topic;
    topic.id = mintId(QStringLiteral("topic"));
    topic.name = std::move(name);
    topic.color = std::move(color);
    topic.description = std::move(description);
    topic.isCustom = true;
    topic.passageCount = 0;
    topic.createdAt = now;
    topic.updatedAt = now;
    QList<Topic> topics = m_data.topics;
    topics.append(topic);
    m_data.topics = std::move(topics);
    auto persisting = persist();
    co_await persisting;
    co_return topic;
}

Task<> BibleStudyStore::updateTopic(QString topicId, TopicEdit edit)
{
    const qint64 now = m_clock.nowMs();
    // An id that matches no topic leaves the list as it is, but persist still runs.
    m_data.topics = rewritten(m_data.topics, [&](const Topic &topic) -> std::optional<Topic> {
        if (topic.id != topicId) {
            return std::nullopt;
        }
        return topic.copyWith({.name = edit.name, .color = edit.color, .description = edit.description, .updatedAt = now});
    });
    auto persisting = persist();
    co_await persisting;
}

// A topic id is held in several places: the topic list, the topics of each passage, study notes
// and verse notes. All are dealt with before the one save, so no reference to the deleted topic is
// saved from them.
Task<> BibleStudyStore::deleteTopic(QString topicId)
{
    QList<Topic> topics = m_data.topics;
    topics.removeIf([&topicId](const Topic &topic) { return topic.id == topicId; });
    m_data.topics = std::move(topics);

    PassageTopicMap passageTopics = m_data.passageTopics;
    // Walks the stored map and writes to the copy, so that an insert cannot disturb the iteration.
    // A passage that loses its last topic keeps an entry with an empty list.
    for (const PassageTopicMap::Entry &entry : m_data.passageTopics) {
        if (entry.second.contains(topicId)) {
            QStringList ids = entry.second;
            ids.removeAll(topicId);
            passageTopics.insert(entry.first, std::move(ids));
        }
    }
    m_data.passageTopics = std::move(passageTopics);
    m_data.notes = notesWithoutTopic(m_data.notes, topicId);
    m_data.verseNotes = notesWithoutTopic(m_data.verseNotes, topicId);

    // Kept so that the merge with the built-in topics on the next load leaves it out.
    if (!m_data.deletedTopicIds.contains(topicId)) {
        QStringList deleted = m_data.deletedTopicIds;
        deleted.append(topicId);
        m_data.deletedTopicIds = std::move(deleted);
    }
    auto persisting = persist();
    co_await persisting;
}

Task<> BibleStudyStore::assignTopicToPassage(QString passageId, QString topicId)
{
    QStringList ids = m_data.passageTopics.value(passageId);
    // A topic the passage already holds ends the call before the count is raised, so assigning it
    // twice adds 1 and not 2, and the second call saves nothing.
    if (ids.contains(topicId)) {
        co_return;
    }
    ids.append(topicId);
    PassageTopicMap passageTopics = m_data.passageTopics;
    passageTopics.insert(passageId, std::move(ids));
    m_data.passageTopics = std::move(passageTopics);
    m_data.topics = topicsCountedBy(m_data.topics, {topicId}, +1);
    auto persisting = persist();
    co_await persisting;
}

Task<> BibleStudyStore::removeTopicFromPassage(QString passageId, QString topicId)
{
    QStringList ids = m_data.passageTopics.value(passageId);
    ids.removeAll(topicId);
    PassageTopicMap passageTopics = m_data.passageTopics;
    // The entry is written back even when its list is now empty.
    passageTopics.insert(passageId, std::move(ids));
    m_data.passageTopics = std::move(passageTopics);
    // Lowered whether or not the passage held it: the count follows the calls made.
    m_data.topics = topicsCountedBy(m_data.topics, {topicId}, -1);
    auto persisting = persist();
    co_await persisting;
}

// Removes the passage together with its links, study notes, marks and topic entry in one save. An
// id without a stored passage still has these other records removed.
Task<> BibleStudyStore::deleteStudy(QString passageId)
{
    QList<BiblePassage> passages = m_data.passages;
    passages.removeIf([&passageId](const BiblePassage &passage) { return passage.id == passageId; });
    m_data.passages = std::move(passages);

    // By exact id: a link or note of another id of the same range stays, and so do verse
    // notes.
    QList<ReferenceLink> references = m_data.references;
    references.removeIf(
        [&passageId](const ReferenceLink &link) { return link.fromPassageId == passageId || link.toPassageId == passageId; });
    m_data.references = std::move(references);

    QList<StudyNote> notes = m_data.notes;
    notes.removeIf([&passageId](const StudyNote &note) { return note.passageId == passageId; });
    m_data.notes = std::move(notes);

    QList<Markup> markups = m_data.markups;
    markups.removeIf([&passageId](const Markup &mark) { return mark.passageId == passageId; });
    m_data.markups = std::move(markups);

    // Read before the entry is removed below, because the list tells which topics to count down. A
    // passage with topics A and B lowers each of them by 1.
    const QStringList topicIds = m_data.passageTopics.value(passageId);
    if (!topicIds.isEmpty()) {
        m_data.topics = topicsCountedBy(m_data.topics, topicIds, -1);
    }
    PassageTopicMap passageTopics = m_data.passageTopics;
    passageTopics.remove(passageId);
    m_data.passageTopics = std::move(passageTopics);
    auto persisting = persist();
    co_await persisting;
}

// Words update the passage's note or create one. Blank content removes an existing note, and
// without a note it does nothing, not even a save.
Task<> BibleStudyStore::saveOrCreatePassageNote(
    QString content, QString passageId, std::optional<QString> title, std::optional<QStringList> topicIds)
{
    const qint64 now = m_clock.nowMs();
    const std::optional<StudyNote> current = getNoteForPassage(passageId);
    const bool hasWords = holdsNonBlank(content);
    if (current && !hasWords) {
        auto removing = removeNote(current->id);
        co_await removing;
        co_return;
    }
    if (!current && !hasWords) {
        co_return;
    }
    QList<StudyNote> notes = m_data.notes;
    // A title or topic list that is not given keeps the note's current one. A title that is given
    // replaces it as written, even when blank; the fallback to "Note" applies to new notes alone.
    if (current) {
        // The content as written: a note document keeps its own spacing.
        const StudyNote saved = current->copyWith({.title = title.value_or(current->title),
            .content = content,
            .topicIds = topicIds.value_or(current->topicIds),
            .updatedAt = now});
        notes = rewritten(notes, [&saved](const StudyNote &note) { return note.id == saved.id ? std::optional(saved) : std::nullopt; });
    } else {
        StudyNote note;
        note.id = mintId(QStringLiteral("note"));
        note.passageId = passageId;
        // A missing or blank title becomes "Note", and another one is trimmed: "  Grace " is
        // stored as "Grace".
        note.title = title && holdsNonBlank(*title) ? title->trimmed() : QStringLiteral("Note");
        note.content = content;
        note.topicIds = topicIds.value_or(QStringList());
        note.createdAt = now;
        note.updatedAt = now;
        notes.append(note);
    }
    m_data.notes = std::move(notes);
    auto persisting = persist();
    co_await persisting;
}

// Works by note id, so the passage and its other records stay. An unknown id removes nothing but
// still goes through persist.
Task<> BibleStudyStore::removeNote(QString noteId)
{
    QList<StudyNote> notes = m_data.notes;
    notes.removeIf([&noteId](const StudyNote &note) { return note.id == noteId; });
    m_data.notes = std::move(notes);
    auto persisting = persist();
    co_await persisting;
}

// Edits the first note shown on the verse and leaves further ones alone. That note may also appear
// on other verses: new words then change it there too, and blank content removes it from all of
// them.
Task<> BibleStudyStore::saveOrCreateVerseNote(QString bookId, int chapter, int verse, QString content, QString title)
{
    const QList<VerseNoteOnVerse> shown = getVerseNoteAppearancesForVerse(bookId, chapter, verse);
    const bool hasWords = holdsNonBlank(content);
    if (!shown.isEmpty()) {
        const QString noteId = shown.first().note.id;
        if (hasWords) {
            auto updating = updateVerseNote(noteId, std::move(content), std::move(title));
            co_await updating;
        } else {
            auto removing = removeVerseNote(noteId);
            co_await removing;
        }
        co_return;
    }
    // Blank content on a verse without a note creates nothing and saves nothing.
    if (!hasWords) {
        co_return;
    }
    // A new note starts with a single appearance that covers just this verse.
    auto adding = addVerseNoteWithAppearance(std::move(content), std::move(title), {VerseRef{bookId, chapter, verse}});
    co_await adding;
}

// Stores two records: the note with its words, and an appearance that ties the note's id to the
// verses. Both are in memory before the wait, so nobody sees the note without its place. Title and
// content are trimmed here, unlike the content of a passage note.
Task<QString> BibleStudyStore::addVerseNoteWithAppearance(QString content, QString title, QList<VerseRef> verses)
{
    const qint64 now = m_clock.nowMs();
    VerseNote note;
    note.id = mintId(QStringLiteral("vnote"));
    note.title = title.trimmed();
    note.content = content.trimmed();
    note.createdAt = now;
    // Minted right after the note, so usually in its millisecond: "vapp-<ms>-2".
    const VerseNoteAppearance appearance{mintId(QStringLiteral("vapp")), note.id, std::move(verses), now};
    QList<VerseNote> verseNotes = m_data.verseNotes;
    verseNotes.append(note);
    m_data.verseNotes = std::move(verseNotes);
    QList<VerseNoteAppearance> appearances = m_data.verseNoteAppearances;
    appearances.append(appearance);
    m_data.verseNoteAppearances = std::move(appearances);
    auto persisting = persist();
    co_await persisting;
    co_return QString(note.id);
}

// Replaces the words and stamps the time; the appearances are separate records and stay, so the
// note is shown on the same verses as before.
Task<> BibleStudyStore::updateVerseNote(QString verseNoteId, QString content, QString title)
{
    const qint64 now = m_clock.nowMs();
    m_data.verseNotes = rewritten(m_data.verseNotes, [&](const VerseNote &note) -> std::optional<VerseNote> {
        if (note.id != verseNoteId) {
            return std::nullopt;
        }
        return note.copyWith({.title = title.trimmed(), .content = content.trimmed(), .updatedAt = now});
    });
    auto persisting = persist();
    co_await persisting;
}

Task<> BibleStudyStore::removeVerseNote(QString verseNoteId)
{
    // Links that name the verse note keep it as their end.
    QList<VerseNote> verseNotes = m_data.verseNotes;
    verseNotes.removeIf([&verseNoteId](const VerseNote &note) { return note.id == verseNoteId; });
    m_data.verseNotes = std::move(verseNotes);
    // Appearances go with their note; one left behind would name a note that is no longer in the
    // list.
    QList<VerseNoteAppearance> appearances = m_data.verseNoteAppearances;
    appearances.removeIf([&verseNoteId](const VerseNoteAppearance &appearance) { return appearance.noteId == verseNoteId; });
    m_data.verseNoteAppearances = std::move(appearances);
    auto persisting = persist();
    co_await persisting;
}

// Answers false, without saving, when both ids cover the same range or the two ranges are linked
// already. The link type is not compared: a second link of another type, or in the other
// direction, is refused as well.
Task<bool> BibleStudyStore::addReference(QString fromPassageId, QString toPassageId, ReferenceType type, std::optional<QString> note)
{
    if (isSamePassage(fromPassageId, toPassageId) || passagesConnected(fromPassageId, toPassageId)) {
        co_return false;
    }
    const qint64 now = m_clock.nowMs();
    ReferenceLink link;
    link.id = mintId(QStringLiteral("ref"));
    // The ids are moved away here, so the checks that read them have to come first.
    link.fromPassageId = std::move(fromPassageId);
    link.toPassageId = std::move(toPassageId);
    link.type = type;
    link.note = std::move(note);
    link.createdAt = now;
    QList<ReferenceLink> references = m_data.references;
    references.append(std::move(link));
    m_data.references = std::move(references);
    auto persisting = persist();
    co_await persisting;
    co_return true;
}

// The two optional values differ in meaning: without a type the link keeps its own, but without a
// note, or with a blank one, the stored note is cleared. A caller that changes just the type has
// to pass the current note again.
Task<> BibleStudyStore::updateReference(QString referenceId, std::optional<ReferenceType> type, std::optional<QString> note)
{
    // Stays empty for a missing or blank note; " see also " becomes "see also".
    std::optional<QString> kept;
    if (note && !note->trimmed().isEmpty()) {
        kept = note->trimmed();
    }
    m_data.references = rewritten(m_data.references, [&](const ReferenceLink &link) -> std::optional<ReferenceLink> {
        if (link.id != referenceId) {
            return std::nullopt;
        }
        // The outer optional is filled even when `kept` is empty, so copyWith receives a value for
        // the note in both cases, and an empty one clears it.
        return link.copyWith({.type = type.value_or(link.type), .note = std::optional<std::optional<QString>>(std::in_place, kept)});
    });
    auto persisting = persist();
    co_await persisting;
}

// Removes by the link's own id; the passages at its two ends are not touched.
Task<> BibleStudyStore::removeReference(QString referenceId)
{
    QList<ReferenceLink> references = m_data.references;
    references.removeIf([&referenceId](const ReferenceLink &link) { return link.id == referenceId; });
    m_data.references = std::move(references);
    auto persisting = persist();
    co_await persisting;
}

// The place of a reader mark is given by translation, book, chapter and selection; no passageId is
// set. The mark is copied into the list so that it can also be returned, with its new id and time.
Task<Markup> BibleStudyStore::addReaderMark(ReaderMarkInput input)
{
    Markup mark;
    mark.id = mintId(QStringLiteral("mark"));
    mark.type = input.type;
    mark.color = input.color;
    mark.createdAt = m_clock.nowMs();
    mark.selection = std::move(input.selection);
    mark.label = std::move(input.label);
    mark.animation = input.animation;
    mark.fill = input.fill;
    mark.translationId = std::move(input.translationId);
    mark.bookId = std::move(input.bookId);
    mark.chapter = input.chapter;
    mark.chapterVerseCount = input.chapterVerseCount;
    QList<Markup> markups = m_data.markups;
    markups.append(mark);
    m_data.markups = std::move(markups);
    auto persisting = persist();
    co_await persisting;
    co_return mark;
}

// Puts the given mark in place of the stored one as a whole, its id included, and stamps no time.
// The caller should pass a mark whose own id equals `id`; otherwise the record is held under the
// other id from then on.
Task<> BibleStudyStore::updateMarkup(QString id, Markup mark)
{
    m_data.markups = rewritten(m_data.markups, [&](const Markup &stored) { return stored.id == id ? std::optional(mark) : std::nullopt; });
    auto persisting = persist();
    co_await persisting;
}

Task<> BibleStudyStore::removeMarkup(QString id)
{
    QList<Markup> markups = m_data.markups;
    markups.removeIf([&id](const Markup &mark) { return mark.id == id; });
    m_data.markups = std::move(markups);
    auto persisting = persist();
    co_await persisting;
}

// Puts back a mark with the id and creation time it had, at the end of the list and not at its
// former position. A mark whose id is still present is left as it is, so restoring twice does not
// double it.
Task<> BibleStudyStore::restoreMarkup(Markup mark)
{
    const bool present = std::any_of(m_data.markups.begin(), m_data.markups.end(), [&mark](const Markup &m) { return m.id == mark.id; });
    if (present) {
        co_return;
    }
    QList<Markup> markups = m_data.markups;
    markups.append(std::move(mark));
    m_data.markups = std::move(markups);
    auto persisting = persist();
    co_await persisting;
}
