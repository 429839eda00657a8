// The verse sheet's "Topics" tab over a study store in memory and the generated KJV: the
// topics grouped by study, ticking and weighing, the backbone, and adding by name.

#include "features/bible/presentation/widgets/verse_sheet/verse_topics_tab.h"

#include "../verse_sheet_tab_fixture.h"
#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/settings_switch_row.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The set is taken by value so that the coroutine frame owns its own copy. The lambdas below call
// this function rather than being coroutines themselves, because a coroutine lambda reads its
// captures through the lambda object, which has to live until the coroutine ends.
Task<QSet<QString>> topicsTabBackbone(QSet<QString> ids)
{
    co_return ids;
}

class VerseTopicsTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here ends SetUp early and keeps the test body from running, so no test sees the
        // half-built fixture.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        window.resize(452, 720);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        window.show();

        BibleStudySnapshot data;
        // Two stored studies cover John 3:16: one of that verse alone and one of verses 1 to 21. A
        // tab on the verse therefore has two groups.
        data.passages = {VerseSheetTabFixture::passage("john_3_16", "John", 3, 16, 16, "For God so loved the world"),
            VerseSheetTabFixture::passage("john_3_1-21", "John", 3, 1, 21, "There was a man")};
        // Trinity and Election are put on neither passage, so a tab can show them only through its
        // backbone. The list order matters too: the analyze test expects topics within a study in
        // this order.
        for (const char *name : {"grace", "Love", "Faith", "Hope", "Glory", "Light", "Trinity", "Election"}) {
            data.topics.append(StudySamples::coloredTopic(name, "#2ECC71"));
        }
        // Two topics here and five on the longer passage give seven rows for six different topics,
        // since grace is counted in both.
        data.passageTopics.insert("john_3_16", {"love", "grace"});
        data.passageTopics.insert("john_3_1-21", {"grace", "faith", "hope", "glory", "light"});
        // The flag and the snapshot both have to be in place before the store initializes, because
        // it works from these same preferences and this repository.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }

    // Builds the tab on John 3:16 and shows it. The window is its parent and deletes it, so tests
    // keep only a plain pointer.
    VerseTopicsTab *showTab(QSet<QString> backbone = {})
    {
        VerseSheetTabInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.translationId = QStringLiteral("kjv");
        // The toggle is queued instead of run at once, so the tab's own handler returns before the
        // sheet state changes. Tests must therefore wait for expanded() to change. With the window
        // as context, a pending call is dropped if the window goes first.
        inputs.onToggleExpanded = [this] {
            QMetaObject::invokeMethod(&window, [this] { state.toggleExpanded(); }, Qt::QueuedConnection);
        };
        inputs.store = &store;
        inputs.router = &router;
        inputs.text = &kjv.text;
        VerseTopicsTab::Deps deps;
        // The set is captured by value because the tab keeps this lambda after showTab() has
        // returned and its parameter is gone.
        deps.backbone = [backbone](QString, int, int) { return topicsTabBackbone(backbone); };
        // Each request to weigh adds one list, so a test can check both how often it was asked and
        // with which topics.
        deps.weigh = [this](QWidget *, QList<TopicWeightInput> topics) { weighed.append(topics); };
        deps.withOrbit = false;
        deps.withSuggestions = false;
        auto *tab = new VerseTopicsTab(inputs, state, deps, &window);
        window.layout()->addWidget(tab);
        tab->show();
        TestSupport::pumpEvents();
        return tab;
    }

    // Keeps the order of the topics, which is part of what the analyze test compares.
    static QStringList weighedIds(const QList<TopicWeightInput> &topics)
    {
        QStringList ids;
        for (const TopicWeightInput &topic : topics) {
            ids.append(topic.id);
        }
        return ids;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // The store holds pointers to the repository, the preferences and the text, so those members
    // are declared above it and outlive it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    StackRouter router{QStringLiteral("/bible")};
    VerseSheetState state{VerseSheetTabFixture::onJohn316(CommentarySheetTab::topics), VerseSheetTabFixture::quietDeps()};
    // Declared after the store, router and state, and so destroyed before them: the tab, a child
    // of this window, goes while everything it points to still exists.
    TestSupport::PalettePage window;
    QList<QList<TopicWeightInput>> weighed;
};

} // namespace

TEST_F(VerseTopicsTabTest, TickingWhileCollapsedExpandsAndBringsUpTheWeighBar)
{
    VerseTopicsTab *tab = showTab();
    ASSERT_EQ(tab->model().studies.size(), 2);
    // Grace is on both studies: a row in each group.
    EXPECT_EQ(tab->studyCards().size(), 7);
    EXPECT_EQ(tab->weighBar(), nullptr);

    tab->toggleTopic("grace");
    ASSERT_TRUE(waitFor([this] { return state.expanded(); }));
    TestSupport::pumpEvents();
    EXPECT_EQ(tab->model().selectedCount, 1);
    EXPECT_EQ(tab->analyzeButton(), nullptr);
    ASSERT_NE(tab->weighBar(), nullptr);
    EXPECT_EQ(tab->weighBar()->hint(), QString::fromUtf8("Choose 2–6 topics to analyze"));
    EXPECT_EQ(tab->bottomPadding(), VerseTopicsTab::kBarPadding);

    // Cancel clears and collapses.
    tab->clearSelection();
    ASSERT_TRUE(waitFor([this] { return !state.expanded(); }));
    TestSupport::pumpEvents();
    EXPECT_TRUE(tab->selectedIds().isEmpty());
    EXPECT_EQ(tab->weighBar(), nullptr);
    EXPECT_EQ(tab->bottomPadding(), 0);
}

