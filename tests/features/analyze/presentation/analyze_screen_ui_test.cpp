// The Analyze tab over an injected selection, repository, picker, pushes and launches:
// picks that are already chosen, section taps that load or launch, a see-all answer after
// the screen closed, and a history change that reloads without the indicator.

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_inline_layouts.h"
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_setup_sections.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/clock.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Leaving `end` out gives a single verse. An `end` equal to `verse` gives a range of one verse,
// which the first test uses as a second spelling of the same passage.
PassageRef screenPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// Holds the whole world of one screen. The stores, clock and controller are members whose
// addresses go into `deps`, and the fakes capture `this`, so a rig must stay where it was built.
// Members are destroyed in reverse order of declaration, which is why `history` comes after
// `prefs` and `deps` after both.
struct AnalyzeScreenRig
{
    AnalyzeScreenRig()
    {
        deps.controller = &controller;
        deps.history = &history;
        // The repository gets the rig's own history store, so an entry a test records there is
        // what a reloaded home can show.
        deps.repository = std::make_shared<MockAnalyzeRepository>(AnalyzeHomeDeps{&history, &clock});
        deps.launch.translations = &translations;
        // Each call takes one queued answer. An empty queue answers nullopt, the same as a queued
        // nullopt, which stands for a dismissed picker.
        deps.pickPassage = [this](QWidget *, QString) -> Task<std::optional<PassageRef>> {
            std::optional<PassageRef> next;
            if (!picks.isEmpty()) {
                next = picks.takeFirst();
            }
            co_return next;
        };
        deps.push = [this](QWidget *, QString location) -> Task<QVariant> {
            pushes.append(location);
            // The future is fetched before the coroutine suspends and kept in its frame, so after
            // the answer arrives nothing is read through the captured `this`. All pushes wait on
            // the same promise, and stay pending until a test sets it.
            const SharedFuture<QVariant> answer = pushAnswer.future();
            co_return co_await answer;
        };
        deps.launchVerse = [this](QWidget *, WeightKind, PassageRef passage, AnalysisPresenter) {
            launches.append(QStringLiteral("verse ") + passage.label());
        };
        deps.launchReference = [this](QWidget *, PassageRef first, PassageRef second, AnalyzeHub::ReferenceType, AnalysisPresenter) {
            launches.append(QStringLiteral("pair ") + first.label() + QStringLiteral(" / ") + second.label());
        };
        deps.launchSynthesis = [this](QWidget *, QList<PassageRef> passages, AnalyzeHub::ReferenceType, AnalysisPresenter) {
            launches.append(QStringLiteral("synthesis %1").arg(passages.size()));
        };
        screen = new AnalyzeScreen(deps);
        screen->resize(420, 900);
        screen->show();
        // Checked before any events are pumped, while the first load is still pending. The wait
        // that follows needs both a home and a hidden indicator, so no test starts in the middle
        // of a load.
        EXPECT_TRUE(screen->state().showsProgress());
        EXPECT_TRUE(TestSupport::waitFor([this] { return screen->state().home().has_value() && !screen->state().showsProgress(); }));
        settle();
    }
    // The body runs before any member is destroyed, so the screen goes while the controller and
    // stores it points to still exist. If a test has already deleted the screen, the QPointer is
    // null and the delete does nothing.
    ~AnalyzeScreenRig() { delete screen.data(); }

    void settle() { TestSupport::pumpEventsFor(std::chrono::milliseconds(20)); }

    // Declared first, so motion is off before the screen is built and stays off until the other
    // members are gone.
    ScopedMotionPolicy still{false};
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history{&prefs};
    FakeClock clock{QDateTime(QDate(2026, 6, 10), QTime(12, 0))};
    TranslationStore translations{prefs};
    AnalyzeQueryController controller;
    AnalyzeScreenDeps deps;
    QList<std::optional<PassageRef>> picks;
    QStringList pushes;
    Promise<QVariant> pushAnswer;
    QStringList launches;
    QPointer<AnalyzeScreen> screen;
};

} // namespace

