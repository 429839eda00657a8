// The lexicon landing page over the test world's providers (the generated lemma index, or
// an empty one for a missing index): the desktop shell from 1180 with its footer and the
// narrow page at 1179 without it, the inset at 0, no word opened, one word opened, a missing
// index with and without the day's sets, the pack counted as installed, a style index that
// does not decode, and the search bar pushing the finder.

#include "features/lexicon/presentation/screens/lexicon_screen.h"

#include "bootstrap/feature_views.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/lexicon_voices_map.h"
#include "features/review/application/review_store.h"
#include "services/sync/user_row_sync.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/route.h"
#include "utils/clock.h"

#include "lexeme_page_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Answers that there is no teaser. The quiz card still shows when the index has words, so a
// missing teaser alone does not hide it.
Task<std::optional<QuizTeaser>> landingNoTeaser()
{
    co_return std::nullopt;
}

// A catalog without sets leaves the theme slot nothing to list, which is how the pack card gets
// its turn.
Task<LexiconThemeCatalog> landingEmptyCatalog()
{
    co_return LexiconThemeCatalog{};
}

// Holds everything a landing page points to. The page gets raw pointers into this rig, so a test
// must declare the rig before its pages and navigator, to have them destroyed first.
struct LandingRig
{
    // Without arguments the world has its default options and no style index, so the footer gets
    // no map.
    explicit LandingRig(LexemePageWorldOptions options = {}, std::optional<StyleIndex::Ptr> style = std::nullopt)
        : world(std::move(options))
        , style(style)
    {
        UserRowSyncRefresh::clearForTesting();
        // Run to the end here, so the store is ready before a page asks it about the quiz.
        TestSupport::runTask(review.initialize());
    }
    ~LandingRig() { UserRowSyncRefresh::clearForTesting(); }

    LexiconScreenDeps deps()
    {
        LexiconScreenDeps d;
        d.lexicon = world.providers.get();
        d.packs = world.packs.get();
        d.router = &world.router;
        d.quiz.review = &review;
        d.quiz.loadTeaser = [] { return landingNoTeaser(); };
        d.footer.computations = world.computations.get();
        // The lambda takes a copy, so it does not refer back to the rig when the footer calls it.
        const std::optional<StyleIndex::Ptr> given = style;
        d.footer.styleIndex = [given] {
            // The value is set before the future is handed out, so the footer receives an answer
            // that is already there.
            Promise<std::optional<StyleIndex::Ptr>> answer;
            answer.setValue(given);
            return answer.future();
        };
        return d;
    }

    // Waits until the theme slot has left its spinner, then lets events run a little longer. Other
    // parts, such as the resume card and the footer's map, may still be on their way, and the
    // tests wait for those themselves.
    std::unique_ptr<LexiconScreen> show(QSize size)
    {
        auto screen = std::make_unique<LexiconScreen>(deps());
        screen->resize(size);
        screen->show();
        TestSupport::waitFor([&] { return screen->themeSlotKind() != LexiconLandingLayout::ThemeSlot::spinner; }, 30s);
        TestSupport::pumpEventsFor(50ms);
        return screen;
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore reviewPrefs;
    ReviewStore review{ReviewStoreDeps{&reviewPrefs, &clock}};
    LexemePageWorld world;
    std::optional<StyleIndex::Ptr> style;
};

// One eligible book at the origin is enough for the footer to show the "Who writes like whom"
// section.
StyleIndex::Ptr landingStyle()
{
    return std::make_shared<const StyleIndex>(StyleIndex::fromJson(parseJson(
        QByteArray(R"({"testaments": {"nt": {"books": [{"id": "romans", "name": "Romans", "eligible": true, "x": 0, "y": 0}]}}})"))));
}

} // namespace

