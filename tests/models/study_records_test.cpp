/*
 * Pins the stored forms of topics, study notes, verse notes and reference links, and the reading
 * of cross-reference rows that come from a backend. The stored records share a pattern: fromJson
 * reads, toJson writes its keys in a fixed order with null for what is unset, and copyWith changes
 * the given fields and keeps the others. They differ in strictness, since a study note needs all
 * its keys while a verse note may lack its topics and update time. The backend rows are looser
 * about numbers and accept fractions.
 */
#include "models/study_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

TEST(Topic, DecodesAndCopies)
{
    // The description is the one key left out here. It reads as unset and is written back as null.
    const Topic topic = Topic::fromJson(
        json(R"({"id":"topic_1","name":"Grace","color":"#2ECC71","isCustom":true,"passageCount":3,"createdAt":10,"updatedAt":20})"));
    EXPECT_FALSE(topic.description.has_value());
    EXPECT_EQ(toJsonBytes(topic.toJson()),
        QByteArrayLiteral(R"({"id":"topic_1","name":"Grace","color":"#2ECC71","description":null,"isCustom":true,)"
                          R"("passageCount":3,"createdAt":10,"updatedAt":20})"));
    EXPECT_EQ(Topic::fromJson(topic.toJson()), topic);

    // The rows lack the custom flag, give the passage count as 0.0, and lack the update time. A
    // fractional form is refused even when its value is whole.
    for (const char *text : {R"({"id":"t","name":"n","color":"c","passageCount":0,"createdAt":1,"updatedAt":1})",
             R"({"id":"t","name":"n","color":"c","isCustom":false,"passageCount":0.0,"createdAt":1,"updatedAt":1})",
             R"({"id":"t","name":"n","color":"c","isCustom":false,"passageCount":0,"createdAt":1})"}) {
        EXPECT_THROW(Topic::fromJson(json(text)), JsonDecodeError) << text;
    }

    const Topic described = topic.copyWith({.description = QStringLiteral("Unmerited favour"), .updatedAt = 30});
    EXPECT_EQ(described.description, QStringLiteral("Unmerited favour"));
    EXPECT_EQ(described.updatedAt, 30);
    // The second copy starts from the first, so the description set there must still be present
    // after a change that does not mention it.
    const Topic renamed = described.copyWith({.name = QStringLiteral("Mercy"), .passageCount = 4});
    EXPECT_EQ(renamed.name, QStringLiteral("Mercy"));
    EXPECT_EQ(renamed.passageCount, 4);
    EXPECT_EQ(renamed.description, described.description);
    EXPECT_EQ(renamed.id, topic.id);
    EXPECT_EQ(renamed.isCustom, topic.isCustom);
    EXPECT_EQ(renamed.createdAt, topic.createdAt);
}

TEST(StudyNote, RequiresEveryKey)
{
    // Serves as both the input and the expected output. It is parsed again before the comparison,
    // so spacing in the literal does not matter.
    const char *full
        = R"({"id":"note_1","passageId":"john_3_16","title":"T","content":"{}","topicIds":["a","b"],"createdAt":1,"updatedAt":2})";
    const StudyNote note = StudyNote::fromJson(json(full));
    EXPECT_EQ(note.topicIds, QStringList({"a", "b"}));
    EXPECT_EQ(toJsonBytes(note.toJson()), toJsonBytes(json(full)));
    // One key is removed at a time from a complete note, so each failure can be blamed on that key
    // alone.
    for (const char *key : {"id", "passageId", "title", "content", "topicIds", "createdAt", "updatedAt"}) {
        Json missing = json(full);
        missing.erase(key);
        EXPECT_THROW(StudyNote::fromJson(missing), JsonDecodeError) << key;
    }
    Json badList = json(full);
    // A single number among the ids refuses the whole note instead of being skipped.
    badList["topicIds"] = Json::array({"a", 2});
    EXPECT_THROW(StudyNote::fromJson(badList), JsonDecodeError);

    // An empty list is a given value and clears the topics. Taking it for "not given" would make
    // it impossible to remove the last topic.
    const StudyNote changed = note.copyWith({.title = QStringLiteral("New"), .topicIds = QStringList{}, .updatedAt = 9});
    EXPECT_EQ(changed.title, QStringLiteral("New"));
    EXPECT_TRUE(changed.topicIds.isEmpty());
    EXPECT_EQ(changed.passageId, note.passageId);
    EXPECT_EQ(changed.createdAt, note.createdAt);
    EXPECT_EQ(changed.content, note.content);
}

TEST(VerseNote, OptionalTopicsAndUpdateTime)
{
    // The topics and the update time are absent. The first is written back as an empty list and
    // the second as null, so a note does not keep the exact keys it was read from.
    const VerseNote note = VerseNote::fromJson(json(R"({"id":"vn_1","title":"T","content":"C","createdAt":5})"));
    EXPECT_TRUE(note.topicIds.isEmpty());
    EXPECT_FALSE(note.updatedAt.has_value());
    EXPECT_EQ(toJsonBytes(note.toJson()),
        QByteArrayLiteral(R"({"id":"vn_1","title":"T","content":"C","topicIds":[],"createdAt":5,"updatedAt":null})"));
    EXPECT_TRUE(VerseNote::fromJson(json(R"({"id":"v","title":"T","content":"C","topicIds":null,"createdAt":5})")).topicIds.isEmpty());

    // The caller passes the update time itself. Changing the content alone would leave it as it
    // was.
    const VerseNote updated = note.copyWith({.content = QStringLiteral("D"), .updatedAt = 7});
    EXPECT_EQ(updated.updatedAt, 7);
    // No updatedAt given keeps the old value.
    EXPECT_EQ(updated.copyWith({.title = QStringLiteral("U")}).updatedAt, 7);
    EXPECT_EQ(updated.copyWith({}).id, note.id);
}

TEST(ReferenceLink, KindsNotesAndCopies)
{
    // "crossRef" is not a known kind and reads as parallel. Writing the link then stores
    // "parallel", so the unknown name does not survive a round trip.
    const ReferenceLink link = ReferenceLink::fromJson(
        json(R"({"id":"ref_1","fromPassageId":"john_3_16","toPassageId":"romans_5_8","type":"crossRef","note":"love","createdAt":3})"));
    EXPECT_EQ(link.type, ReferenceType::parallel);
    EXPECT_EQ(link.toJson()["type"], "parallel");
    EXPECT_EQ(toJsonBytes(link.toJson()),
        QByteArrayLiteral(R"({"id":"ref_1","fromPassageId":"john_3_16","toPassageId":"romans_5_8","type":"parallel",)"
                          R"("note":"love","createdAt":3,"fromVerseNoteId":null,"toVerseNoteId":null})"));

    const ReferenceLink retyped = link.copyWith({.type = ReferenceType::echo});
    EXPECT_EQ(retyped.type, ReferenceType::echo);
    EXPECT_EQ(retyped.note, QStringLiteral("love"));
    // An empty optional given on purpose clears the note, while leaving the field out keeps it, as
    // the retyped copy above shows.
    const ReferenceLink cleared = link.copyWith({.note = std::optional<QString>()});
    EXPECT_FALSE(cleared.note.has_value());
    EXPECT_EQ(link.copyWith({.note = QStringLiteral("new")}).note, QStringLiteral("new"));

    // Links between two verse notes carry both note ids, and a copy under a new id must keep them.
    const ReferenceLink between = ReferenceLink::fromJson(json(
        R"({"id":"r","fromPassageId":"a","toPassageId":"b","type":"typology","createdAt":1,"fromVerseNoteId":"vn_1","toVerseNoteId":"vn_2"})"));
    EXPECT_EQ(between.type, ReferenceType::typology);
    EXPECT_EQ(between.copyWith({.id = QStringLiteral("r2")}).toVerseNoteId, QStringLiteral("vn_2"));
    EXPECT_EQ(ReferenceLink::fromJson(between.toJson()), between);

    // A missing kind is an error, although an unknown one falls back to parallel.
    EXPECT_THROW(ReferenceLink::fromJson(json(R"({"id":"r","fromPassageId":"a","toPassageId":"b","createdAt":1})")), JsonDecodeError);
    EXPECT_EQ(toString(ReferenceType::otBackground), QStringLiteral("ReferenceType.otBackground"));
}

// Ties the enumeration, its stored names, its labels and its colours together, so adding, moving
// or renaming a kind has to be done in all of them.
TEST(ReferenceLink, TwentyThreeKindsWithLabelsAndColours)
{
    const auto &labels = referenceTypeLabels();
    // Stops the test if the count differs, because the loop below uses the position in this table
    // as an index into the rows.
    ASSERT_EQ(labels.size(), 23);
    struct Row
    {
        ReferenceType type;
        const char *name;
        const char *label;
        const char *color;
    };
    // The rows stand in the order of the enumeration, which the loop relies on.
    const std::vector<Row> rows = {
        {ReferenceType::parallel, "parallel", "Parallel", "#3498DB"},
        {ReferenceType::fulfillment, "fulfillment", "Promise/Fulfillment", "#2ECC71"},
        {ReferenceType::quotation, "quotation", "Quotation", "#9C27B0"},
        {ReferenceType::allusion, "allusion", "Allusion", "#FF9800"},
        {ReferenceType::typology, "typology", "Typology", "#E91E63"},
        {ReferenceType::contrast, "contrast", "Contrast", "#E74C3C"},
        {ReferenceType::explanation, "explanation", "Explanation", "#00BCD4"},
        {ReferenceType::support, "support", "Support/Proof", "#1ABC9C"},
        {ReferenceType::example, "example", "Example/Illustration", "#F39C12"},
        {ReferenceType::related, "related", "Related", "#7F8C8D"},
        {ReferenceType::echo, "echo", "Echo", "#8E44AD"},
        {ReferenceType::causeEffect, "causeEffect", "Cause/Effect", "#16A085"},
        {ReferenceType::conditionPromise, "conditionPromise", "Condition/Promise", "#27AE60"},
        {ReferenceType::objectionResponse, "objectionResponse", "Objection/Response", "#2980B9"},
        {ReferenceType::warningConsequence, "warningConsequence", "Warning/Consequence", "#C0392B"},
        {ReferenceType::samePerson, "samePerson", "Same Person", "#2C3E50"},
        {ReferenceType::samePlace, "samePlace", "Same Place", "#34495E"},
        {ReferenceType::sameEvent, "sameEvent", "Same Event", "#95A5A6"},
        {ReferenceType::symbolObject, "symbolObject", "Symbol/Object", "#D35400"},
        {ReferenceType::wordStudy, "wordStudy", "Word Study", "#6C5CE7"},
        {ReferenceType::translationVariant, "translationVariant", "Translation Variant", "#00B894"},
        {ReferenceType::otBackground, "otBackground", "OT Background", "#636E72"},
        {ReferenceType::disputed, "disputed", "Disputed Link", "#B2BEC3"},
    };
    int index = 0;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it, ++index) {
        const Row &row = rows[std::size_t(index)];
        EXPECT_EQ(it.key(), row.type);
        // The position is compared with the numeric value of the kind, so a new kind put in the
        // middle fails here even if its label and colour are right.
        EXPECT_EQ(int(row.type), index);
        EXPECT_EQ(referenceTypeName(row.type), QString::fromLatin1(row.name));
        // The name must lead back to the same kind, since it is the text that links are stored
        // with.
        EXPECT_EQ(referenceTypeFromString(QString::fromLatin1(row.name)), row.type);
        EXPECT_EQ(it->label, QString::fromLatin1(row.label));
        EXPECT_EQ(it->color, QString::fromLatin1(row.color));
    }
    // A value outside the enumeration, as an unchecked cast makes it, has no row to read.
    EXPECT_EQ(referenceTypeName(static_cast<ReferenceType>(99)), QStringLiteral("99"));
    // The kinds run from 0 to 22, so 23 is the first value past the end. It prints as its number
    // instead of reading beyond the table.
    EXPECT_EQ(toString(static_cast<ReferenceType>(23)), QStringLiteral("ReferenceType.23"));
}

TEST(CrossReference, ReadsBackendRows)
{
    // Whole numbers may arrive as fractions: 16.0 gives 16 and 5.9 is cut to 5. Null votes count
    // as 0.
    const CrossReference reference = CrossReference::fromRow(
        json(R"({"source_book":"john","source_chapter":3,"source_verse":16.0,"target_book":"romans","target_chapter":5.9,)"
             R"("target_verse_start":8,"target_verse_end":10,"votes":null})"));
    EXPECT_EQ(reference, (CrossReference{16, QStringLiteral("romans"), 5, 8, 10, 0}));
    // The id takes the form book_chapter_verse, with the end verse added after a hyphen when it
    // differs from the start. A range from 8 to 8 therefore gives "1-john_4_8".
    EXPECT_EQ(reference.targetPassageId(), QStringLiteral("romans_5_8-10"));
    EXPECT_EQ((CrossReference{16, QStringLiteral("1-john"), 4, 8, 8, 12}).targetPassageId(), QStringLiteral("1-john_4_8"));

    const Json row = json(R"({"source_book":"john","source_chapter":3,"source_verse":16,"target_book":"romans",)"
                          R"("target_chapter":5,"target_verse_start":8,"target_verse_end":8,"votes":41.7})");
    EXPECT_EQ(CrossReference::fromRow(row).votes, 41);
    // Votes are the one key that may be absent, and then they count as 0 just as null does.
    Json withoutVotes = row;
    withoutVotes.erase("votes");
    EXPECT_EQ(CrossReference::fromRow(withoutVotes).votes, 0);
    // The source book and chapter are required in the row even though the record compared above
    // does not show them.
    for (const char *key :
        {"source_book", "source_chapter", "source_verse", "target_book", "target_chapter", "target_verse_start", "target_verse_end"}) {
        Json missing = row;
        missing.erase(key);
        EXPECT_THROW(CrossReference::fromRow(missing), JsonDecodeError) << key;
    }
    Json stringChapter = row;
    // Fractions are accepted but texts are not, so a chapter in quotes is refused.
    stringChapter["target_chapter"] = "5";
    EXPECT_THROW(CrossReference::fromRow(stringChapter), JsonDecodeError);
}
