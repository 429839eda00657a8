// The assistant's connection proposals applied to the study store over the generated KJV:
// links, notes new and appended, topics found or created, the summary, the type names
// and the references that cannot be located.

#include "features/ai_chat/application/ai_chat_proposal_executor.h"

#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Fixture that runs the executor against a real study store whose repository and preferences are
// in memory. The store is built from the addresses of its sibling members, so it is declared last:
// it is constructed after them and destroyed before them.
class ProposalExecutorTest : public ::testing::Test
{
protected:
    ProposalExecutorTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip raised in SetUp leaves the function and keeps the test body from running, so no
        // test meets a store that was not initialized.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // The seeds go into the repository before initialize(), so the store starts with them.
        // Each id differs from its name in case ("grace" against "Grace"), which lets a test tell
        // a found topic from a created one.
        repository.stored.topics = {StudySamples::topic(QStringLiteral("grace"), 1, QStringLiteral("Grace")),
            StudySamples::topic(QStringLiteral("faith"), 1, QStringLiteral("Faith"))};
        runTask(store.initialize());
    }

    static AiChatProposal proposal(const char *from, const char *to, const char *type = "typology")
    {
        AiChatProposal value;
        value.from = QString::fromUtf8(from);
        value.to = QString::fromUtf8(to);
        value.referenceType = QString::fromUtf8(type);
        return value;
    }
    // Waits for the task to finish and lets its exception through, which the test of unlocated
    // references relies on in its catch.
    AiChatProposalOutcome run(const AiChatProposal &value) { return runTask(AiChatProposalExecutor::run(value, &store)); }
    BibleStudySnapshot data() const { return store.currentSnapshot(); }
    // Matches the exact name, case included, and returns a copy, since the snapshot it searches is
    // gone once the function returns. Looping over a member of that temporary is valid because the
    // range keeps the whole snapshot alive until the loop ends.
    std::optional<Topic> topicNamed(const QString &name) const
    {
        for (const Topic &topic : data().topics) {
            if (topic.name == name) {
                return topic;
            }
        }
        return std::nullopt;
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryStudyRepository repository;
    MemoryPreferenceStore prefs;
    BibleStudyStore store;
};

} // namespace

TEST_F(ProposalExecutorTest, ALinkAloneIsReportedAsLinked)
{
    // "prophecy" is not one of the link kinds, so the stored link below falls back to related
    // instead of the proposal being refused.
    const AiChatProposalOutcome outcome = run(proposal("Genesis 22:8", "John 1:29", "prophecy"));
    EXPECT_EQ(outcome.summary, QStringLiteral("Done — linked Genesis 22:8 ↔ John 1:29."));
    EXPECT_EQ(outcome.fromPassageId, QStringLiteral("genesis_22_8"));
    EXPECT_EQ(outcome.toPassageId, QStringLiteral("john_1_29"));
    // An ASSERT here, because first() on an empty list is undefined and the test must stop before
    // it.
    ASSERT_EQ(data().references.size(), 1);
    const ReferenceLink link = data().references.first();
    EXPECT_EQ(link.fromPassageId, outcome.fromPassageId);
    EXPECT_EQ(link.toPassageId, outcome.toPassageId);
    EXPECT_EQ(link.type, ReferenceType::related);
    // The proposal gave no reason, and the reason is what would become the link's note.
    EXPECT_FALSE(link.note);
    EXPECT_TRUE(data().notes.isEmpty());
    // Both ends of the link are stored as passages, and the text of the first is filled in, not
    // just its id.
    EXPECT_EQ(data().passages.size(), 2);
    EXPECT_FALSE(data().passages.first().text.isEmpty());
}

