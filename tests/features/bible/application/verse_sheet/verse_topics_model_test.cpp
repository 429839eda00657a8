// The topics the verse and range sheets show: grouped by study, counted over a range, and
// the selection that is weighed.

#include "features/bible/application/verse_sheet/verse_topics_model.h"

#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Keeps the order, since most checks here are about the order in which topics are listed.
QStringList verseTopicIds(const QList<Topic> &topics)
{
    QStringList ids;
    for (const Topic &topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

// Each test gets its own store, loaded from the same small snapshot. Tests may therefore assign
// topics without affecting one another.
class VerseTopicsModelTest : public ::testing::Test
{
protected:
    // John 3:16 alone and John 3:1-21, each with topics; Romans 8:28-30 with one topic on
    // the whole range and one on 8:29 only.
    void SetUp() override
    {
        BibleStudySnapshot data;
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16),
            StudySamples::passageAt("john_3_1-21", "John", 3, 1, 21),
            StudySamples::passageAt("romans_8_28-30", "Romans", 8, 28, 30),
            StudySamples::passageAt("romans_8_29", "Romans", 8, 29)};
        // This order matters: topics come out in it, whatever order a passage lists them in. John
        // 3:16 stores love before grace, yet the tests expect grace first.
        for (const char *name : {"Grace", "Love", "Faith", "Election", "Hope", "Calling", "Glory", "Trinity"}) {
            data.topics.append(StudySamples::coloredTopic(name, "#2ECC71"));
        }
        data.passageTopics.insert("john_3_16", {"love", "grace"});
        data.passageTopics.insert("john_3_1-21", {"grace", "faith", "hope", "glory"});
        data.passageTopics.insert("romans_8_28-30", {"calling"});
        data.passageTopics.insert("romans_8_29", {"election"});
        // The flag and the snapshot must both be in place before initialize(), which is when the
        // store loads its data.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Declared last because it holds pointers to the members above; they are then built before it
    // and destroyed after it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
};

} // namespace

TEST_F(VerseTopicsModelTest, GroupsByStudyAndCountsATopicOnTwoStudiesOnce)
{
    const VerseTopicsModel model = buildVerseTopicsModel(store, "john", 3, 16, {}, {"grace", "love"}, true);
    ASSERT_EQ(model.studies.size(), 2);
    EXPECT_EQ(model.studies[0].passage.id, "john_3_16");
    EXPECT_EQ(model.studies[1].passage.id, "john_3_1-21");
    // Grace is in both groups, but one topic of the tab.
    EXPECT_EQ(verseTopicIds(model.studies[1].topics), QStringList({"grace", "faith", "hope", "glory"}));
    // The merged list takes the first study's topics, then those the second one adds, so grace
    // keeps its first position and appears once.
    EXPECT_EQ(verseTopicIds(model.allTopics), QStringList({"grace", "love", "faith", "hope", "glory"}));
    EXPECT_EQ(model.selectedCount, 2);
    EXPECT_TRUE(model.weighBarShown);
    EXPECT_EQ(model.assignedIdList(), QStringList({"grace", "love", "faith", "hope", "glory"}));

    // With the last argument false the bar stays hidden, although a topic is selected.
    EXPECT_FALSE(buildVerseTopicsModel(store, "john", 3, 16, {}, {"grace"}, false).weighBarShown);
    // A selected id no longer on the tab does not count.
    EXPECT_EQ(buildVerseTopicsModel(store, "john", 3, 16, {}, {"calling"}, true).selectedCount, 0);
}

