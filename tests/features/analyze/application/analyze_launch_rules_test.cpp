// What the hub's launches hand their analyses: the link type per hub type, the verses of a
// passage, the topics a verse is weighed against, and the reference and synthesis inputs.

#include "features/analyze/application/analyze_launch_rules.h"

#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using LaunchHubType = AnalyzeHub::ReferenceType;

// Keeps the order of the candidates, so a comparison checks their ranking as well as which topics
// were chosen.
QStringList launchTopicIds(const QList<TopicWeightInput> &topics)
{
    QStringList ids;
    for (const TopicWeightInput &topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

// Without an end the passage is a single verse; the tests use both forms to see how a missing end
// is filled in.
PassageRef launchPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

class AnalyzeLaunchTopicsTest : public ::testing::Test
{
protected:
    // John 3:16 alone and John 3:1-21 hold five topics between them; four more topics are
    // only in the store.
    void SetUp() override
    {
        BibleStudySnapshot data;
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16), StudySamples::passageAt("john_3_1-21", "John", 3, 1, 21),
            StudySamples::passageAt("romans_8_28", "Romans", 8, 28)};
        // The order of these names is the store order that the expected lists below follow. Ids
        // are the names in lower case.
        for (const char *name : {"Grace", "Love", "Faith", "Election", "Hope", "Calling", "Glory", "Trinity", "Light"}) {
            data.topics.append(StudySamples::coloredTopic(name, "#2ECC71"));
        }
        // Love is given before grace here, yet the tests expect grace first, because the store's
        // topic order decides.
        data.passageTopics.insert("john_3_16", {"love", "grace"});
        data.passageTopics.insert("john_3_1-21", {"grace", "faith", "hope", "glory"});
        data.passageTopics.insert("romans_8_28", {"calling"});
        // The migration's done flag and the snapshot are both set before initialize() runs, since
        // the tests expect the store to hold exactly this data from then on.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        TestSupport::runTask(store.initialize());
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // The store gets the addresses of the members above, so it has to stay declared after them:
    // members are built in this order and destroyed in reverse, which ends the store first.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
};

} // namespace

// The verse's own four ids come out in store order, then love and faith from the passages. Grace
// is in both groups and appears once; hope and glory fall beyond the sixth place.
TEST_F(AnalyzeLaunchTopicsTest, VerseTopicsFirstThenPassageTopicsEachOnceUpToSix)
{
    // Nine candidates (the verse's own set, then the passages' topics, each in store order): six go.
    EXPECT_EQ(launchTopicIds(analyzeTopicCandidates(store, "john", 3, 16, {"trinity", "light", "grace", "election"})),
        QStringList({"grace", "election", "trinity", "light", "love", "faith"}));
    // With no ids of its own the verse takes the topics of both John passages that contain it.
    // Calling belongs to Romans 8:28 and stays out.
    EXPECT_EQ(launchTopicIds(analyzeTopicCandidates(store, "john", 3, 16, {})), QStringList({"grace", "love", "faith", "hope", "glory"}));
    // John 4:1 lies in neither stored John passage, and an id the store doesn't know is dropped
    // without an error.
    EXPECT_TRUE(analyzeTopicCandidates(store, "john", 4, 1, {"missing"}).isEmpty());
    const QList<TopicWeightInput> one = analyzeTopicCandidates(store, "romans", 8, 28, {});
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().name, QStringLiteral("Calling"));
    EXPECT_EQ(one.first().description, QString());
}

TEST(AnalyzeLaunchRules, LinkTypesAndTheInputsOfAPairAndASynthesis)
{
    // Prophecy and thematic are the two hub types whose link type has another name, fulfillment
    // and related.
    const std::pair<LaunchHubType, ReferenceType> links[] = {{LaunchHubType::samePerson, ReferenceType::samePerson},
        {LaunchHubType::typology, ReferenceType::typology}, {LaunchHubType::quotation, ReferenceType::quotation},
        {LaunchHubType::prophecy, ReferenceType::fulfillment}, {LaunchHubType::thematic, ReferenceType::related}};
    for (const auto &[hub, link] : links) {
        // The number printed on failure tells which hub type of the table went wrong.
        EXPECT_EQ(analyzeLinkType(hub), link) << int(hub);
    }

    const PassageRef isaiah = launchPassage("isaiah", "Isaiah", 53, 4, 6);
    const PassageRef matthew = launchPassage("matthew", "Matthew", 8, 17);
    // The first passage becomes the source and the second the target. The quoted text belongs to
    // the target, and the label of a range is written with an en dash.
    const ReferenceWeightArgs pair = analyzeReferenceArgs(
        isaiah, matthew, QStringLiteral("Himself took our infirmities"), LaunchHubType::prophecy, QStringLiteral("bsb"));
    EXPECT_EQ(pair.type, ReferenceType::fulfillment);
    EXPECT_EQ(pair.sourceRef, QStringLiteral("Isaiah 53:4–6"));
    EXPECT_EQ(pair.sourceVerse, 4);
    EXPECT_EQ(pair.sourceVerseEnd, 6);
    // A passage of one verse ends where it starts.
    EXPECT_EQ(pair.targetVerse, 17);
    EXPECT_EQ(pair.targetVerseEnd, 17);
    EXPECT_EQ(pair.targetText, QStringLiteral("Himself took our infirmities"));
    EXPECT_EQ(pair.translationId, QStringLiteral("bsb"));

    // Three passages go in: the first becomes the source and the other two become the references,
    // so the size below is 2.
    const MultiReferenceWeightArgs synthesis
        = analyzeSynthesisArgs({launchPassage("genesis", "Genesis", 1, 1, 2), launchPassage("john", "John", 1, 1, 3), matthew},
            LaunchHubType::thematic, QStringLiteral("kjv"));
    EXPECT_EQ(synthesis.mode, QStringLiteral("deep"));
    EXPECT_EQ(synthesis.sourceRef, QStringLiteral("Genesis 1:1–2"));
    EXPECT_EQ(synthesis.sourceVerseEnd, 2);
    ASSERT_EQ(synthesis.refs.size(), 2);
    // The one hub type is applied to the references, thematic giving related. Their order is that
    // of the passages after the source.
    EXPECT_EQ(
        synthesis.refs.at(0), (MultiRefInput{QStringLiteral("John 1:1–3"), QStringLiteral("john"), 1, 1, 3, ReferenceType::related, {}}));
    EXPECT_EQ(synthesis.refs.at(1).verseEnd, 17);
}
