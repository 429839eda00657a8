// A sermon summary as read from the ingest's reply, and the note built from it: the runs'
// delta operations, the headings kept or left out, the KJV embeds in reference order
// (duplicates kept, failed lookups left out) and the empty text for an empty summary.

#include "features/journal/application/journal_summary_document.h"

#include "async_test_support.h"
#include "generated_kjv_text.h"
#include "scripted_bible_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The reply texts and the expected reference objects both pass through this parser, so a
// comparison such as the one on summary.references sets parsed JSON against parsed JSON.
Json summaryOutput(const char *json)
{
    return parseJson(QString::fromUtf8(json));
}

// John 3:16 and Romans 8:28-29 in the KJV only; every other chapter fails to load.
ScriptedBibleText summaryBibleText()
{
    // Chapters are keyed as translation:book:chapter and map a verse number to its text. Romans 8
    // holds only verses 28 and 29, and the tests rely on that gap: a lookup of verse 1 finds the
    // chapter but no verse.
    ScriptedBibleText text;
    text.chapters.insert(QStringLiteral("kjv:john:3"), {{16, "For God so loved the world"}});
    text.chapters.insert(QStringLiteral("kjv:romans:8"), {{28, "And we know"}, {29, "For whom he did foreknow"}});
    return text;
}

// Runs the builder to its end and decodes the stored string again, so the tests check what a
// reader of the saved note gets. Use it only for summaries that make a note, as an empty result
// fails the check here. That check is an EXPECT because GoogleTest's fatal assertions need a
// function returning void.
NoteDocument summaryDocumentOf(const JournalSummary &summary, BibleTextSource *texts)
{
    const QString stored = TestSupport::runTask(buildJournalContentDoc(summary, texts));
    EXPECT_FALSE(stored.isEmpty());
    return NoteDocument::decode(stored);
}

// Builds one expected delta operation. Without attributes the key is left out altogether, so a
// plain run does not compare equal to one that carries an empty or null attributes value.
Json summaryInsert(const char *text, Json attributes = nullptr)
{
    Json op{{"insert", text}};
    if (!attributes.is_null()) {
        op["attributes"] = std::move(attributes);
    }
    return op;
}

// Bold belongs to the operation with the heading's text, while the list attribute belongs to the
// newline that ends the bullet's line, as the Delta format has it for line formats.
const Json kSummaryBold{{"bold", true}};
const Json kSummaryBullet{{"list", "bullet"}};

} // namespace

TEST(JournalSummaryTest, TheReplyReadsTrimmedTextsAndTolerantLists)
{
    // Each field is given a different kind of input: padded text, null, a mixed list, a string or
    // an object where a list belongs, and a key that no field reads. Parsing must get through all
    // of them without throwing.
    const JournalSummary summary = JournalSummary::fromJson(summaryOutput(R"({
        "title":"  The Prodigal  ","summary":null,"application":" Go home ","main_text":" Luke 15:20 ",
        "key_points":[" ","a",null,3,2.5,true],
        "scripture_references":"Luke 15",
        "themes":[" grace ",""],
        "references":[{"ref":"Luke 15:20"},"Luke 15:21",[1],{"ref":"Luke 15:22","extra":1}],
        "citations":{"author":"Augustine"},
        "unknown":5})"));
    EXPECT_EQ(summary.title, QStringLiteral("The Prodigal"));
    EXPECT_EQ(summary.summary, QString());
    EXPECT_EQ(summary.application, QStringLiteral("Go home"));
    EXPECT_EQ(summary.mainText, QStringLiteral("Luke 15:20"));
    // Of the six items the blank one and the null are dropped, and the numbers and the boolean
    // become text, which leaves four.
    EXPECT_EQ(summary.keyPoints, (QStringList{"a", "3", "2.5", "true"}));
    EXPECT_TRUE(summary.scriptureReferences.isEmpty());
    EXPECT_EQ(summary.themes, QStringList{"grace"});
    // Only objects survive in this list: the bare string and the nested array go, and the
    // unexpected "extra" key is kept as it came.
    EXPECT_EQ(
        summary.references, (QList<Json>{summaryOutput(R"({"ref":"Luke 15:20"})"), summaryOutput(R"({"ref":"Luke 15:22","extra":1})")}));
    EXPECT_TRUE(summary.citations.isEmpty());
    EXPECT_TRUE(summary.words.isEmpty());
    EXPECT_TRUE(summary.topics.isEmpty());

    EXPECT_EQ(JournalSummary::fromJson(Json::object()), JournalSummary{});
    // Text fields are strict where lists are lenient: null reads as empty, but a number, list,
    // object or boolean throws, and so does a reply that is not an object.
    for (const char *bad : {R"({"title":3})", R"({"summary":["a"]})", R"({"application":{}})", R"({"main_text":false})", R"([])"}) {
        EXPECT_THROW(JournalSummary::fromJson(summaryOutput(bad)), JsonDecodeError) << bad;
    }
}