// Drives pickSlot() and addPassage() through queued picks. A duplicate is judged against the other
// chosen passages, not against the slot being replaced, and a refusal leaves the selection
// untouched.
TEST(AnalyzeScreen, APickAlreadyChosenElsewhereIsRefusedWithASnack)
{
    AnalyzeScreenRig rig;
    const PassageRef john = screenPassage("john", "John", 3, 16);
    const PassageRef romans = screenPassage("romans", "Romans", 5, 8);
    rig.controller.setPair(john, romans, AnalyzeHub::ReferenceType::samePerson);
    rig.settle();

    // Slot 1 given its own passage: replaced with itself, no snack.
    rig.picks = {romans};
    rig.screen->state().pickSlot(1);
    rig.settle();
    EXPECT_FALSE(SnackHost::of(rig.screen).isShowing());
    EXPECT_EQ(rig.controller.state().passages, (QList<PassageRef>{john, romans}));

    // Slot 1 given slot 0's passage: refused.
    rig.picks = {john};
    rig.screen->state().pickSlot(1);
    rig.settle();
    EXPECT_EQ(SnackHost::of(rig.screen).currentText(), QStringLiteral("John 3:16 is already in this analysis."));
    EXPECT_EQ(rig.controller.state().passages, (QList<PassageRef>{john, romans}));
    // The next refusal expects the very same text, so a snack left showing would satisfy that
    // check without a new one.
    SnackHost::hideCurrent(rig.screen);

    // Adding John 3:16 while John 3:16–16 is chosen: the same verses.
    rig.controller.setSingle(screenPassage("john", "John", 3, 16, 16));
    rig.picks = {john};
    rig.screen->state().addPassage();
    rig.settle();
    EXPECT_EQ(SnackHost::of(rig.screen).currentText(), QStringLiteral("John 3:16 is already in this analysis."));
    // setSingle() cut the pair down to one passage, so a size of 1 here means the pick was not
    // appended.
    EXPECT_EQ(rig.controller.state().passages.size(), 1);
    SnackHost::hideCurrent(rig.screen);

    // A dismissed picker changes nothing; a new pick on an empty slot is added.
    rig.picks = {std::nullopt, romans};
    rig.screen->state().addPassage();
    rig.settle();
    EXPECT_EQ(rig.controller.state().passages.size(), 1);
    rig.screen->state().addPassage();
    rig.settle();
    EXPECT_EQ(rig.controller.state().passages.size(), 2);
    EXPECT_EQ(rig.screen->state().picker()->pair()->pillB()->shownText(), QStringLiteral("Romans 5:8"));
    EXPECT_TRUE(rig.launches.isEmpty());
}

// Taps real cards found in the widget tree. It separates two outcomes: a classic pair changes the
// selection and launches, while a heavy verse changes the selection and launches nothing.
TEST(AnalyzeScreen, SectionTapsLoadOrLaunchAndTheTopCardFollows)
{
    AnalyzeScreenRig rig;
    AnalyzeContextualSections *sections = rig.screen->state().sections();
    ASSERT_NE(sections, nullptr);

    // A classic pair loads and launches at once.
    auto rails = sections->findChildren<AnalyzeRail *>();
    AnalyzeRail *pairs = nullptr;
    for (AnalyzeRail *rail : rails) {
        if (rail->header()->title() == QStringLiteral("Classic pairs")) {
            pairs = rail;
        }
    }
    ASSERT_NE(pairs, nullptr);
    ASSERT_FALSE(pairs->cards().isEmpty());
    TestSupport::tapCentre(pairs->cards().first());
    rig.settle();
    ASSERT_EQ(rig.launches.size(), 1);
    EXPECT_TRUE(rig.launches.first().startsWith(QStringLiteral("pair ")));
    EXPECT_EQ(rig.controller.state().passages.size(), 2);

    // The topic kind's heaviest verse loads and scrolls up without a launch.
    rig.controller.setSingle(screenPassage("john", "John", 3, 16), WeightKind::topic);
    rig.settle();
    // Starting away from the top makes the later value of 0 evidence that the tap scrolled the
    // page.
    rig.screen->state().scrollArea()->verticalScrollBar()->setValue(300);
    auto *topic = sections->findChild<AnalyzeTopicWeightSection *>();
    ASSERT_NE(topic, nullptr);
    ASSERT_EQ(topic->heavyCards().size(), 2);
    TestSupport::tapCentre(topic->heavyCards().first());
    rig.settle();
    EXPECT_EQ(rig.controller.state().passages.first().label(), QStringLiteral("Romans 8:28"));
    EXPECT_EQ(rig.screen->state().scrollArea()->verticalScrollBar()->value(), 0);
    // Still the one launch from the classic pair.
    EXPECT_EQ(rig.launches.size(), 1);

    // The count crossing 1 → 2 reaches the top card as a new key.
    rig.controller.addPassage(screenPassage("genesis", "Genesis", 50, 20));
    rig.settle();
    EXPECT_EQ(sections->topCard()->switcher()->key(), QStringLiteral("reference"));
}

// The push is left unanswered while the screen is deleted, then answered, so the waiting code
// resumes with its screen gone. The controller belongs to the rig and outlives the screen, so it
// can still be asked whether the answer was applied.
TEST(AnalyzeScreen, ASeeAllAnswerAfterTheScreenClosedIsDropped)
{
    AnalyzeScreenRig rig;
    rig.screen->state().seeAllClusters();
    rig.settle();
    EXPECT_EQ(rig.pushes, QStringList{QStringLiteral("/analyze/see-all/clusters")});
    delete rig.screen.data();
    StarterCluster cluster;
    // Real passages, so an answer that was applied would show in the controller or in the
    // launches.
    cluster.refs
        = {screenPassage("genesis", "Genesis", 1, 1), screenPassage("john", "John", 1, 1), screenPassage("hebrews", "Hebrews", 11, 3)};
    rig.pushAnswer.setValue(QVariant::fromValue(cluster));
    rig.settle();
    EXPECT_TRUE(rig.controller.state().passages.isEmpty());
    EXPECT_TRUE(rig.launches.isEmpty());
}

