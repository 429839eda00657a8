/*
 * Drives the tour screen with taps and clicks, then checks the slides, labels and navigation that
 * follow. The fixture hands the screen closures over a recording router, a ticker that moves when
 * a test advances it, and a Bible text source that logs chapter requests, so a test reads plain
 * lists to learn what the screen asked for. A starting stack has to be set up before the close
 * button is used, because its depth decides between popping and going to the reader. Tests that
 * depend on animation set the motion policy before they build the screen.
 */
#include "bootstrap/feature_views.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/tour_slide_views.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "features/paths/presentation/widgets/trivia_answer_panel.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/topics/presentation/widgets/topics_history_views.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/router_scope.h"
#include "utils/ticker.h"

#include "generated_kjv_text.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A stack of locations that records each move: "push <location>", "pop", "go <location>".
class RecordingRouter final : public AppRouter
{
public:
    // Seeds one entry because location() reads last(), which needs a list that is not empty; with
    // one entry canPop() is false.
    explicit RecordingRouter(const QString &first) { stack << first; }

    QString location() const override { return stack.last(); }
    // Throws the whole stack away, so canPop() is false afterwards: go("/bible") on {"/studies",
    // "/tour/studies"} leaves {"/bible"}.
    void go(const QString &location) override
    {
        calls << QStringLiteral("go ") + location;
        stack = {location};
    }
    void push(const QString &location, const QVariant &) override
    {
        calls << QStringLiteral("push ") + location;
        stack << location;
    }
    // Swaps the top entry, so the depth and the answer of canPop() stay as they were.
    void pushReplacement(const QString &location, const QVariant &) override
    {
        calls << QStringLiteral("replace ") + location;
        stack.last() = location;
    }
    bool canPop() const { return stack.size() > 1; }
    // Does not look at the depth itself: ask canPop() first, since popping a lone entry leaves
    // location() nothing to read.
    void pop()
    {
        calls << QStringLiteral("pop");
        stack.removeLast();
    }

    QStringList stack;
    QStringList calls;
};

// The generated KJV, counting the chapters asked for.
class CountingText final : public BibleTextSource
{
public:
    // Keeps a reference, so the inner source must outlive this object.
    explicit CountingText(BibleTextSource &inner)
        : m_inner(inner)
    { }

    QStringList chapters;

    Task<> loadBibleData(QString translationId) override { return m_inner.loadBibleData(translationId); }
    bool isBibleLoaded(const QString &translationId) const override { return m_inner.isBibleLoaded(translationId); }
    const BibleIndex &getBibleIndex(const QString &translationId) const override { return m_inner.getBibleIndex(translationId); }
    bool translationHasBook(const QString &bookId, const QString &translationId) const override
    {
        return m_inner.translationHasBook(bookId, translationId);
    }
    // A plain function, not a coroutine, so the request is logged at the call and before the load
    // can fail. Repeats are logged too: genesis, 1 and kjv give "kjv:genesis:1" each time.
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        chapters << QStringLiteral("%1:%2:%3").arg(translationId, bookId).arg(chapter);
        return m_inner.getChapterVerses(bookId, chapter, translationId);
    }
    // Leaves no entry in chapters, so a check on that list says nothing about synchronous reads.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const override
    {
        return m_inner.getChapterVersesSync(bookId, chapter, translationId);
    }

private:
    BibleTextSource &m_inner;
};

class FeatureTourScreenTest : public ::testing::Test
{
protected:
    // Runs once for the suite, ahead of its first test, so the registrations are in place before
    // makeScreen builds a slide.
    static void SetUpTestSuite()
    {
        installFeatureViews();
        TourSlideViews::registerBuiltInViews();
    }

    // The closures capture the fixture and the screen gets pointers to its members, so the result
    // must be destroyed before the fixture is; a local in the test body meets that. Events are
    // pumped after show() so that pending ones are handled before a test taps or measures.
    std::unique_ptr<FeatureTourScreen> makeScreen(FeatureTour tour, QSize size = QSize(1400, 900))
    {
        FeatureTourScreenDeps deps;
        deps.canPop = [this] { return router.canPop(); };
        deps.pop = [this] { router.pop(); };
        deps.go = [this](const QString &location) { router.go(location); };
        deps.ticker = &frames;
        deps.text = &text;
        auto screen = std::make_unique<FeatureTourScreen>(tour, deps);
        screen->resize(size);
        screen->show();
        TestSupport::pumpEvents();
        return screen;
    }