TEST_F(ProposalExecutorTest, AnExistingLinkStillGetsTheNoteAndTopics)
{
    run(proposal("Genesis 22:8", "John 1:29"));
    // The same pair with its ends swapped. It counts as the existing link, so the reference count
    // stays at 1, while the summary names the passages in the order of this second proposal.
    AiChatProposal again = proposal("John 1:29", "Genesis 22:8");
    again.reason = QStringLiteral("The lamb God provides");
    again.noteTitle = QStringLiteral("The Lamb");
    again.topics = {QStringLiteral("grace")};
    const AiChatProposalOutcome outcome = run(again);
    EXPECT_EQ(outcome.summary, QStringLiteral("Done — John 1:29 ↔ Genesis 22:8 was already linked, added a note, tagged 1 topic."));
    EXPECT_EQ(data().references.size(), 1);
    // A title with empty content: the reason is the content.
    const std::optional<StudyNote> note = store.getNoteForPassage(QStringLiteral("john_1_29"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, QStringLiteral("The Lamb"));
    EXPECT_EQ(note->content, QStringLiteral("The lamb God provides"));
    EXPECT_EQ(note->topicIds, QStringList{"grace"});
    // Topics land on the from passage, here John 1:29 because of the swap; the to passage stays
    // untagged.
    EXPECT_EQ(data().passageTopics.value(QStringLiteral("john_1_29")), QStringList{"grace"});
    EXPECT_FALSE(data().passageTopics.contains(QStringLiteral("genesis_22_8")));
}

TEST_F(ProposalExecutorTest, NotesAreMadeOrExtendedAndTopicsFoundOrCreated)
{
    // Without a note: an empty title takes the from text.
    AiChatProposal first = proposal("Romans 5:8", "John 3:16", "Cause & Effect");
    // With both a reason and note content given, the two part ways: the reason becomes the link's
    // note and the content becomes the study note's text.
    first.reason = QStringLiteral("Love shown");
    first.noteContent = QStringLiteral("God commends his love.");
    first.topics = {QStringLiteral("grace"), QStringLiteral("Atonement"), QStringLiteral("Love")};
    const AiChatProposalOutcome made = run(first);
    EXPECT_EQ(made.summary, QStringLiteral("Done — linked Romans 5:8 ↔ John 3:16, added a note, tagged 3 topics."));
    EXPECT_EQ(data().references.first().type, ReferenceType::causeEffect);
    EXPECT_EQ(data().references.first().note, QStringLiteral("Love shown"));
    std::optional<StudyNote> note = store.getNoteForPassage(made.fromPassageId);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, QStringLiteral("Romans 5:8"));
    EXPECT_EQ(note->content, QStringLiteral("God commends his love."));
    // "grace" is the user's Grace; the new topics take the palette by position.
    ASSERT_TRUE(topicNamed(QStringLiteral("Atonement")));
    ASSERT_TRUE(topicNamed(QStringLiteral("Love")));
    // Positions count found topics too: "grace" holds 0 although it was not created, Atonement is
    // 1 and Love is 2. The colour at 0, #3498DB, is therefore given to neither new topic.
    EXPECT_EQ(topicNamed(QStringLiteral("Atonement"))->color, QStringLiteral("#2ECC71"));
    EXPECT_EQ(topicNamed(QStringLiteral("Love"))->color, QStringLiteral("#9C27B0"));
    const QString atonement = topicNamed(QStringLiteral("Atonement"))->id;
    const QString love = topicNamed(QStringLiteral("Love"))->id;
    // The ids keep the order in which the proposal listed the topics, on the note and on the
    // passage alike.
    EXPECT_EQ(note->topicIds, (QStringList{"grace", atonement, love}));
    EXPECT_EQ(data().passageTopics.value(made.fromPassageId), (QStringList{"grace", atonement, love}));

    // With a note: its title stays, the text is a last plain block, no topic id twice.
    AiChatProposal second = proposal("Romans 5:8", "1 John 4:10");
    second.noteTitle = QStringLiteral("Propitiation");
    second.noteContent = QStringLiteral("He loved us first.");
    // "LOVE" finds the Love topic whatever the case. Its id is already on the note and is not
    // added again, yet the summary still counts it among the 2 tagged.
    second.topics = {QStringLiteral("LOVE"), QStringLiteral("Hope")};
    const int topicsBefore = int(data().topics.size());
    const AiChatProposalOutcome extended = run(second);
    EXPECT_EQ(extended.summary, QStringLiteral("Done — linked Romans 5:8 ↔ 1 John 4:10, added a note, tagged 2 topics."));
    note = store.getNoteForPassage(made.fromPassageId);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, QStringLiteral("Romans 5:8"));
    const NoteDocument document = NoteDocument::decode(note->content);
    ASSERT_EQ(document.blocks.size(), 2);
    EXPECT_EQ(document.blocks[0], NoteBlock::plainText(QStringLiteral("God commends his love.")));
    // The proposal's title is not lost: it becomes a heading line inside the appended block, and
    // the leading blank lines set that block off from the older text.
    EXPECT_EQ(document.blocks[1], NoteBlock::plainText(QStringLiteral("\n\n— Propitiation —\nHe loved us first.")));
    // Hope is the second topic id gathered: the palette's second colour.
    ASSERT_TRUE(topicNamed(QStringLiteral("Hope")));
    // Positions start again with each proposal: LOVE is 0 and Hope is 1, so Hope shares
    // Atonement's colour.
    EXPECT_EQ(topicNamed(QStringLiteral("Hope"))->color, QStringLiteral("#2ECC71"));
    EXPECT_EQ(data().topics.size(), topicsBefore + 1);
    EXPECT_EQ(note->topicIds, (QStringList{"grace", atonement, love, topicNamed(QStringLiteral("Hope"))->id}));
    EXPECT_EQ(data().notes.size(), 1);
}

