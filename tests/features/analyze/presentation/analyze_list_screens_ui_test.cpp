// The hub's list screens: every item of a kind with the empty state of a missing asset,
// the theme index with its built-in fallback and counts, the browse-topic rails, the stub,
// and each handing its choice back to the page that opened it.

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_list_screens.h"
#include "features/analyze/presentation/widgets/analyze_history_lists.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/route.h"
#include "utils/clock.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Gives one string per widget with this object name, its label texts joined by " | ", so that a
// whole row can be compared at once. A row without elided labels still adds an empty string, which
// keeps the count equal to the number of rows.
QStringList listScreenTexts(QWidget *root, const char *objectName)
{
    QStringList texts;
    for (QWidget *row : root->findChildren<QWidget *>(QString::fromLatin1(objectName))) {
        QStringList parts;
        for (ElidedTextLabel *label : row->findChildren<ElidedTextLabel *>()) {
            parts << label->text();
        }
        texts << parts.join(QStringLiteral(" | "));
    }
    return texts;
}

// A navigator with a root page and the screen pushed over it; the push's answer.
struct ListScreenPage
{
    // `make` is copied into the route's builder, because the parameter itself ends with this
    // constructor. The callers' own lambdas may still refer to locals, which must then be declared
    // before this object.
    explicit ListScreenPage(std::function<QWidget *()> make)
    {
        navigator.resize(420, 800);
        navigator.show();
        // A page has to lie under the screen, so that the screen has something to return to when
        // it hands back its choice.
        navigator.push(new PageRoute([](PageRoute &) { return new QLabel(QStringLiteral("hub")); }));
        auto *route = new PageRoute([make](PageRoute &) { return make(); });
        // Set before the push, so that the screen is in place at once. Nothing here advances the
        // hand-driven frames, so the test must not depend on a transition running.
        route->setTransitionDurations(0ms, 0ms);
        // The future of the second push is the one kept: it becomes ready when the screen closes
        // with its result.
        answer = navigator.push(route);
        screen = navigator.topRoute()->view();
        // Gives the loop some turns for work the new screen has queued before a test looks at it.
        TestSupport::pumpEventsFor(20ms);
    }

    // The navigator is built on this provider, so it must be declared first and destroyed last.
    ManualTickerProvider frames;
    Navigator navigator{frames};
    SharedFuture<QVariant> answer;
    // Not owned here. A choice closes the screen, so the tests read only `answer` or their own
    // objects after the tap.
    QWidget *screen = nullptr;
};

} // namespace

// Follows one list from loading to the returned pair, then checks the empty message for the two
// other kinds and the title for an unknown segment.
TEST(AnalyzeSeeAllScreen, ListsEveryItemOfItsKindAndHandsTheChosenOneBack)
{
    // Pairs: the whole pool in order.
    ListScreenPage pairs([] { return new AnalyzeSeeAllScreen(AnalyzeSeeAllKind::pairs); });
    // findChild() looks only below the widget it is called on, so the cast after it covers a view
    // that is the screen itself.
    auto *screen = pairs.screen->findChild<AnalyzeSeeAllScreen *>();
    if (!screen) {
        screen = qobject_cast<AnalyzeSeeAllScreen *>(pairs.screen);
    }
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->isLoading(); }));
    // The rows past the first screenful come in on the next turns of the loop.
    TestSupport::pumpEventsFor(20ms);
    EXPECT_EQ(screen->findChild<PageHeader *>()->title(), QStringLiteral("Classic pairs"));
    const QStringList rows = listScreenTexts(screen, "AnalyzeSeeAllRow");
    // An ASSERT, because the lines below take the first row and the one at index 3 without
    // checking.
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows.front(),
        QStringLiteral("SAME PERSON | ") + kClassicPairsPool().front().title() + QStringLiteral(" | ") + kClassicPairsPool().front().hook);
    TestSupport::pumpEventsFor(20ms);
    TestSupport::saveGrab(pairs.navigator.grab().toImage(), QStringLiteral("analyze_see_all_pairs_420"));
    QList<QWidget *> rowViews = screen->findChildren<QWidget *>(QStringLiteral("AnalyzeSeeAllRow"));
    // Index 3 and not 0, so the answer shows that a row hands back its own pair. The rows stand in
    // pool order, so it is compared with the pool's entry 3.
    TestSupport::tapCentre(rowViews.at(3));
    ASSERT_TRUE(pairs.answer.isReady());
    // A QVariant holding some other type would give a default-made pair here, and the comparison
    // would fail.
    EXPECT_EQ(TestSupport::resultOf(pairs.answer).value<AnalysisPair>(), kClassicPairsPool().at(3));

    // A missing asset: nothing to list, said so.
    FakeAssetSource none;
    for (const AnalyzeSeeAllKind kind : {AnalyzeSeeAllKind::verses, AnalyzeSeeAllKind::clusters}) {
        // Built without a navigator and never shown: loading and the message need neither.
        AnalyzeSeeAllScreen empty(kind, &none);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !empty.isLoading(); }));
        EXPECT_TRUE(empty.rows().isEmpty());
        ASSERT_TRUE(empty.findChild<QLabel *>(QStringLiteral("AnalyzeListMessage")));
        EXPECT_EQ(empty.findChild<QLabel *>(QStringLiteral("AnalyzeListMessage"))->text(), QStringLiteral("Nothing here yet."));
    }
    // A segment that names no kind falls back to the pairs instead of failing.
    EXPECT_EQ(AnalyzeSeeAllScreen::titleFor(analyzeSeeAllKindFromSegment(QStringLiteral("foo"))), QStringLiteral("Classic pairs"));
}