TEST(JournalSummaryTest, AnEmptySummaryGivesTheEmptyTextAndATitleOneBoldLine)
{
    ScriptedBibleText text = summaryBibleText();
    EXPECT_EQ(TestSupport::runTask(buildJournalContentDoc(JournalSummary{}, &text)), QString());
    // Blank texts count as empty, lists of the references view make no note.
    JournalSummary blank;
    blank.title = QStringLiteral("  ");
    // The scripted text can supply John 3:16, so the empty result below cannot come from a failed
    // lookup.
    blank.references = {summaryOutput(R"({"ref":"John 3:16"})")};
    EXPECT_EQ(TestSupport::runTask(buildJournalContentDoc(blank, &text)), QString());

    JournalSummary titled;
    titled.title = QStringLiteral(" Lost and Found ");
    const NoteDocument document = summaryDocumentOf(titled, &text);
    // Fatal, because the lines after it index into the blocks.
    ASSERT_EQ(document.blocks.size(), 1);
    EXPECT_FALSE(document.blocks[0].isEmbed);
    // Inserted as given: only the emptiness test trims.
    EXPECT_EQ(document.blocks[0].text, QStringLiteral(" Lost and Found \n"));
    EXPECT_EQ(document.blocks[0].ops, (Json::array({summaryInsert(" Lost and Found ", kSummaryBold), summaryInsert("\n")})));
}

TEST(JournalSummaryTest, TheNoteStandsInOrderWithItsEmbedsBetweenTheRuns)
{
    ScriptedBibleText text = summaryBibleText();
    JournalSummary summary = JournalSummary::fromJson(summaryOutput(R"({
        "title":"Lost and Found","summary":"The father runs.",
        "key_points":["He waits","He runs"],
        "scripture_references":["John 3:16","Nowhere 9:9","Romans 8:28-29","Mark 1:1","John 3:16","Romans 8"],
        "themes":["grace","welcome"],"application":"Go home."})"));
    const NoteDocument document = summaryDocumentOf(summary, &text);
    // Three of the six references yield embeds: John 3:16 twice and Romans 8:28-29. With the run
    // before them and the run after them that makes five blocks.
    ASSERT_EQ(document.blocks.size(), 5);

    EXPECT_EQ(document.blocks[0].text, QStringLiteral("Lost and Found\nThe father runs.\n\nKey Points\nHe waits\nHe runs\n\nScripture\n"));
    // Text and its newline are separate operations, and neighbouring plain newlines are not
    // merged. The empty line before a heading is therefore an operation of its own.
    EXPECT_EQ(document.blocks[0].ops,
        (Json::array({summaryInsert("Lost and Found", kSummaryBold), summaryInsert("\n"), summaryInsert("The father runs."),
            summaryInsert("\n"), summaryInsert("\n"), summaryInsert("Key Points", kSummaryBold), summaryInsert("\n"),
            summaryInsert("He waits"), summaryInsert("\n", kSummaryBullet), summaryInsert("He runs"), summaryInsert("\n", kSummaryBullet),
            summaryInsert("\n"), summaryInsert("Scripture", kSummaryBold), summaryInsert("\n")})));

    // The unparsable reference and the chapter that cannot be read are left out; the
    // repeat stays; "Romans 8" is its verse 1, which the chapter lacks.
    const NoteBlock &john = document.blocks[1];
    EXPECT_TRUE(john.isEmbed);
    EXPECT_EQ(john.source, NoteEmbedSource::bible);
    // A single verse is stored as a range whose start and end are equal.
    EXPECT_EQ(john.ref, (Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}}));
    EXPECT_EQ(john.snapshot, QStringLiteral("For God so loved the world"));
    EXPECT_EQ(document.blocks[2].ref["bookId"], "romans");
    EXPECT_EQ(document.blocks[2].ref["verseEnd"], 29);
    EXPECT_EQ(document.blocks[3], john);

    // The closing run opens with its own newline, which gives the empty line after the last embed.
    // Themes share one plain line joined by commas, while the application gets a bold heading.
    EXPECT_EQ(document.blocks[4].text, QStringLiteral("\nThemes: grace, welcome\n\nApplication\nGo home.\n"));
    EXPECT_EQ(document.blocks[4].ops,
        (Json::array({summaryInsert("\n"), summaryInsert("Themes: grace, welcome"), summaryInsert("\n"), summaryInsert("\n"),
            summaryInsert("Application", kSummaryBold), summaryInsert("\n"), summaryInsert("Go home."), summaryInsert("\n")})));
}

