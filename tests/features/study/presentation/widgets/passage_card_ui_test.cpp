/*
 * Tests the study card from the plain view up to the card bound to a store. The view takes its
 * data and callbacks directly, so taps are checked with simple counters, and the summary body is
 * built alone to check how topics and weights choose its parts. The last test saves a snapshot,
 * lets the store load it, and reads the card's summary line before and after a sync. Times there
 * are set relative to a fake clock, so the "ago" wording does not depend on when the test runs.
 */
#include "features/study/presentation/widgets/passage_card.h"

#include "data/local_bible_study_repository.h"
#include "features/study/presentation/widgets/study_card_body.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/press_bounce.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QToolButton>

#include <gtest/gtest.h>

using StudySamples::coloredTopic;
using TestSupport::tapAt;

TEST(PassageCard, DeleteOnlyDeletesAndTheCardOpens)
{
    ScopedMotionPolicy still(false);
    // Declared before the view that receives its address, so it is destroyed after the view.
    ManualTickerProvider frames;
    int opened = 0;
    int deleted = 0;
    PassageCardView::Data data;
    data.passage = StudySamples::passage("john_3_16");
    PassageCardView view(
        data, [&] { ++opened; }, [&] { ++deleted; }, nullptr, nullptr, &frames);
    view.resize(420, 140);
    view.show();
    TestSupport::pumpFrame();
    ASSERT_TRUE(view.deleteButton());
    EXPECT_EQ(view.deleteButton()->toolTip(), "Delete study");
    // The button is triggered once through click() and once by a tap at a point on it, hence two
    // deletions. The open count staying at 0 shows that the tap does not also reach the card
    // underneath.
    view.deleteButton()->click();
    tapAt(view.deleteButton(), QPointF(16, 16));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(opened, 0);
    tapAt(view.card(), QPointF(6, 6));
    EXPECT_EQ(opened, 1);

    PassageCardView withoutDelete(
        data, [] {}, nullptr, nullptr, nullptr, &frames);
    // Without a delete callback the button is not created at all, rather than hidden or disabled,
    // so callers have to expect null.
    EXPECT_EQ(withoutDelete.deleteButton(), nullptr);
}

TEST(PassageCard, TheTextShowsOnlyWhenItHasMoreThanBlanks)
{
    PassageCardView::Data data;
    // Blank and empty text behave alike. The third text shows that the outer spaces are trimmed
    // from what is displayed, not just ignored when deciding whether to show it.
    for (const auto &[text, shows] : std::vector<std::pair<QString, bool>>{{"   ", false}, {"", false}, {"  For God so loved  ", true}}) {
        data.passage = StudySamples::passage("john_3_16", text);
        PassageCardView view(
            data, [] {}, nullptr);
        EXPECT_EQ(view.referenceText(), "John 3:16");
        EXPECT_EQ(view.showsText(), shows) << text.toStdString();
        EXPECT_EQ(view.passageText(), text.trimmed());
    }
}

TEST(PassageCard, TheSummaryShowsTheWeighingOrTheRibbon)
{
    const QList<Topic> topics = {coloredTopic("Grace", "#2ECC71"), coloredTopic("Hope", "#E74C3C")};
    TopicVerseWeight weighed;
    // Four topics are weighed but three bars are expected below, so the rows are capped.
    weighed.topics = {{"Grace", 130, {}}, {"Hope", 20, {}}, {"Law", 10, {}}, {"Faith", 5, {}}};
    struct Case
    {
        QList<Topic> topics;
        std::optional<TopicVerseWeight> weight;
        bool ribbon;
        int bars;
    };
    // A weight without topics in it counts as no weight, so the ribbon stays. Real weights replace
    // the ribbon with bars. With no topics on the passage neither appears, even though weights are
    // given.
    for (const Case &c : std::vector<Case>{
             {topics, std::nullopt, true, 0},
             {topics, TopicVerseWeight{}, true, 0},
             {topics, weighed, false, 3},
             {{}, weighed, false, 0},
         }) {
        StudyCardBody::Data data;
        data.topics = c.topics;
        data.weight = c.weight;
        StudyCardBody body(data);
        EXPECT_EQ(body.ribbon() != nullptr, c.ribbon) << c.topics.size();
        // The bars are null when they are not shown, which is counted here as zero rows.
        EXPECT_EQ(body.weightBars() ? body.weightBars()->rowCount() : 0, c.bars);
        // The chips depend on the passage's topics alone and appear with the ribbon as well as
        // with the bars.
        EXPECT_EQ(body.chips() != nullptr, !c.topics.isEmpty());
    }
    StudyCardBody::Data data;
    data.topics = topics;
    data.weight = weighed;
    StudyCardBody body(data);
    // A weight above 100 fills the bar to 1.0, not 1.3, while the label still gives the real 130%.
    EXPECT_DOUBLE_EQ(body.weightBars()->fillOf(0), 1.0);
    EXPECT_EQ(body.weightBars()->labelOf(0), "130%");
}