// Compares the rows with the screen's own list of themes, so the check does not depend on which
// themes the repository offers.
TEST(AnalyzeAllThemesScreen, CountsTheHubsThemesAndHandsANameBack)
{
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    FakeClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
    // The repository receives pointers to the history and the clock, so both are declared above
    // it, and the page that uses the repository comes below.
    const MockAnalyzeRepository repository(AnalyzeHomeDeps{&history, &clock});
    ListScreenPage page([&] { return new AnalyzeAllThemesScreen(repository); });
    auto *screen = qobject_cast<AnalyzeAllThemesScreen *>(page.screen);
    if (!screen) {
        screen = page.screen->findChild<AnalyzeAllThemesScreen *>();
    }
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->isLoading(); }));
    ASSERT_FALSE(screen->themes().isEmpty());
    const QStringList rows = listScreenTexts(screen, "AnalyzeThemeRow");
    // Checked before the rows are compared, since a missing row would make front() invalid.
    ASSERT_EQ(rows.size(), screen->themes().size());
    // A copy, because it is needed again after the tap, when the screen may be gone.
    const ThemeIndexEntry first = screen->themes().front();
    EXPECT_EQ(rows.front(), first.name + QStringLiteral(" | ") + analyzeThemeCountText(first.count));
    TestSupport::pumpEventsFor(20ms);
    QWidget *row = screen->findChildren<QWidget *>(QStringLiteral("AnalyzeThemeRow")).front();
    TestSupport::tapCentre(row);
    ASSERT_TRUE(page.answer.isReady());
    // This screen answers with the bare name as a string, not with the theme entry.
    EXPECT_EQ(TestSupport::resultOf(page.answer).toString(), first.name);
}

// Reads the screen directly after the push, with no wait for loading, and compares the answer with
// the built-in groups.
TEST(AnalyzeBrowseTopicsScreen, OneRailPerGroupAndAChosenVerseGoesBack)
{
    ListScreenPage page([] { return new AnalyzeBrowseTopicsScreen; });
    QWidget *screen = page.screen;
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("AnalyzeBrowseTopicsIntro"))->text(),
        QStringLiteral("Tap a verse to load it into a Topic Analysis."));
    EXPECT_EQ(screen->findChildren<QWidget *>(QStringLiteral("AnalyzeTopicRail")).size(), 11);
    const QList<HeavyVerseCard *> cards = screen->findChildren<HeavyVerseCard *>();
    // 11 rails of three cards make 33. The count is asserted because the tap below picks a card by
    // its index.
    ASSERT_EQ(cards.size(), 33);
    EXPECT_EQ(cards.front()->height(), 96);
    const QStringList first = listScreenTexts(screen, "HeavyVerseCard");
    EXPECT_EQ(first.front(), QStringLiteral("PROVIDENCE \u00B7 61% | Romans 8:28 | All things work together for good"));
    TestSupport::saveGrab(page.navigator.grab().toImage(), QStringLiteral("analyze_browse_topics_420"));
    // With three cards to a group, indexes 0 to 2 belong to the first and 4 is the second card of
    // the second, which is group 1, verse 1.
    TestSupport::tapCentre(cards.at(4));
    ASSERT_TRUE(page.answer.isReady());
    EXPECT_EQ(TestSupport::resultOf(page.answer).value<HeavyVerse>(), kBrowseTopicGroups().at(1).verses.at(1));
}