TEST(LexiconScreen, TheDesktopShellFrom1180HasTheFooterAndNarrowerPagesDoNot)
{
    installFeatureViews();
    // The counts and headings below need real words, so without the generated index the test is
    // skipped, not failed.
    if (!LexemePageWorld::generated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    LandingRig rig({}, landingStyle());
    // The order matters: G0026 is recorded last, so it becomes the word to resume, and G0025 is
    // the one card left for the footer's grid.
    TestSupport::runTask(rig.world.recent.record(QStringLiteral("G0025")));
    TestSupport::runTask(rig.world.recent.record(QStringLiteral("G0026")));
    auto wide = rig.show(QSize(1180, 900));
    EXPECT_EQ(wide->themeSlotKind(), LexiconLandingLayout::ThemeSlot::sets);
    ASSERT_TRUE(wide->footer());
    // The section appears only after the style index has been answered, so its heading is waited
    // for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return wide->footer()->headings().contains("Who writes like whom"); }, 30s));
    EXPECT_EQ(wide->footer()->headings().first(), "Words you have opened");
    ASSERT_TRUE(wide->footer()->recentGrid());
    EXPECT_EQ(wide->footer()->recentGrid()->cards().size(), 1) << "the words after the first";
    EXPECT_EQ(wide->columnMargin(), 12) << "1180 is narrower than 1360 + 24";
    ASSERT_TRUE(TestSupport::waitFor([&] { return wide->resumeCard() != nullptr; }, 30s));
    EXPECT_TRUE(wide->resumeCard()->metaLabel()->text().contains("G26"));
    EXPECT_TRUE(wide->quizCard());
    // The type of the menu button tells the two layouts apart: a drawer toggle in the desktop
    // shell, a hero button on the narrow page.
    EXPECT_TRUE(qobject_cast<DrawerToggleButton *>(wide->hero()->hero()->menuButton())) << "the desktop shell's menu";
    TestSupport::saveGrab(wide->grab().toImage(), "lexicon-landing-1180");

    // One pixel below the limit of 1180, with the same rig, so that width is the only difference.
    auto narrow = rig.show(QSize(1179, 900));
    EXPECT_EQ(narrow->footer(), nullptr);
    EXPECT_TRUE(qobject_cast<HeroMenuButton *>(narrow->hero()->hero()->menuButton()));
    // 127.5 on both sides takes 255 of the 1179 pixels and leaves 924; 12 more on each side leaves
    // a column of 900. The margin of 139.5 rounds up to 140.
    EXPECT_EQ(narrow->columnMargin(), 140) << "127.5 + 12, rounded";
}

TEST(LexiconScreen, NoWordOpenedMeansNoResumeBlockAndABrokenStyleIndexNoMap)
{
    installFeatureViews();
    if (!LexemePageWorld::generated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    // The insights decoder gives none for an index it cannot read.
    LandingRig rig({}, std::optional<StyleIndex::Ptr>(std::nullopt));
    // Wide enough for the footer, so the missing headings come from the missing data and not from
    // the narrow layout.
    auto page = rig.show(QSize(1400, 900));
    EXPECT_EQ(page->resumeCard(), nullptr);
    ASSERT_TRUE(page->footer());
    EXPECT_FALSE(page->footer()->headings().contains("Words you have opened"));
    EXPECT_FALSE(page->footer()->headings().contains("Who writes like whom"));
    EXPECT_EQ(page->footer()->voicesMap(), nullptr);
}

TEST(LexiconScreen, AMissingIndexHidesTheQuizCardAndOffersThePackOnlyWithoutSets)
{
    installFeatureViews();
    struct Case
    {
        const char *what;
        bool emptyCatalog;
        bool withoutPack;
        LexiconLandingLayout::ThemeSlot slot;
        bool cardShows;
    };
    using Slot = LexiconLandingLayout::ThemeSlot;
    // Both cases put the pack card in the slot; they differ only in whether the pack counts as
    // installed, and so in whether the card takes up room.
    for (const Case &c : {Case{"the day's sets resolved none, pack absent", true, true, Slot::packCard, true},
             Case{"the day's sets resolved none, pack counted as installed", true, false, Slot::packCard, false}}) {
        LexemePageWorldOptions options;
        // The index loads without error but has no words. As it is supplied here, the test also
        // runs where no index was generated.
        options.loadIndex = [] { return lexemePageEmptyIndex(); };
        options.withoutIndexPack = c.withoutPack;
        if (c.emptyCatalog) {
            options.loadCatalog = [] { return landingEmptyCatalog(); };
        }
        LandingRig rig(options);
        auto page = rig.show(QSize(390, 844));
        // show() waits for the theme slot only, and the quiz card may go later, so its removal
        // gets a wait of its own.
        ASSERT_TRUE(TestSupport::waitFor([&] { return page->quizCard() == nullptr; }, 10s)) << c.what;
        EXPECT_EQ(page->themeSlotKind(), c.slot) << c.what;
        auto *card = qobject_cast<AssetPackProgressCard *>(page->themeSlot());
        ASSERT_TRUE(card) << c.what;
        // With the pack counted as installed the card stays in the slot but asks for no height, so
        // it has to be judged by its size hint and not by its presence.
        EXPECT_EQ(card->sizeHint().height() > 0, c.cardShows) << c.what;
        if (c.cardShows) {
            TestSupport::saveGrab(page->grab().toImage(), "lexicon-landing-pack-card");
        }
    }
}

TEST(LexiconScreen, TheSearchBarPushesTheFinderAsAFullScreenPage)
{
    installFeatureViews();
    LandingRig rig;
    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(390, 844);
    // Filled in when the route builds its view, so it is null until then and is checked before the
    // tap.
    LexiconScreen *landing = nullptr;
    navigator.push(new PageRoute([&](PageRoute &) {
        landing = new LexiconScreen(rig.deps());
        return landing;
    }));
    navigator.show();
    frames.advance(400ms);
    ASSERT_TRUE(landing);
    // Goes through a real tap on the search box, so the whole way from the launcher to the pushed
    // route is covered.
    TestSupport::tapCentre(landing->hero()->launcher()->box());
    frames.advance(400ms);
    TestSupport::pumpEvents();
    ASSERT_EQ(navigator.routes().size(), 2);
    EXPECT_TRUE(navigator.topRoute()->fullscreenDialog());
    auto *finder = navigator.topRoute()->view()->findChild<LexiconFinderScreen *>();
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->model().mode(), FinderMode::english);
    EXPECT_TRUE(finder->field()->text().isEmpty());
}

// A scroll moves the painted page and paints only the strip it uncovers, the hero included.
TEST(LexiconScreen, AScrollStepMovesThePaintedPageAndPaintsOnlyWhatItUncovers)
{
    installFeatureViews();
    if (!LexemePageWorld::generated()) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    LandingRig rig({}, landingStyle());
    // The two widths lie on either side of 1180, so both the page with the footer and the one
    // without it are scrolled.
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        auto screen = rig.show(size);
        // An answer that arrived during a step would repaint parts of the page and be counted as
        // painting caused by the scroll.
        ASSERT_TRUE(rig.world.waitForAnswers());
        TestSupport::pumpEventsFor(200ms);
        QScrollArea *area = screen->scrollArea();
        // The steps reach 80 pixels at most, so with more than 300 to go none of them is cut short
        // by the end of the range.
        ASSERT_GT(area->verticalScrollBar()->maximum(), 300);
        // Two steps down uncover a strip at the bottom and the step back uncovers one at the top.
        for (const int pixels : {40, 40, -40}) {
            const TestSupport::ScrollStep step = TestSupport::scrollStep(area, pixels);
            // Shows that painting was recorded at all; without it the check for painting elsewhere
            // could pass on an empty record.
            EXPECT_GT(step.paintedInside, 0) << pixels;
            EXPECT_TRUE(step.paintedAwayFromStrip.isEmpty())
                << pixels << ": " << step.paintedAwayFromStrip.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(step.stalePixels, 0) << pixels;
        }
    }
}
