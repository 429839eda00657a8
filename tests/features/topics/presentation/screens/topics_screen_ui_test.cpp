// The topics page: typing hides the sections and shows the pill's spinner, the filtered
// list comes 600 ms after the last key, rows and "New" open their pages, "View all"
// scrolls the list's top into view over 440 ms, the map section only on the desktop
// shell, paging near the end; grabs browsing and searching at three widths in both
// palettes.

#include "features/topics/presentation/screens/topics_screen.h"

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/topics/application/topics_screen_model.h"
#include "features/topics/presentation/widgets/topics_browse_sections.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/settings_switch_row.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Puts the topics page over a study store in memory and checks what it shows after typing, clicks
// and scrolling. Two clocks are moved by hand: the scheduler carries the wait after the last key
// and the paging delay, the ticker carries the scroll animation. A test therefore acts, advances
// the clock concerned and, where layout matters, pumps a frame before it looks. Addresses go into
// a list instead of opening pages, and the map section is a counted stub. The screen is the last
// member, so it is destroyed before everything it points to.
struct ScreenHarness
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    FakeScheduler scheduler;
    ManualTickerProvider frames;
    QStringList locations;
    int mapSections = 0;
    std::unique_ptr<TopicsScreen> screen;

    ScreenHarness(bool desktop, QSize size, QList<Topic> topics = defaultTopics())
    {
        // The topics have to be in the repository before initialize() loads them, and the screen
        // is built after that, so its first frame already has rows.
        repository.stored.topics = std::move(topics);
        store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
        runTask(store->initialize());
        TopicsScreen::Deps deps;
        deps.study = store.get();
        deps.scheduler = &scheduler;
        deps.ticker = &frames;
        deps.navigate = [this](const QString &location) { locations.append(location); };
        deps.desktop = desktop;
        deps.makeMapSection = [this] {
            // Counts how often the screen asks for the section, which shows whether it is built
            // again later.
            ++mapSections;
            auto *stub = new QWidget;
            stub->setObjectName(QStringLiteral("MapSectionStub"));
            // A bare widget has no size of its own and could be laid out with no height at all.
            stub->setFixedHeight(40);
            return stub;
        };
        screen = std::make_unique<TopicsScreen>(deps);
        screen->resize(size);
        screen->show();
        TestSupport::pumpFrame();
    }
};

