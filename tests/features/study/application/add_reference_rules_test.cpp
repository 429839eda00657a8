// The add-reference screen's rules apart from its views: the type labels and groups, the
// target guard, what a type suggestion changes, the note saved, the analysis opened, and
// the topics made from suggestions.

#include "features/study/application/add_reference_rules.h"

#include "features/study/application/topic_suggestion_service.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Gives each test a fresh store over in-memory data. The collaborators passed as null are ones
// these rules are tested without.
class AddReferenceRulesTest : public ::testing::Test
{
protected:
    AddReferenceRulesTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    { }

    void load(BibleStudySnapshot data)
    {
        // The data has to be in the repository before initialize() runs, since that is when the
        // store reads it. A test may call this again to swap in other data.
        repository.stored = std::move(data);
        runTask(store.initialize());
    }

    // The store holds pointers to the two members above it. Members are destroyed in reverse
    // order, so declaring the store last keeps those pointers valid for its whole life.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
};

} // namespace

TEST(AddReferenceTypesTest, PickersListCoreThenMoreWithEveryTypeOnce)
{
    EXPECT_EQ(coreReferenceTypes().size(), 10);
    EXPECT_EQ(moreReferenceTypes().size(), 13);
    const QList<ReferenceType> all = pickerReferenceTypes();
    // A set drops duplicates, so 23 entries from 10 + 13 prove that no type appears in both groups
    // or twice in one.
    EXPECT_EQ(QSet<ReferenceType>(all.begin(), all.end()).size(), 23);
    QStringList firstLabels;
    for (int i = 0; i < 6; ++i) {
        firstLabels << referenceTypeLabel(all[i]);
    }
    EXPECT_EQ(firstLabels, QStringList({"Parallel", "Contrast", "Quotation", "Allusion", "Promise/Fulfillment", "Typology"}));
    // Index 10 is the first entry after the ten core types, so this also fixes where the second
    // group begins.
    EXPECT_EQ(referenceTypeLabel(all[10]), "Echo");
    EXPECT_EQ(referenceTypeLabel(all.last()), "Disputed Link");
    EXPECT_EQ(referenceTypeColor(ReferenceType::typology), "#E91E63");
}

TEST(AddReferenceTopicColorTest, ANameAlwaysGetsTheSameOfEightColours)
{
    // The hash multiplies by 31 and adds the next character: 97, then 97 × 31 + 98 = 3105, then
    // 3105 × 31 + 99 = 96354. Changing it would give new topics other colours than the same names
    // got before.
    EXPECT_EQ(topicSuggestionHash(QStringLiteral("abc")), 96354U);
    const std::vector<std::pair<const char *, const char *>> cases
        = {{"abc", "#EF4444"}, {"Grace", "#60A5FA"}, {"Covenant", "#8B5CF6"}, {"", "#60A5FA"}};
    for (const auto &[name, color] : cases) {
        EXPECT_EQ(topicSuggestionColor(QString::fromUtf8(name)), color) << name;
    }
    // Long names keep only the low 31 bits at every step.
    const QString longName(200, QLatin1Char('z'));
    // With this letter the unmasked value already passes 31 bits at the sixth character, so 200 of
    // them exercise the masking again and again.
    EXPECT_LT(topicSuggestionHash(longName), 0x80000000U);
}

