// The topics a new study gets from the passage picker: picked ids in order, shown in the
// store's order without deleted topics, and assigned in the order picked.

#include "features/study/application/passage_picker_topics.h"
#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

TEST(PassagePickerTopics, PicksShowInTheStoresOrderAndAreAssignedInTheOrderPicked)
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
    repository.stored.topics
        = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith"), StudySamples::topic("hope", 1, "Hope")};
    repository.stored.passages = {StudySamples::passage("john_3_16")};
    runTask(store.initialize());

    auto topics = std::make_shared<PassagePickerTopics>(store);
    EXPECT_TRUE(topics->selected().isEmpty());
    topics->ids()->toggle("hope");
    topics->ids()->toggle("gone");
    topics->ids()->toggle("grace");
    topics->ids()->toggle("faith");
    topics->ids()->toggle("faith");
    EXPECT_EQ(topics->ids()->ids(), QStringList({"hope", "gone", "grace"}));
    QStringList shown;
    for (const Topic &topic : topics->selected()) {
        shown << topic.id;
    }
    EXPECT_EQ(shown, QStringList({"grace", "hope"}));

    runTask(applyPickedTopics(QStringLiteral("john_3_16"), topics));
    EXPECT_EQ(store.currentSnapshot().passageTopics.value("john_3_16"), QStringList({"hope", "gone", "grace"}));
    // Applying again changes nothing; nothing without an id.
    const int saves = repository.saves;
    runTask(applyPickedTopics(QStringLiteral("john_3_16"), topics));
    runTask(applyPickedTopics(std::nullopt, topics));
    EXPECT_EQ(repository.saves, saves);
}