TEST(PassageCard, FollowsTheStoreAndLeavesOutLinksToDeletedPassages)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    FakeClock clock;
    // Preferences, repository and store each hand their address to the next, so this order of
    // declaration keeps each alive for as long as it is used.
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr});
    BibleStudySnapshot snapshot;
    snapshot.passages = {StudySamples::passage("john_3_16"), StudySamples::passage("romans_5_8")};
    snapshot.topics = {coloredTopic("Grace", "#2ECC71")};
    snapshot.passageTopics.insert("john_3_16", {"grace"});
    snapshot.references
        = {StudySamples::reference("kept", "john_3_16", "romans_5_8"), StudySamples::reference("gone", "john_3_16", "deleted_study")};
    // 61 minutes before the fake clock's time, just past the hour, so the card reads "1h ago".
    snapshot.references[0].createdAt = clock.nowMs() - 61 * 60'000;
    // Counted, this later link would make the card read "updated 1m ago". Its passage is gone
    // for good: an id no Bible text can rebuild, so a sync's rebuilding of missing passages
    // cannot bring it back whatever translation an earlier test left loaded.
    snapshot.references[1].createdAt = clock.nowMs() - 60'000;
    // Saved before the store is initialised, so that the store has this snapshot to load.
    repository.saveNow(snapshot);
    TestSupport::runTask(store.initialize());

    StackRouter router(QStringLiteral("/studies"));
    PassageCard::Deps deps;
    deps.store = &store;
    deps.router = &router;
    deps.clock = &clock;
    deps.ticker = &frames;
    PassageCard card(StudySamples::passage("john_3_16"), QStringLiteral("map"), nullptr, deps);
    card.resize(420, 200);
    card.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(card.view()->body()->stats()->text(), QStringLiteral("updated 1h ago  \u00B7  1 ref  \u00B7  1 topic"));
    ASSERT_TRUE(card.view()->body()->typeBar());
    // Two links were stored, but the one to the deleted passage adds no segment, just as it is
    // left out of "1 ref".
    EXPECT_EQ(card.view()->body()->typeBar()->segments().size(), 1);

    // This link runs the other way, with the card's passage as its target, and still has to count:
    // a card counts links in both directions.
    snapshot.references.append(StudySamples::reference("second", "romans_5_8", "john_3_16"));
    snapshot.references.last().type = ReferenceType::parallel;
    // Two hours old, so older than the kept link. The count rises to 2 while the time stays at "1h
    // ago", because the later link decides it.
    snapshot.references.last().createdAt = clock.nowMs() - 2 * 3'600'000;
    // The same card object is read again after the sync, so the new count proves that it follows
    // the store and does not keep what it was built with.
    TestSupport::runTask(store.refreshFromSync(snapshot));
    TestSupport::pumpFrame();
    EXPECT_EQ(card.view()->body()->stats()->text(), QStringLiteral("updated 1h ago  \u00B7  2 refs  \u00B7  1 topic"));

    tapAt(card.view()->card(), QPointF(6, 6));
    // The path is made from the passage's id, and the mode is the string the card was constructed
    // with.
    EXPECT_EQ(router.location(), "/diagram/john_3_16?mode=map");
}
