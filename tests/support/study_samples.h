/*
 * Builds study records from constants, so a test names only the id and the few fields it cares
 * about, and equal arguments give equal records, timestamps included. Two of the builders start
 * from another's result and overwrite a field, and everyKind joins the builders' default ids into
 * one linked snapshot. PrintTo stands outside the namespace because GoogleTest finds it by
 * argument-dependent lookup, beside the snapshot type it prints.
 */
#pragma once

// Small study records for tests of the study data's storage and sync and of the views
// that show them.

#include "data/bible_study_snapshot.h"
#include "services/word_study/lexicon_sources.h"

#include <ostream>

namespace StudySamples {

inline BiblePassage passage(const QString &id, const QString &text = QStringLiteral("For God so loved the world"))
{
    BiblePassage value;
    value.id = id;
    value.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    value.text = text;
    // The single verse shares the passage's reference and text, and its id derives from the
    // passage's: "john_3_16" gives "john_3_16-16".
    value.verses = {BibleVerse{id + QStringLiteral("-16"), value.reference, text}};
    return value;
}

// A passage of that id stored under the book's display name at another range.
inline BiblePassage passageAt(const QString &id, const QString &book, int chapter, int first, std::optional<int> last = std::nullopt)
{
    BiblePassage value = passage(id);
    // Only the passage's own reference moves; its verse list still holds John 3:16 as passage()
    // made it.
    value.reference = BibleReference{book, chapter, first, last};
    return value;
}

// By default updatedAt equals the fixed createdAt of 1, so a test that needs a later edit of the
// same topic passes a larger number. The passage count is a constant, not counted from any
// passages.
inline Topic topic(const QString &id, qint64 updatedAt = 1, const QString &name = QStringLiteral("Grace"))
{
    Topic value;
    value.id = id;
    value.name = name;
    value.color = QStringLiteral("#336699");
    value.isCustom = true;
    value.passageCount = 1;
    value.createdAt = 1;
    value.updatedAt = updatedAt;
    return value;
}

// A topic as a card shows it: named, in a colour, its id the name in lower case.
inline Topic coloredTopic(const QString &name, const QString &color)
{
    // Names that differ only in case share an id: "Grace" and "GRACE" both give "grace".
    Topic value = topic(name.toLower(), 1, name);
    value.color = color;
    return value;
}

inline StudyNote note(
    const QString &id, const QString &content, qint64 updatedAt = 1, const QString &passageId = QStringLiteral("john_3_16"))
{
    StudyNote value;
    value.id = id;
    value.passageId = passageId;
    value.title = QStringLiteral("Note");
    value.content = content;
    // This topic id and the default passage id are the ones everyKind uses, so a default note
    // there refers to records that exist.
    value.topicIds = {QStringLiteral("topic-grace")};
    value.createdAt = 1;
    value.updatedAt = updatedAt;
    return value;
}

// A highlight made in the reader.
inline Markup highlight(const QString &id, const QString &color = QStringLiteral("#FFEB3B"))
{
    Markup value;
    value.id = id;
    value.type = MarkupType::highlight;
    value.color = color;
    value.createdAt = 1700000000000;
    value.bookId = QStringLiteral("john");
    value.chapter = 3;
    value.chapterVerseCount = 36;
    // The selected text is the first 10 characters of passage()'s default text, matching the
    // offsets 0 and 10; a change to that text must be carried over here.
    value.selection = TextSelection{0, 10, QStringLiteral("For God so"), 15, std::nullopt, 0, 2, std::nullopt};
    return value;
}

inline ReferenceLink reference(
    const QString &id, const QString &from = QStringLiteral("john_3_16"), const QString &to = QStringLiteral("romans_5_8"))
{
    ReferenceLink value;
    value.id = id;
    value.fromPassageId = from;
    value.toPassageId = to;
    value.type = ReferenceType::support;
    value.note = QStringLiteral("love shown");
    value.createdAt = 2;
    return value;
}

// A lexicon entry known only by the label of its source, as the source pills show it.
inline LexiconEntryRecord lexiconEntry(const QString &sourceLabel)
{
    LexiconEntryRecord value;
    value.sourceLabel = sourceLabel;
    return value;
}

// Without an updatedAt the field stays empty instead of taking the creation time.
inline VerseNote verseNote(const QString &id, const QString &content, std::optional<qint64> updatedAt = std::nullopt)
{
    VerseNote value;
    value.id = id;
    value.title = QStringLiteral("On the verse");
    value.content = content;
    value.createdAt = 1700000000000;
    value.updatedAt = updatedAt;
    return value;
}

inline VerseNoteAppearance appearance(const QString &id, const QString &noteId)
{
    // One appearance covers two neighbouring verses, John 3:16 and 3:17, so tests meet a note that
    // spans more than a single verse.
    return VerseNoteAppearance{id, noteId, {VerseRef{QStringLiteral("john"), 3, 16}, VerseRef{QStringLiteral("john"), 3, 17}}, 3};
}

// One record of every kind.
inline BibleStudySnapshot everyKind()
{
    BibleStudySnapshot snapshot;
    snapshot.passages = {passage(QStringLiteral("john_3_16"))};
    snapshot.topics = {topic(QStringLiteral("topic-grace"))};
    // The link starts at the snapshot's passage, but its default target, "romans_5_8", is not
    // among the passages.
    snapshot.references = {reference(QStringLiteral("ref-1"))};
    snapshot.notes = {note(QStringLiteral("note-1"), QStringLiteral("{\"v\":1}"))};
    snapshot.markups = {highlight(QStringLiteral("mark-1"))};
    snapshot.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("topic-grace")});
    // The update stamp is 500 above verseNote's fixed creation stamp, so this note counts as
    // changed after it was made.
    snapshot.verseNotes = {verseNote(QStringLiteral("vnote-1"), QStringLiteral("{\"v\":1}"), 1700000000500)};
    snapshot.verseNoteAppearances = {appearance(QStringLiteral("vapp-1"), QStringLiteral("vnote-1"))};
    return snapshot;
}

} // namespace StudySamples

// Readable failures: every list as its records' JSON.
inline void PrintTo(const BibleStudySnapshot &snapshot, std::ostream *out)
{
    const auto list = [](const auto &items) {
        // Starting from an explicit array makes an empty list print as [] and not as null.
        Json json = Json::array();
        for (const auto &item : items) {
            json.push_back(item.toJson());
        }
        return json;
    };
    // The passage-topic map brings its own toJson and the deleted ids are plain strings, so
    // neither goes through the list helper.
    const Json json = {{"passages", list(snapshot.passages)}, {"topics", list(snapshot.topics)}, {"references", list(snapshot.references)},
        {"notes", list(snapshot.notes)}, {"markups", list(snapshot.markups)}, {"passageTopics", snapshot.passageTopics.toJson()},
        {"verseNotes", list(snapshot.verseNotes)}, {"appearances", list(snapshot.verseNoteAppearances)},
        {"deletedTopicIds", jsonStringList(snapshot.deletedTopicIds)}};
    *out << json.dump(1);
}