TEST_F(VerseTopicsModelTest, BackboneComesFirstAndLeavesOnceOnAStudy)
{
    // "grace" is already on a study; "missing" names no topic.
    const VerseTopicsModel model
        = buildVerseTopicsModel(store, "john", 3, 16, {"trinity", "grace", "election", "missing"}, {}, false);
    // Four ids go in and two come out, in the store's topic order and not in the argument's:
    // election stands before trinity there.
    EXPECT_EQ(verseTopicIds(model.backbone), QStringList({"election", "trinity"}));
    EXPECT_EQ(verseTopicIds(model.allTopics).mid(0, 3), QStringList({"election", "trinity", "grace"}));
    EXPECT_TRUE(model.knownNames.contains("trinity"));
    EXPECT_TRUE(model.knownNames.contains("faith"));
    // The known names cover the backbone and the verse's studies, not all topics in the store.
    EXPECT_FALSE(model.knownNames.contains("calling"));

    runTask(store.assignTopicToPassage("john_3_16", "trinity"));
    // The model is built again after the assignment. Trinity has moved from the backbone to the
    // first study, so its name is still known.
    const VerseTopicsModel after = buildVerseTopicsModel(store, "john", 3, 16, {"trinity", "election"}, {}, false);
    EXPECT_EQ(verseTopicIds(after.backbone), QStringList({"election"}));
    EXPECT_TRUE(verseTopicIds(after.studies[0].topics).contains("trinity"));
    EXPECT_TRUE(after.knownNames.contains("trinity"));
}

TEST_F(VerseTopicsModelTest, WeighsTheFirstSixInTabOrderNotInTickOrder)
{
    const VerseTopicsModel model = buildVerseTopicsModel(store, "john", 3, 16, {"trinity", "election"}, {}, true);
    // Seven ticked, the backbone ones last; studies list their topics in the store's order.
    const QSet<QString> ticked{"glory", "hope", "faith", "love", "grace", "election", "trinity"};
    EXPECT_EQ(verseTopicIds(topicsToWeigh(model.allTopics, ticked)),
        QStringList({"election", "trinity", "grace", "love", "faith", "hope"}));
    EXPECT_TRUE(topicsToWeigh(model.allTopics, {}).isEmpty());
}

TEST_F(VerseTopicsModelTest, NoStudyGivesNoGroups)
{
    // John 4:1 lies outside both John passages, 3:16 and 3:1-21.
    const VerseTopicsModel model = buildVerseTopicsModel(store, "john", 4, 1, {}, {}, false);
    EXPECT_TRUE(model.studies.isEmpty());
    EXPECT_TRUE(model.allTopics.isEmpty());
}

TEST(TopicIdNamedTest, FindsTheFirstInAnyCase)
{
    Topic second = StudySamples::coloredTopic("GRACE", "#000000");
    // Gives the second match its own id, so the result shows which of the two was found. "Grace"
    // matches both when case is ignored, and the earlier one in the list wins.
    second.id = "grace-2";
    const QList<Topic> topics{StudySamples::coloredTopic("Love", "#000000"), StudySamples::coloredTopic("grace", "#000000"), second};
    EXPECT_EQ(topicIdNamed(topics, "Grace"), std::optional<QString>("grace"));
    EXPECT_EQ(topicIdNamed(topics, "Hope"), std::nullopt);
}

TEST_F(VerseTopicsModelTest, RangeTopicsAreCountedOverTheRangesVerses)
{
    const StudyRange romans{"kjv", "romans", 8, 28, 30};
    const QList<RangeTopicCount> counts = rangeTopicCounts(store, romans);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].topic.id, "calling");
    // "calling" sits on 8:28-30 and counts for three verses; "election" sits on 8:29 alone and
    // counts for one.
    EXPECT_EQ(counts[0].verses, 3);
    EXPECT_EQ(counts[1].topic.id, "election");
    EXPECT_EQ(counts[1].verses, 1);
    EXPECT_EQ(rangeTopicNames(counts), QSet<QString>({"calling", "election"}));
    EXPECT_EQ(rangeTopicCountText(3), QString::fromUtf8("×3"));
    // A count of one gets no text, so a multiplier appears only where a topic covers several
    // verses.
    EXPECT_EQ(rangeTopicCountText(1), QString());

    // Both Romans passages overlap, the whole-range one listed once.
    QStringList studyIds;
    // Collects the ids in the order returned, so that a passage listed twice would show up in the
    // comparison.
    for (const BiblePassage &passage : rangeStudies(store, romans)) {
        studyIds.append(passage.id);
    }
    EXPECT_EQ(studyIds, QStringList({"romans_8_28-30", "romans_8_29"}));
    EXPECT_TRUE(rangeStudies(store, StudyRange{"kjv", "romans", 9, 1, 3}).isEmpty());
}