    RecordingRouter router{QStringLiteral("/studies")};
    ManualTickerProvider frames;
    TestSupport::GeneratedKjvText kjv;
    // Refers to kjv.text, so it must stay declared after kjv: members are built in this order and
    // destroyed in reverse.
    CountingText text{kjv.text};
};

// Finds the label by its object name, so the title label must go on being called
// "feature-tour-title"; findChild gives null when nothing matches.
QString titleOf(const FeatureTourScreen &screen)
{
    return screen.topBar()->findChild<QLabel *>(QStringLiteral("feature-tour-title"))->text();
}

} // namespace

TEST_F(FeatureTourScreenTest, TheTopicsTourPagesWithNextThenDoneAndDoneCloses)
{
    ScopedMotionPolicy motion(true);
    router.push(QStringLiteral("/tour/topics"), {});
    // Drops the set-up push from the log, so that what follows holds just the screen's own moves.
    router.calls.clear();
    auto screen = makeScreen(FeatureTour::topics);
    EXPECT_EQ(titleOf(*screen), QStringLiteral("About Topics"));
    ASSERT_NE(screen->carousel(), nullptr);
    ASSERT_NE(screen->footer(), nullptr);
    EXPECT_EQ(screen->carousel()->pages()->count(), 2);
    EXPECT_EQ(screen->footer()->dots()->count(), 2);
    EXPECT_EQ(screen->footer()->skipLink(), nullptr);
    EXPECT_EQ(screen->footer()->primaryButton()->label(), QStringLiteral("Next"));
    // Animated pages move through the carousel's slide transition.
    EXPECT_GT(screen->findChildren<WelcomeSlideTransition *>().size(), 0);

    TestSupport::tapCentre(screen->footer()->primaryButton());
    // The page move runs on this ticker, so without the frames the position would not reach 1.0.
    frames.advanceInFrames(500ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(screen->carousel()->pages()->position(), 1.0);
    EXPECT_EQ(screen->footer()->primaryButton()->label(), QStringLiteral("Done"));
    EXPECT_NE(qobject_cast<FeatureTourTopicsHistorySlide *>(screen->slide(1)), nullptr);
    EXPECT_TRUE(router.calls.isEmpty());

    TestSupport::tapCentre(screen->footer()->primaryButton());
    // Two entries were on the stack, so canPop() was true and Done took the pop path rather than
    // go.
    EXPECT_EQ(router.calls, QStringList{"pop"});
    EXPECT_EQ(router.location(), QStringLiteral("/studies"));
}

TEST_F(FeatureTourScreenTest, AOneSlideTourShowsNoDotsOrFooterAndItsCloseButtonPops)
{
    router.push(QStringLiteral("/tour/studies"), {});
    router.calls.clear();
    auto screen = makeScreen(FeatureTour::studies);
    EXPECT_EQ(titleOf(*screen), QStringLiteral("About Studies"));
    // A tour of one slide has null here and for the footer, so callers must test before use; the
    // slide itself still comes from slide(0).
    EXPECT_EQ(screen->carousel(), nullptr);
    EXPECT_EQ(screen->footer(), nullptr);
    EXPECT_TRUE(screen->findChildren<SetupProgressDots *>().isEmpty());
    auto *slide = qobject_cast<FeatureTourStudiesSlide *>(screen->slide(0));
    ASSERT_NE(slide, nullptr);
    EXPECT_NE(qobject_cast<PassageCardView *>(slide->studyCard()), nullptr);
    QStringList chips;
    for (const _ViewChip *chip : slide->chips()) {
        chips << chip->text();
    }
    EXPECT_EQ(chips, (QStringList{"Reference", "Notes", "Concept Map", "Interpretive Analysis", "Topic Weight", "Synthesis"}));
    // The one slide keeps its own tint.
    EXPECT_EQ(screen->backdrop()->colour(), WelcomeSlideTintBackdrop::tintFor(QStringLiteral("studies")));

    QToolButton *close = screen->topBar()->closeButton();
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(close->size(), QSize(44, 44));
    close->click();
    EXPECT_EQ(router.calls, QStringList{"pop"});
}

TEST_F(FeatureTourScreenTest, ATourOpenedFromAScreenClosesBackToIt)
{
    QWidget page;
    markRouterRoot(&page, &router);
    auto *button = new FeatureTourButton(FeatureTour::studies, false, &page);
    page.show();
    TestSupport::tapCentre(button);
    EXPECT_EQ(router.stack, (QStringList{"/studies", "/tour/studies"}));

    // The recording router builds no screens, so the test makes the tour itself over the stack the
    // button left.
    auto screen = makeScreen(FeatureTour::studies);
    screen->topBar()->closeButton()->click();
    EXPECT_EQ(router.location(), QStringLiteral("/studies"));
}

TEST_F(FeatureTourScreenTest, ATourShownFirstClosesIntoTheReader)
{
    // A lone entry makes canPop() false (1 > 1), so closing has to go to a location instead of
    // popping.
    router.stack = {QStringLiteral("/tour/bible")};
    auto screen = makeScreen(FeatureTour::bible);
    screen->topBar()->closeButton()->click();
    EXPECT_EQ(router.calls, QStringList{"go /bible"});
}

TEST_F(FeatureTourScreenTest, WithAnimationsOffATwoSlideTourJumpsWithoutTransitions)
{
    ScopedMotionPolicy motion(false);
    auto screen = makeScreen(FeatureTour::topics);
    EXPECT_TRUE(screen->findChildren<WelcomeSlideTransition *>().isEmpty());
    TestSupport::tapCentre(screen->footer()->primaryButton());
    // No frames are advanced: with motion off the page is already at 1.0 when the tap returns.
    EXPECT_EQ(screen->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(screen->carousel()->pages()->position(), 1.0);
    EXPECT_TRUE(screen->findChildren<WelcomeSlideTransition *>().isEmpty());
}

TEST_F(FeatureTourScreenTest, APickShowsTheAnswerWithGenesisOneAndSurvivesAModeSwitch)
{
    // The verse checks below need the Genesis text, so a build without it skips instead of
    // failing.
    if (!kjv.available()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    ScopedMotionPolicy motion(false);
    auto screen = makeScreen(FeatureTour::paths, QSize(390, 844));
    auto *slide = qobject_cast<FeatureTourPathsSlide *>(screen->slide(0));
    ASSERT_NE(slide, nullptr);
    auto *question = qobject_cast<TriviaQuestionView *>(slide->triviaContent());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->inputs().options, (QStringList{"The first day", "The third day", "The fourth day", "The fifth day"}));
    EXPECT_EQ(question->inputs().bookName, QStringLiteral("Genesis"));
    EXPECT_EQ(question->answerPanel(), nullptr);
    // The card takes its full height inside the scrolling slide.
    EXPECT_GT(question->height(), 200) << question->sizeHint().height();

    ASSERT_EQ(question->rows().size(), 4);
    TestSupport::tapCentre(question->rows()[2]);
    EXPECT_EQ(slide->picked(), QStringLiteral("The fourth day"));
    TriviaAnswerPanel *panel = question->answerPanel();
    ASSERT_NE(panel, nullptr);
    panel->readVerses();
    // The verses arrive later, so versesText() is polled; value_or turns a missing text into an
    // empty one, which keeps the wait going.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->versesText().value_or(QString()).contains(QStringLiteral("fourth day")); }));
    const QString verses = *panel->versesText();
    // The passage is verses 14 to 19: a missing number fails here, and a range one verse too long
    // fails on the 20 below.
    for (int verse = 14; verse <= 19; ++verse) {
        EXPECT_TRUE(verses.contains(QString::number(verse))) << verse;
    }
    EXPECT_FALSE(verses.contains(QStringLiteral("20")));
    EXPECT_EQ(text.chapters, QStringList{"kjv:genesis:1"});

    // To the catechism and back: the same question view keeps the pick and its panel.
    static_cast<FeatureTourPathsSlide *>(slide)->setMode(PathsMode::catechism);
    TestSupport::pumpEvents();
    EXPECT_FALSE(question->isVisible());
    ASSERT_NE(slide->catechismContent(), nullptr);
    EXPECT_TRUE(slide->catechismContent()->isVisible());
    slide->setMode(PathsMode::trivia);
    TestSupport::pumpEvents();
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(slide->picked(), QStringLiteral("The fourth day"));
    EXPECT_EQ(question->inputs().picked, QStringLiteral("The fourth day"));
    // Comparing pointers shows that the panel was kept, not rebuilt, and the log below still has
    // one entry, so coming back loaded no chapter again.
    EXPECT_EQ(question->answerPanel(), panel);
    EXPECT_EQ(text.chapters, QStringList{"kjv:genesis:1"});
}

TEST_F(FeatureTourScreenTest, TheCatechismTilesShowDoneActiveAndLocked)
{
    auto screen = makeScreen(FeatureTour::paths);
    auto *slide = qobject_cast<FeatureTourPathsSlide *>(screen->slide(0));
    ASSERT_NE(slide, nullptr);
    auto *modeSwitch = qobject_cast<PathsModeSwitch *>(slide->modeSwitch());
    ASSERT_NE(modeSwitch, nullptr);
    TestSupport::tapCentre(modeSwitch->segment(PathsMode::catechism));
    TestSupport::pumpEvents();
    EXPECT_EQ(slide->mode(), PathsMode::catechism);
    ASSERT_NE(slide->catechismContent(), nullptr);
    const QList<PathListTile *> tiles = slide->catechismContent()->findChildren<PathListTile *>();
    ASSERT_EQ(tiles.size(), 3);
    struct Row
    {
        PathTileState state;
        double opacity;
        PathConnector upper, lower;
    };
    // Read from top to bottom: the ends of the list hide their outer connectors, and the active
    // tile's upper connector is the one that is lit.
    const Row rows[] = {
        {PathTileState::done, 1.0, PathConnector::hidden, PathConnector::plain},
        {PathTileState::active, 1.0, PathConnector::lit, PathConnector::plain},
        {PathTileState::locked, 0.45, PathConnector::plain, PathConnector::hidden},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tiles[i]->face()->inputs().state, rows[i].state) << i;
        EXPECT_DOUBLE_EQ(tiles[i]->face()->opacity(), rows[i].opacity) << i;
        EXPECT_EQ(tiles[i]->rail()->upper(), rows[i].upper) << i;
        EXPECT_EQ(tiles[i]->rail()->lower(), rows[i].lower) << i;
    }
    EXPECT_EQ(tiles[0]->face()->inputs().path.title, QStringLiteral("Man\u2019s Chief End"));
}

TEST_F(FeatureTourScreenTest, NoTourWritesAPreference)
{
    RecordingPreferenceStore prefs;
    PreferenceStore *previous = PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
    PreferenceStore::setInstance(&prefs);
    for (FeatureTour tour : {FeatureTour::analyze, FeatureTour::studies, FeatureTour::paths, FeatureTour::library, FeatureTour::bible,
             FeatureTour::topics, FeatureTour::journal, FeatureTour::devotional, FeatureTour::widgets}) {
        auto screen = makeScreen(tour);
        if (screen->footer()) {
            TestSupport::tapCentre(screen->footer()->primaryButton());
            frames.advanceInFrames(500ms);
        }
        // The cast gives null for other slide types, so the pick and the mode switch run just
        // where the first slide is the paths slide.
        if (auto *paths = qobject_cast<FeatureTourPathsSlide *>(screen->slide(0))) {
            paths->pick(QStringLiteral("The third day"));
            paths->setMode(PathsMode::catechism);
        }
        TestSupport::pumpEvents();
    }
    // prefs is a local, so the global pointer has to be put back before it goes out of scope. The
    // loop uses no ASSERT, whose early return would skip this line.
    PreferenceStore::setInstance(previous);
    EXPECT_TRUE(prefs.writes.isEmpty()) << prefs.writes.join(", ").toStdString();
}