TEST_F(AddReferenceRulesTest, TheGuardRefusesTheSourceItsRangeAndLinkedPassages)
{
    BibleStudySnapshot data;
    // The third passage has its own id but names the same verse as the first, with the book in
    // lower case. It shows that the guard compares where a passage lies, ignoring case, and not
    // just its id.
    data.passages = {StudySamples::passageAt("genesis_1_1", "Genesis", 1, 1), StudySamples::passageAt("john_3_16", "John", 3, 16),
        StudySamples::passageAt("dup-genesis", "genesis", 1, 1), StudySamples::passageAt("romans_5_8", "Romans", 5, 8)};
    // The link is built with the candidate first and the source second. The second snapshot has
    // them the other way round, so between them the tests cover links in both directions.
    data.references = {StudySamples::reference("ref-1", "john_3_16", "genesis_1_1")};
    load(data);
    const std::optional<QString> source = QStringLiteral("genesis_1_1");
    struct Case
    {
        const char *candidate;
        std::optional<AddReferenceRefusal> expected;
    };
    // The refusal names the candidate as it is stored, which is why the duplicate's message begins
    // with a lower-case "genesis". A null result means the target is accepted.
    const std::vector<Case> cases = {
        {"genesis_1_1", AddReferenceRefusal{"Same passage", "Genesis 1:1 is the passage you're connecting from. Pick another one."}},
        {"dup-genesis", AddReferenceRefusal{"Same passage", "genesis 1:1 is the passage you're connecting from. Pick another one."}},
        {"john_3_16", AddReferenceRefusal{"Already connected", "John 3:16 is already connected to Genesis 1:1."}},
        {"romans_5_8", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(refuseReferenceTarget(store, source, QString::fromUtf8(c.candidate)), c.expected) << c.candidate;
    }
    // Without a source every target is taken; unknown passages are named generically.
    EXPECT_EQ(refuseReferenceTarget(store, std::nullopt, QStringLiteral("genesis_1_1")), std::nullopt);
    // Equal ids are refused even when the store has no such passage, so the check cannot depend on
    // finding it first.
    EXPECT_EQ(refuseReferenceTarget(store, QStringLiteral("gone"), QStringLiteral("gone")),
        (AddReferenceRefusal{"Same passage", "That passage is the passage you're connecting from. Pick another one."}));
    // Extends a copy of the first snapshot with a link from an id that has no passage. The guard
    // still finds the link, and the message falls back to "this passage" for the end it cannot
    // name.
    BibleStudySnapshot linkedToMissing = data;
    linkedToMissing.references.append(StudySamples::reference("ref-2", "gone", "romans_5_8"));
    load(linkedToMissing);
    EXPECT_EQ(refuseReferenceTarget(store, QStringLiteral("gone"), QStringLiteral("romans_5_8")),
        (AddReferenceRefusal{"Already connected", "Romans 5:8 is already connected to this passage."}));
}

TEST(AddReferenceSuggestionOutcomeTest, ATypeWithAReasonReplacesTheNoteAndNoTypeChangesNothing)
{
    const std::optional<QString> target = QStringLiteral("john_1_29");
    struct Case
    {
        const char *name;
        ReferenceTypeSuggestion suggestion;
        QString hint;
        TypeHintTone tone;
        std::optional<ReferenceType> type;
        std::optional<QString> note;
    };
    // The hint joins type and reason with a dash, or shows whichever one exists, and uses a stock
    // sentence when there is neither. Type and note are set only when the suggestion names a type,
    // so a reason given for unrelated passages appears as a hint and never becomes the note.
    const std::vector<Case> cases = {
        {"type and reason", {ReferenceType::typology, "The lamb God provides"}, "Typology \u2014 The lamb God provides",
            TypeHintTone::suggestion, ReferenceType::typology, QStringLiteral("The lamb God provides")},
        {"type alone", {ReferenceType::echo, std::nullopt}, "Echo", TypeHintTone::suggestion, ReferenceType::echo, std::nullopt},
        {"unrelated with reason", {std::nullopt, "Different subjects"}, "Different subjects", TypeHintTone::unrelated, std::nullopt,
            std::nullopt},
        {"unrelated", {std::nullopt, std::nullopt},
            "These passages don't appear to be related \u2014 a cross-reference may not be warranted.", TypeHintTone::unrelated,
            std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TypeSuggestionOutcome outcome = typeSuggestionOutcome(c.suggestion, target);
        EXPECT_EQ(outcome.hint.text, c.hint);
        EXPECT_EQ(outcome.hint.tone, c.tone);
        // The hint remembers which target it was made for, which is what shownFor() relies on
        // below.
        EXPECT_EQ(outcome.hint.targetId, target);
        EXPECT_EQ(outcome.type, c.type);
        EXPECT_EQ(outcome.note, c.note);
    }
    // The message of a StateError is meant for the reader and is shown unchanged. Other errors,
    // such as the FormatError below, get a general sentence so that technical text stays off the
    // screen.
    const TypeHint state = typeSuggestionFailure(std::make_exception_ptr(StateError(QStringLiteral("Daily limit reached"))), target);
    EXPECT_EQ(state.text, "Daily limit reached");
    EXPECT_EQ(state.tone, TypeHintTone::error);
    EXPECT_EQ(
        typeSuggestionFailure(std::make_exception_ptr(FormatError(QStringLiteral("bad"))), target).text, "Couldn't get a suggestion.");

    // A hint shows for its own target only, again when that target comes back.
    EXPECT_TRUE(state.shownFor(target));
    EXPECT_FALSE(state.shownFor(std::nullopt));
    EXPECT_FALSE(state.shownFor(QStringLiteral("romans_5_8")));
}

TEST(AddReferenceNoteTest, BlanksSaveNoNote)
{
    // Whitespace alone counts as no note, so nothing blank is stored. Real text loses its outer
    // whitespace but keeps the spaces between words.
    EXPECT_EQ(referenceNoteToSave(QStringLiteral("  \n\t ")), std::nullopt);
    EXPECT_EQ(referenceNoteToSave(QString()), std::nullopt);
    EXPECT_EQ(referenceNoteToSave(QStringLiteral("  Lamb of God \n")), std::optional<QString>("Lamb of God"));
}

TEST(AddReferenceAnalysisTest, TheAnalysisGetsTheSourceBookIdAndTheTargetsLastVerse)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // The text must be loaded before the arguments are built, because its book index is what turns
    // the name "1 John" into the id "1-john".
    runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    BiblePassage source = StudySamples::passageAt("1-john_4_7-8", "1 John", 4, 7, 8);
    BiblePassage target = StudySamples::passageAt("john_3_16", "John", 3, 16);
    target.text = QStringLiteral("For God so loved");
    // The translation asked for differs from the one loaded, which shows that the id is passed
    // through and not taken from the loaded text.
    const ReferenceWeightArgs args = referenceWeightArgs(ReferenceType::support, source, target, QStringLiteral("esv"), &kjv.text);
    EXPECT_EQ(args.type, ReferenceType::support);
    EXPECT_EQ(args.sourceBookId, "1-john");
    EXPECT_EQ(args.sourceChapter, 4);
    EXPECT_EQ(args.sourceRef, "1 John 4:7-8");
    EXPECT_EQ(args.sourceVerse, 7);
    // The source range 7-8 survives only in the readable reference; the numeric fields carry its
    // first verse and a zero end.
    EXPECT_EQ(args.sourceVerseEnd, 0);
    // Unlike the source, the target keeps its book name instead of an id.
    EXPECT_EQ(args.targetBookId, "John");
    EXPECT_EQ(args.targetRef, "John 3:16");
    EXPECT_EQ(args.targetText, "For God so loved");
    // A single verse counts as a range ending on itself, so verse 16 gives 16. The range further
    // down ends at 18.
    EXPECT_EQ(args.targetVerseEnd, 16);
    EXPECT_EQ(args.targetVerse, 16);
    EXPECT_EQ(args.translationId, "esv");

    // A book no index knows stays as stored; a target range gives its last verse.
    source.reference.book = QStringLiteral("Hezekiah");
    target.reference.verseEnd = 18;
    const ReferenceWeightArgs other = referenceWeightArgs(ReferenceType::echo, source, target, QStringLiteral("kjv"), &kjv.text);
    // When the lookup finds nothing, the stored name is used instead of an empty id, so the
    // analysis can still open.
    EXPECT_EQ(other.sourceBookId, "Hezekiah");
    EXPECT_EQ(other.targetVerseEnd, 18);
}

TEST_F(AddReferenceRulesTest, ASuggestedTopicTagsTheTopicOfThatNameOrANewOne)
{
    BibleStudySnapshot data;
    data.passages = {StudySamples::passageAt("john_1_29", "John", 1, 29)};
    data.topics = {StudySamples::coloredTopic("Grace", "#112233")};
    load(data);

    // The name matches the existing "Grace" without regard to case, so the passage is tagged with
    // that topic and the topic count stays at 1.
    EXPECT_EQ(runTask(addSuggestedTopic(store, QStringLiteral("john_1_29"), TopicSuggestion{"grace", "ignored"})), "grace");
    EXPECT_EQ(store.currentSnapshot().topics.size(), 1);
    EXPECT_EQ(store.getTopicsForPassage(QStringLiteral("john_1_29")).size(), 1);

    // No topic has this name, so one is created and tagged. The call returns its id, which lets
    // the caller refer to the topic without searching for it.
    const QString made = runTask(addSuggestedTopic(store, QStringLiteral("john_1_29"), TopicSuggestion{"Covenant", "God's promises"}));
    ASSERT_EQ(store.currentSnapshot().topics.size(), 2);
    const Topic created = store.currentSnapshot().topics.last();
    EXPECT_EQ(created.id, made);
    EXPECT_EQ(created.name, "Covenant");
    // This is the colour topicSuggestionColor() gives for "Covenant", so a suggestion can show the
    // same colour before and after it becomes a topic.
    EXPECT_EQ(created.color, "#8B5CF6");
    EXPECT_EQ(created.description, std::optional<QString>("God's promises"));
    const QString hope = runTask(addSuggestedTopic(store, QStringLiteral("john_1_29"), TopicSuggestion{"Hope", ""}));
    EXPECT_EQ(hope, store.currentSnapshot().topics.last().id);
    // An empty description is saved as no description at all, so readers of a topic have just one
    // form of "none" to handle.
    EXPECT_EQ(store.currentSnapshot().topics.last().description, std::nullopt);

    // What is on the passage, by name without case, shows no more.
    const QList<TopicSuggestion> suggestions = {{"GRACE", ""}, {"Lamb", ""}, {"covenant", ""}, {"Redemption", ""}};
    // By now the passage carries Grace, Covenant and Hope. The first and third suggestions
    // therefore drop out despite their different case, and the others keep their order.
    const QList<TopicSuggestion> visible = visibleTopicSuggestions(suggestions, store.getTopicsForPassage(QStringLiteral("john_1_29")));
    EXPECT_EQ(visible, (QList<TopicSuggestion>{{"Lamb", ""}, {"Redemption", ""}}));
}

TEST(AddReferenceBackendTest, WithoutABackendASuggestionSendsNothingAndFailsWithoutASentence)
{
    MemorySecretStore secrets;
    // The placeholder project address stands for an app without a configured backend. The secret
    // store is declared before the client so that it outlives the pointer the client is given.
    SupabaseClient placeholder(SupabaseClient::Deps{
        BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")}, nullptr, nullptr, nullptr, &secrets});
    TopicSuggestionService service(TopicSuggestionDeps{&placeholder});
    bool stateError = false;
    bool otherError = false;
    // The kind of error matters because a StateError's message would be shown to the reader, while
    // other errors lead to the general sentence. Catching StateError first sets exactly one flag
    // for either kind, and if nothing is thrown both stay false and the last check fails.
    try {
        runTask(service.generate(QStringLiteral("John 3:16"), QStringLiteral("text")));
    } catch (const StateError &) {
        stateError = true;
    } catch (const VellumarError &) {
        otherError = true;
    }
    EXPECT_FALSE(stateError);
    EXPECT_TRUE(otherError);
}