TEST_F(VerseTopicsTabTest, AnalyzeWeighsTheFirstSixInTabOrderWithTheBackboneFirst)
{
    VerseTopicsTab *tab = showTab({"trinity", "grace"});
    // The backbone comes from a task, so its cards are waited for rather than expected right after
    // showing.
    ASSERT_TRUE(waitFor([tab] { return !tab->backboneCards().isEmpty(); }));
    // Grace is on a study, so only Trinity stays in the backbone.
    EXPECT_EQ(tab->backboneCards().size(), 1);
    // The topics are ticked in roughly the reverse of tab order, so the result below can only come
    // from the tab's order. Light is ticked first but stands last in the tab, which makes it the
    // seventh and the one left out.
    for (const char *id : {"light", "glory", "hope", "faith", "grace", "love", "trinity"}) {
        tab->toggleTopic(id);
    }
    EXPECT_EQ(tab->model().selectedCount, 7);
    tab->weighSelected();
    ASSERT_EQ(weighed.size(), 1);
    EXPECT_EQ(weighedIds(weighed[0]), QStringList({"trinity", "grace", "love", "faith", "hope", "glory"}));
    // The limit of six applies to what is weighed, not to the selection: all seven stay ticked.
    EXPECT_EQ(tab->selectedIds().size(), 7);

    // Put on the verse's study, the backbone topic moves into its group.
    runTask(tab->assign("trinity"));
    ASSERT_TRUE(waitFor([tab] { return tab->backboneCards().isEmpty(); }));
    QStringList onVerse;
    for (const Topic &topic : store.getTopicsForPassage("john_3_16")) {
        onVerse.append(topic.id);
    }
    EXPECT_TRUE(onVerse.contains("trinity"));
}

TEST_F(VerseTopicsTabTest, AddingANameInAnotherCaseAssignsTheExistingTopic)
{
    // Grace comes off both studies but stays in the store as a topic, so adding it by name has
    // something to find.
    runTask(store.removeTopicFromPassage("john_3_16", "grace"));
    runTask(store.removeTopicFromPassage("john_3_1-21", "grace"));
    VerseTopicsTab *tab = showTab();
    // Counted after the removals, so an unchanged count below shows that no second topic was made
    // for the other spelling.
    const qsizetype topicsBefore = store.currentSnapshot().topics.size();
    runTask(tab->addByName("Grace", QStringLiteral("Unmerited favour")));
    EXPECT_EQ(store.currentSnapshot().topics.size(), topicsBefore);
    QStringList ids;
    for (const Topic &topic : store.getTopicsForPassage("john_3_16")) {
        ids.append(topic.id);
    }
    EXPECT_TRUE(ids.contains("grace"));

    // A new name is created and lands on the verse's study.
    runTask(tab->addByName("Atonement", std::nullopt));
    EXPECT_EQ(store.currentSnapshot().topics.size(), topicsBefore + 1);
    // The new topic is expected at the end of the passage's topics.
    EXPECT_EQ(store.getTopicsForPassage("john_3_16").last().name, "Atonement");
}

TEST_F(VerseTopicsTabTest, AVerseWithoutStudiesShowsTheEmptyTextAndAddingMakesItsStudy)
{
    // Built by hand because showTab() is fixed to John 3:16. John 4:24 lies outside both stored
    // passages, and the tab takes its verse from the inputs although the shared state is still on
    // 3:16.
    VerseTopicsTab *tab = nullptr;
    {
        VerseSheetTabInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 4;
        inputs.verse = 24;
        inputs.translationId = QStringLiteral("kjv");
        inputs.onToggleExpanded = [] {};
        inputs.store = &store;
        inputs.router = &router;
        inputs.text = &kjv.text;
        VerseTopicsTab::Deps deps;
        deps.backbone = [](QString, int, int) { return topicsTabBackbone({}); };
        deps.withOrbit = false;
        deps.withSuggestions = false;
        tab = new VerseTopicsTab(inputs, state, deps, &window);
    }
    ASSERT_NE(tab->emptyLabel(), nullptr);
    EXPECT_TRUE(tab->emptyLabel()->text().startsWith("No topics on John 4:24 yet."));
    runTask(tab->assign("faith"));
    // Assigning a topic has to create a study of exactly this verse, so the range begins and ends
    // at 24.
    ASSERT_TRUE(store.passageIdForRange("john", 4, 24, 24).has_value());
    ASSERT_TRUE(waitFor([tab] { return tab->model().studies.size() == 1; }));
    EXPECT_EQ(tab->emptyLabel(), nullptr);
}