// The stub needs no navigator or data: the title it is given goes to its header, and the other two
// lines are fixed.
TEST(AnalyzeStubScreen, ShowsItsTitleAndTheComingSoonLines)
{
    AnalyzeStubScreen stub(QStringLiteral("Word studies"));
    EXPECT_EQ(stub.findChild<PageHeader *>()->title(), QStringLiteral("Word studies"));
    EXPECT_EQ(stub.findChild<QLabel *>(QStringLiteral("AnalyzeStubHeading"))->text(), QStringLiteral("Coming soon"));
    EXPECT_EQ(stub.findChild<QLabel *>(QStringLiteral("AnalyzeStubLine"))->text(),
        QStringLiteral("This part of Analyze is still under construction."));
}

// Opens the screen twice over the same repository, first with an empty history and then with three
// recorded analyses.
TEST(AnalyzeMyAnalysesScreen, SavedAndRecentRowsPrefillTheHubOrOpenThePair)
{
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    AnalysisActivityStore history(&prefs);
    FakeClock clock(QDateTime(QDate(2026, 6, 10), QTime(12, 0)));
    const MockAnalyzeRepository repository(AnalyzeHomeDeps{&history, &clock});

    // Nothing recorded: only the empty text.
    {
        // The controller and the page live only in this block, so the second part starts with a
        // new screen, which loads the history again.
        AnalyzeQueryController controller;
        ListScreenPage page([&] { return new AnalyzeMyAnalysesScreen(repository, &controller); });
        // No fallback to findChild() here: the route's view has to be the screen itself.
        auto *screen = qobject_cast<AnalyzeMyAnalysesScreen *>(page.screen);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->isLoading(); }));
        EXPECT_TRUE(screen->headings().isEmpty());
        ASSERT_TRUE(screen->findChild<QLabel *>(QStringLiteral("AnalyzeListMessage")));
        EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("AnalyzeListMessage"))->text(),
            QStringLiteral("No analyses yet — pick a passage to start."));
    }

    const auto ref = [](const char *id, const char *book, int chapter, int verse) {
        return AnalysisActivityRef{QString::fromLatin1(id), QString::fromLatin1(book), chapter, verse, std::nullopt};
    };
    // The three entries share this one time, so time cannot order them; the rows are expected as
    // they were recorded.
    const QDateTime at(QDate(2026, 6, 9), QTime(9, 0));
    TestSupport::runTask(
        history.recordRecent(AnalysisActivityEntry{QStringLiteral("interpretive"), {ref("john", "John", 3, 16)}, {}, std::nullopt, at}));
    // The stored type "fulfillment" is what the row shows as "PROPHECY".
    TestSupport::runTask(history.recordRecent(AnalysisActivityEntry{QStringLiteral("reference"),
        {ref("isaiah", "Isaiah", 53, 5), ref("1peter", "1 Peter", 2, 24)}, {}, QStringLiteral("fulfillment"), at}));
    // The number in the row's kicker is the number of refs: four here, so "SYNTHESIS · 4 TEXTS".
    TestSupport::runTask(history.recordRecent(AnalysisActivityEntry{QStringLiteral("synthesis"),
        {ref("genesis", "Genesis", 1, 1), ref("john", "John", 1, 1), ref("hebrews", "Hebrews", 11, 3), ref("psalms", "Psalms", 33, 6)}, {},
        std::nullopt, at}));

    // Declared before the page, because the screen writes to it and the test reads it after the
    // screen has closed.
    AnalyzeQueryController controller;
    QList<ReferenceWeightArgs> opened;
    AnalyzeLaunchDeps launch;
    launch.text = nullptr;
    launch.openReference = [&](QWidget *, ReferenceWeightArgs args, AnalysisPresenter present) -> Task<> {
        // A pair opened from this list must come without a presenter.
        EXPECT_FALSE(present);
        opened.append(args);
        co_return;
    };
    ListScreenPage page([&] { return new AnalyzeMyAnalysesScreen(repository, &controller, launch); });
    auto *screen = qobject_cast<AnalyzeMyAnalysesScreen *>(page.screen);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->isLoading(); }));
    // No saved entries: no "Saved" heading.
    EXPECT_EQ(screen->headings(), QStringList{QStringLiteral("Recent")});
    QStringList kickers;
    for (AnalyzeRecentRow *row : screen->rows()) {
        kickers << row->entry().kicker;
    }
    EXPECT_EQ(
        kickers, (QStringList{QStringLiteral("INTERPRETIVE ANALYSIS"), QStringLiteral("PROPHECY"), QStringLiteral("SYNTHESIS · 4 TEXTS")}));
    TestSupport::pumpEventsFor(20ms);
    // Index 2 is the synthesis entry. Tapping it does not open an analysis: it fills the
    // controller and closes the screen.
    TestSupport::tapCentre(screen->rows().at(2));
    ASSERT_TRUE(page.answer.isReady());
    // The four refs of the tapped entry, now the passages of the hub's query.
    EXPECT_EQ(controller.state().passages.size(), 4);
}