TEST(JournalSummaryTest, HeadingsStayOrGoWithWhatFollowsThem)
{
    ScriptedBibleText text = summaryBibleText();

    // No reference parses: the heading ends the first block and nothing follows it.
    JournalSummary unparsed;
    unparsed.title = QStringLiteral("T");
    unparsed.scriptureReferences = {QStringLiteral("Nowhere 1:1"), QStringLiteral("grace")};
    NoteDocument document = summaryDocumentOf(unparsed, &text);
    // The heading depends on the list having items, not on any of them parsing, so two unusable
    // references still leave "Scripture" at the end.
    ASSERT_EQ(document.blocks.size(), 1);
    EXPECT_TRUE(document.blocks[0].text.endsWith(QStringLiteral("\n\nScripture\n")));

    // Themes without an application: a second block that starts with the empty line.
    JournalSummary themes;
    themes.themes = {QStringLiteral("grace"), QStringLiteral("hope")};
    document = summaryDocumentOf(themes, &text);
    // With no title, text or references the run before the embeds is empty and makes no block, so
    // the themes come first.
    ASSERT_EQ(document.blocks.size(), 1);
    EXPECT_EQ(document.blocks[0].text, QStringLiteral("\nThemes: grace, hope\n"));

    JournalSummary titleAndThemes = themes;
    titleAndThemes.title = QStringLiteral("T");
    document = summaryDocumentOf(titleAndThemes, &text);
    // The runs before and after the place of the embeds stay separate blocks even when no embed
    // stands between them.
    ASSERT_EQ(document.blocks.size(), 2);
    EXPECT_EQ(document.blocks[1].text, QStringLiteral("\nThemes: grace, hope\n"));

    // Only references: the heading's run, then the embed.
    JournalSummary onlyReference;
    onlyReference.scriptureReferences = {QStringLiteral("John 3:16")};
    document = summaryDocumentOf(onlyReference, &text);
    ASSERT_EQ(document.blocks.size(), 2);
    EXPECT_EQ(document.blocks[0].text, QStringLiteral("\nScripture\n"));
    EXPECT_TRUE(document.blocks[1].isEmbed);
}

TEST(JournalSummaryTest, ReferencesAreQuotedFromTheGeneratedKjv)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // Awaited before the note is built, so the lookups do not race the load.
    TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    JournalSummary summary;
    summary.title = QStringLiteral("Love");
    summary.scriptureReferences = {QStringLiteral("Jn 3:16"), QStringLiteral("1 Corinthians 13:4-5")};
    const NoteDocument document = summaryDocumentOf(summary, &kjv.text);
    ASSERT_EQ(document.blocks.size(), 3);
    // The label is built from the parsed reference, so "Jn" comes out as the full book name.
    EXPECT_EQ(document.blocks[1].label, QStringLiteral("John 3:16 (KJV)"));
    EXPECT_TRUE(document.blocks[1].snapshot.startsWith(QStringLiteral("For God so loved the world")))
        << document.blocks[1].snapshot.toStdString();
    EXPECT_EQ(document.blocks[2].ref["translationId"], "kjv");
    // A range puts the verse number before the text, here "4 ", whereas the single verse above
    // starts straight with its words.
    EXPECT_TRUE(document.blocks[2].snapshot.startsWith(QStringLiteral("4 Charity suffereth long")))
        << document.blocks[2].snapshot.toStdString();
}