TEST_F(ProposalExecutorTest, AReferenceThatCannotBeLocatedFailsBeforeAnyLinkNoteOrTopic)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *message;
        // How many passages remain after the failure. An end that was located is already stored
        // when the other one fails, whichever side it is on, so one good reference leaves 1 and
        // none leaves 0.
        int passagesStored;
    };
    const Case cases[] = {
        {"Hezekiah 3:1", "John 3:16", "Couldn't locate Hezekiah 3:1.", 1},
        {"John 3:16", "John 99:1", "Couldn't locate John 99:1.", 1},
        {"nowhere", "Hezekiah 3:1", "Couldn't locate nowhere and Hezekiah 3:1.", 0},
    };
    for (const Case &c : cases) {
        // Without this the John 3:16 stored by an earlier case would still be counted in the next
        // one, and the last case expects 0.
        store.clear();
        AiChatProposal value = proposal(c.from, c.to);
        // A note and a new topic are supplied on purpose, so that their absence afterwards shows
        // the failure came before either was written.
        value.noteContent = QStringLiteral("A note");
        value.topics = {QStringLiteral("Brand new")};
        try {
            run(value);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the checks below still run for this case.
            ADD_FAILURE() << c.from << " → " << c.to << " ran";
        } catch (const ProposalExecutionException &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(data().passages.size(), c.passagesStored) << c.from;
        EXPECT_TRUE(data().references.isEmpty()) << c.from;
        EXPECT_TRUE(data().notes.isEmpty()) << c.from;
        EXPECT_FALSE(topicNamed(QStringLiteral("Brand new"))) << c.from;
    }
}

TEST(ProposalExecutorRules, TypeNamesMapToLinkKinds)
{
    // Case, outer spaces and the separators between words do not matter, but the letters must
    // match: "fulfilment" with one l is unknown and becomes related, as the empty text does.
    const std::pair<const char *, ReferenceType> cases[] = {
        {"causeEffect", ReferenceType::causeEffect},
        {"cause_effect", ReferenceType::causeEffect},
        {"Cause & Effect", ReferenceType::causeEffect},
        {"CAUSE-EFFECT", ReferenceType::causeEffect},
        {"OT background", ReferenceType::otBackground},
        {"word study", ReferenceType::wordStudy},
        {"Fulfillment", ReferenceType::fulfillment},
        {"  parallel ", ReferenceType::parallel},
        {"fulfilment", ReferenceType::related},
        {"prophecy", ReferenceType::related},
        {"", ReferenceType::related},
    };
    for (const auto &[text, type] : cases) {
        EXPECT_EQ(AiChatProposalExecutor::mapType(QString::fromUtf8(text)), type) << text;
    }
    EXPECT_EQ(AiChatProposalExecutor::paletteColor(0), QStringLiteral("#3498DB"));
    EXPECT_EQ(AiChatProposalExecutor::paletteColor(5), QStringLiteral("#1ABC9C"));
    // The palette has six colours and wraps round, so position 6 gives the colour of position 0.
    EXPECT_EQ(AiChatProposalExecutor::paletteColor(6), QStringLiteral("#3498DB"));
}

TEST(ProposalExecutorRules, AProposalReadsTrimmedFieldsWithTheirDefaults)
{
    // The topics are trimmed, the blank one is dropped, the number 3 is read as text, and the list
    // stops at four. The blank does not use up a place: "grace", "3", "a" and "b" are kept, "c"
    // and "d" are cut.
    const AiChatProposal read = AiChatProposal::fromJson(Json::parse(
        R"({"from":" John 3:16 ","to":"Romans 5:8","reason":null,"note_title":" T ","topics":[" grace ","",3,"a","b","c","d"]})"));
    EXPECT_EQ(read.from, QStringLiteral("John 3:16"));
    EXPECT_EQ(read.referenceType, QStringLiteral("related"));
    EXPECT_EQ(read.reason, QString());
    EXPECT_EQ(read.noteTitle, QStringLiteral("T"));
    EXPECT_EQ(read.topics, (QStringList{"grace", "3", "a", "b"}));
    // A topics value that is not a list gives no topics rather than an error, and the absent from
    // and to do not throw either.
    EXPECT_TRUE(AiChatProposal::fromJson(Json::parse(R"({"topics":"grace"})")).topics.isEmpty());
    // A text field is stricter than a topic entry: null is read as empty, but a number throws.
    EXPECT_THROW(AiChatProposal::fromJson(Json::parse(R"({"from":"John 3:16","reason":7})")), JsonDecodeError);
}