TEST(TopicsScreenTest, TypingHidesTheSectionsAndTheFilteredListComesAfter600Ms)
{
    installFeatureViews();
    ScreenHarness h(false, {420, 900});
    ASSERT_NE(h.screen->featured(), nullptr);
    EXPECT_TRUE(h.screen->featured()->isVisible());
    // The first page holds 20 rows, and the spinner row says that more are to come.
    EXPECT_EQ(h.screen->rows()->rowCount(), 20);
    EXPECT_TRUE(h.screen->showsSpinnerRow());
    // Kept to compare addresses later: the same pointer means the list was not rebuilt in the
    // meantime.
    const auto *firstRow = h.screen->rows()->row(0);

    QTest::keyClicks(h.screen->searchBar()->field(), QStringLiteral("grace"));
    EXPECT_FALSE(h.screen->featured()->isVisible());
    EXPECT_NE(h.screen->searchBar()->spinner(), nullptr);
    // The old list stays until the query applies.
    EXPECT_EQ(h.screen->rows()->row(0), firstRow);
    h.scheduler.advance(600ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(h.screen->searchBar()->spinner(), nullptr);
    // The expected rows come from the model's own filter, so this checks that the page applies it,
    // not which topics match. The page shows at most 20: 3 matches give 3 rows, 50 give 20.
    const auto expected = TopicsScreenModel::filter(defaultTopics(), QStringLiteral("grace"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(h.screen->rows()->rowCount(), std::min<qsizetype>(20, expected.size()));
    EXPECT_FALSE(h.screen->featured()->isVisible());

    // A row and then, back to browsing, "New".
    TestSupport::tapAt(h.screen->rows(), h.screen->rows()->rowRect(0).center());
    EXPECT_EQ(h.locations.back(), QStringLiteral("/topics/") + expected.front().id);
    QTest::mouseClick(h.screen->searchBar()->clearButton()->button(), Qt::LeftButton);
    // Clearing the field waits out the same 600 ms as typing before the sections return.
    h.scheduler.advance(600ms);
    TestSupport::pumpFrame();
    EXPECT_TRUE(h.screen->featured()->isVisible());
    QTest::mouseClick(h.screen->yourTopics()->newButton(), Qt::LeftButton);
    EXPECT_EQ(h.locations.back(), "/add-topic");

    // Nothing matches: the one sentence.
    h.screen->searchBar()->field()->setText(QStringLiteral("zzzz"));
    h.scheduler.advance(600ms);
    ASSERT_NE(h.screen->emptyText(), nullptr);
    EXPECT_EQ(h.screen->rows()->rowCount(), 0);
}

TEST(TopicsScreenTest, ViewAllScrollsTheListTopIntoViewOver440MsAndPagingAddsTwenty)
{
    installFeatureViews();
    // Without animations there would be no halfway point to look at below. The setting is
    // process-wide and is given back after the scroll.
    MotionPolicy::setAnimationsEnabled(true);
    ScreenHarness h(false, {420, 900});
    QScrollBar *bar = h.screen->scrollArea()->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseClick(h.screen->featured()->viewAllButton(), Qt::LeftButton);
    // 200 ms is less than half of the 440 ms, so the bar has left 0 but not arrived.
    h.frames.advanceInFrames(200ms);
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), std::min(bar->maximum(), h.screen->listAnchor()->y()));
    // 200 + 260 = 460 ms, just past the end of the scroll.
    h.frames.advanceInFrames(260ms);
    // The target is capped at the bar's maximum: a list starting at 900 with a maximum of 700 ends
    // at 700.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), h.screen->listAnchor()->y()));
    MotionPolicy::setAnimationsEnabled(std::nullopt);

    // Being at the end asks for the next page, which comes after a short delay on the scheduler:
    // 20 + 20 = 40 rows.
    bar->setValue(bar->maximum());
    h.scheduler.advance(250ms);
    TestSupport::pumpFrame();
    EXPECT_EQ(h.screen->rows()->rowCount(), 40);
}

TEST(TopicsScreenTest, TheMapSectionShowsOnTheDesktopShellOnlyAndTheListIsAGridThere)
{
    installFeatureViews();
    // At 900 px the page is wide but not on the desktop shell, and it gets neither map nor grid.
    ScreenHarness narrow(false, {900, 900});
    EXPECT_EQ(narrow.screen->mapSection(), nullptr);
    EXPECT_EQ(narrow.mapSections, 0);
    EXPECT_EQ(narrow.screen->listColumns(), 1);
    ScreenHarness desktop(true, {1400, 900});
    ASSERT_NE(desktop.screen->mapSection(), nullptr);
    EXPECT_EQ(desktop.mapSections, 1);
    EXPECT_GT(desktop.screen->listColumns(), 1);
    EXPECT_LE(desktop.screen->rows()->rowRect(0).width(), TopicsScreen::kTileMaxWidth);
    EXPECT_EQ(desktop.screen->rows()->rowRect(0).height(), TopicsScreen::kTileHeight);
    // Searching and clearing keeps the same map section.
    desktop.screen->searchBar()->field()->setText(QStringLiteral("grace"));
    desktop.scheduler.advance(600ms);
    desktop.screen->searchBar()->field()->clear();
    desktop.scheduler.advance(600ms);
    // Still 1 after the sections were hidden and shown again: the section is kept, not made anew.
    EXPECT_EQ(desktop.mapSections, 1);
}

TEST(TopicsScreenGrabs, BrowsingAndSearchingAtThreeWidthsInBothPalettes)
{
    installFeatureViews();
    ensureShareCardFonts();
    TestSupport::loadReadingFonts();
    // Grabs need the finished picture, not a frame from the middle of an animation.
    MotionPolicy::setAnimationsEnabled(false);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(420, 900), QSize(900, 900), QSize(1400, 900)}) {
            // Of the three widths only 1400 reaches 1180, so the other two are drawn without the
            // desktop shell.
            ScreenHarness h(size.width() >= 1180, size);
            TestSupport::grabBoth(h.screen.get(), QStringLiteral("topics-screen-browsing-%1-%2").arg(size.width()).arg(palette));
            h.screen->searchBar()->field()->setText(QStringLiteral("grace"));
            h.scheduler.advance(600ms);
            TestSupport::pumpFrame();
            TestSupport::grabBoth(h.screen.get(), QStringLiteral("topics-screen-searching-%1-%2").arg(size.width()).arg(palette));
        }
    }
    // Motion policy and palette are static, so both are put back for the tests that follow.
    MotionPolicy::setAnimationsEnabled(std::nullopt);
    AppColors::resetToInitial();
}

} // namespace