// Tells two triggers apart: a recorded activity must raise homeLoads(), a changed selection must
// not. Along the way it follows the identity of the top card's section widget.
TEST(AnalyzeScreen, AHistoryChangeReloadsWithoutTheIndicator)
{
    AnalyzeScreenRig rig;
    const int loads = rig.screen->state().homeLoads();
    const auto topSection = [&] { return rig.screen->state().sections()->topCard()->switcher()->current(); };
    // Held as a QPointer, which turns null when the widget is deleted. A raw pointer could compare
    // equal to a new section placed at the same address.
    const QPointer<QWidget> interpretive = topSection();
    ASSERT_NE(interpretive, nullptr);
    EXPECT_TRUE(rig.screen->state().home()->recentVerses.isEmpty());
    TestSupport::runTask(rig.history.recordRecent(AnalysisActivityEntry{QStringLiteral("interpretive"),
        {AnalysisActivityRef{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt}}, {}, std::nullopt,
        QDateTime(QDate(2026, 6, 10), QTime(9, 0))}));
    // Looked at once before the wait and once after it, so an indicator raised as the reload
    // starts is caught as well as one left over at its end.
    EXPECT_FALSE(rig.screen->state().showsProgress());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !rig.screen->state().home()->recentVerses.isEmpty(); }));
    EXPECT_GT(rig.screen->state().homeLoads(), loads);
    EXPECT_FALSE(rig.screen->state().showsProgress());
    // The new history is nothing the top card shows: its section stays the one it was.
    rig.settle();
    EXPECT_EQ(topSection(), interpretive);
    // A passage of its own makes it anew; a second passage fades to the pair's section, and
    // taking that away brings back the one-passage section as it was.
    rig.controller.setSingle(screenPassage("romans", "Romans", 8, 28));
    rig.settle();
    const QPointer<QWidget> single = topSection();
    EXPECT_NE(single, interpretive);
    rig.controller.addPassage(screenPassage("genesis", "Genesis", 50, 20));
    rig.settle();
    EXPECT_NE(topSection(), single);
    rig.controller.removePassage(1);
    rig.settle();
    EXPECT_EQ(topSection(), single);
    // A selection change alone does not reload.
    const int after = rig.screen->state().homeLoads();
    rig.controller.setSingle(screenPassage("romans", "Romans", 8, 28));
    rig.settle();
    EXPECT_EQ(rig.screen->state().homeLoads(), after);
}

TEST(AnalyzeScreen, OnTheDesktopTheAnalysisOpensInlineAndNarrowingClosesIt)
{
    AnalyzeScreenRig rig;
    QList<bool> presenters;
    // Notes whether the launch came with a presenter, and uses it if so. The builder copies the
    // passage, so it doesn't depend on this call's arguments when it runs.
    rig.deps.launchVerse = [&presenters](QWidget *, WeightKind, PassageRef passage, AnalysisPresenter present) {
        presenters.append(bool(present));
        if (present) {
            present([passage](std::function<void()>) { return new QLabel(passage.label()); });
        }
    };
    // The rig's screen was built before launchVerse was replaced, so a new one is made from the
    // changed deps. Assigning it to `rig.screen` leaves its deletion to the rig.
    delete rig.screen.data();
    rig.screen = new AnalyzeScreen(rig.deps);
    rig.screen->resize(1400, 900);
    rig.screen->show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !rig.screen->state().showsProgress(); }));
    rig.settle();
    ASSERT_NE(rig.screen->state().split(), nullptr);
    rig.controller.setSingle(screenPassage("john", "John", 3, 16));
    rig.settle();
    rig.screen->state().analyze();
    rig.settle();
    ASSERT_NE(rig.screen->state().host().panel(), nullptr);
    EXPECT_EQ(rig.screen->state().split()->card()->isVisibleTo(rig.screen->state().split()), true);
    TestSupport::saveGrab(rig.screen->grab().toImage(), QStringLiteral("analyze_screen_inline_1400"));

    // Below the desktop width the panel closes after the frame and launches get no presenter.
    rig.screen->resize(1100, 900);
    rig.settle();
    rig.settle();
    EXPECT_EQ(rig.screen->state().host().panel(), nullptr);
    EXPECT_EQ(rig.screen->state().split(), nullptr);
    rig.screen->state().analyze();
    rig.settle();
    // The launch at 1400 wide had a presenter, the one at 1100 had none.
    EXPECT_EQ(presenters, (QList<bool>{true, false}));
    EXPECT_EQ(rig.screen->state().host().panel(), nullptr);
}
