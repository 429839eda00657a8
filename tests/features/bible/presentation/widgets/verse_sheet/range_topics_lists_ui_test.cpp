// The range sheet's Topics and Studies tabs over a study store in memory and the generated
// KJV: topics counted over the range's verses, adding to the range's own study, and the
// studies that overlap the range.

#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"

#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "../verse_sheet_tab_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Each test fills the in-memory repository through load(), builds a list widget from inputs(), and
// puts it on screen with show(). load() has to run before a list is built, because the list reads
// the store that load() initializes.
class RangeTopicsListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so the tests can rely on
        // the loaded text without checking for it.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        window.resize(452, 620);
        // The layout installs itself on the window; show() later adds each list through
        // window.layout(), which would be null without it.
        new QVBoxLayout(&window);
        window.show();
    }

    void load(const BibleStudySnapshot &data)
    {
        // Both the preference and the stored snapshot have to be in place before initialize(),
        // since the store works on this repository and these preferences from then on.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }

    RangeListsInputs inputs()
    {
        // The store and router are passed as pointers to fixture members, so a widget built from
        // these inputs must not outlive the fixture. Tests copy the result and change only the
        // range when they need other verses.
        RangeListsInputs inputs;
        inputs.range = StudyRange{"kjv", "romans", 8, 28, 30};
        inputs.bookName = "Romans";
        inputs.onToggleExpanded = [] {};
        inputs.store = &store;
        inputs.router = &router;
        inputs.withSuggestions = false;
        return inputs;
    }

    template<typename T>
    T *show(T *view)
    {
        // setParent() hides a widget, so the explicit show() below is needed. The window owns the
        // view from here on, and the tests never delete it.
        view->setParent(&window);
        window.layout()->addWidget(view);
        view->show();
        TestSupport::pumpEvents();
        return view;
    }

    // The first passage covers verses 28, 29 and 30 and carries "calling"; the second covers verse
    // 29 alone and carries "election". "grace" exists as a topic but is linked to no passage.
    static BibleStudySnapshot romansStudies()
    {
        BibleStudySnapshot data;
        data.passages = {VerseSheetTabFixture::passage("romans_8_28-30", "Romans", 8, 28, 30, "And we know"),
            VerseSheetTabFixture::passage("romans_8_29", "Romans", 8, 29, 29, "For whom he did foreknow")};
        data.topics = {StudySamples::coloredTopic("Calling", "#2ECC71"), StudySamples::coloredTopic("Election", "#3498DB"),
            StudySamples::coloredTopic("grace", "#E67E22")};
        data.passageTopics.insert("romans_8_28-30", {"calling"});
        data.passageTopics.insert("romans_8_29", {"election"});
        return data;
    }

    // Order matters here: the store takes the addresses of the repository, the preferences and the
    // text, so they are declared before it. The window comes last and is destroyed first, which
    // removes the lists while the store and router they point to still exist.
    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    StackRouter router{QStringLiteral("/bible")};
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(RangeTopicsListsTest, TopicsAreCountedOverTheVersesAndOpenTheirPage)
{
    load(romansStudies());
    RangeTopicsList *list = show(new RangeTopicsList(inputs()));
    // Only topics linked to a passage in the range get a chip, so "grace" is absent. "calling"
    // applies to three verses and shows ×3, while "election" applies to one and shows no count.
    ASSERT_EQ(list->chips().size(), 2);
    EXPECT_EQ(list->chips()[0]->topic().id, "calling");
    EXPECT_EQ(list->chips()[0]->countText(), QString::fromUtf8("×3"));
    EXPECT_EQ(list->chips()[1]->countText(), QString());
    EXPECT_EQ(list->emptyLabel(), nullptr);
    // The chips stand side by side at their own size in a row as tall as they are.
    const QRect first = list->chips()[0]->geometry();
    const QRect second = list->chips()[1]->geometry();
    EXPECT_EQ(first.size(), list->chips()[0]->sizeHint());
    EXPECT_FALSE(first.intersects(second));
    // A chip's geometry is relative to its parent row, so its bottom edge can be compared directly
    // with the row's height.
    EXPECT_GE(list->chips()[0]->parentWidget()->height(), first.bottom());
    EXPECT_EQ(RangeTopicsList::suggestionsKey(inputs().range), "range-topics-ai:romans:8:28-30");
    // The slash in the name is encoded as %2F, so it cannot split the route into another path
    // segment.
    EXPECT_EQ(RangeTopicChip::route("a b/c"), "/topics/a%20b%2Fc");
}

TEST_F(RangeTopicsListsTest, AddingToAnUnstoredRangeStoresItAndReusesANameInAnyCase)
{
    load(romansStudies());
    RangeListsInputs on = inputs();
    // Verses 31 to 33 touch neither stored passage, so the list starts with its empty text.
    on.range = StudyRange{"kjv", "romans", 8, 31, 33};
    RangeTopicsList *list = show(new RangeTopicsList(on));
    ASSERT_NE(list->emptyLabel(), nullptr);
    EXPECT_EQ(list->emptyLabel()->text(), RangeTopicsList::kEmptyText);

    const qsizetype topicsBefore = store.currentSnapshot().topics.size();
    // "GRACE" matches the existing topic "grace", so the topic count stays the same and only a
    // passage for 8:31-33 is added. Its three verses give the new chip ×3.
    runTask(list->addByName("GRACE", std::nullopt));
    EXPECT_EQ(store.currentSnapshot().topics.size(), topicsBefore);
    ASSERT_EQ(store.passageIdForRange("romans", 8, 31, 33), std::optional<QString>("romans_8_31-33"));
    ASSERT_TRUE(waitFor([list] { return list->chips().size() == 1; }));
    EXPECT_EQ(list->chips()[0]->topic().id, "grace");
    EXPECT_EQ(list->chips()[0]->countText(), QString::fromUtf8("×3"));
}

TEST_F(RangeTopicsListsTest, StudiesOverlappingTheRangeAreListedOnce)
{
    load(romansStudies());
    RangeStudiesList *list = show(new RangeStudiesList(inputs(), [] {}));
    // One study has exactly this range and the other lies inside it at verse 29; each gives one
    // card, although the first spans three of the verses.
    EXPECT_EQ(list->cards().size(), 2);
    EXPECT_EQ(list->emptyLabel(), nullptr);

    RangeListsInputs elsewhere = inputs();
    // Both studies belong to chapter 8, so a range in chapter 9 overlaps none.
    elsewhere.range = StudyRange{"kjv", "romans", 9, 1, 3};
    RangeStudiesList *empty = show(new RangeStudiesList(elsewhere, [] {}));
    ASSERT_NE(empty->emptyLabel(), nullptr);
    EXPECT_EQ(empty->emptyLabel()->text(), "No studies overlap these verses yet.");
}
