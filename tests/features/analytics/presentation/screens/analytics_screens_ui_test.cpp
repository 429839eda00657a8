// The analytics hub and its focus screens in the app's router and shells: the totals
// follow the store, a lens card pushes its lens and the back arrow returns to the hub,
// the desktop shell frames a lens with destination 3 marked, lenses still to come show an
// empty list; grabs of the hub and the lenses at 1400 × 900 and at a narrow width (the
// real window when run under xvfb-run with QT_QPA_PLATFORM=xcb).

#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"

#include "analytics_study_graph.h"
#include "constants/bible_theme_palettes.h"
#include "routes/app_shell_fixture.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A screen covered by another can stay in the window as a hidden child, so finding it by type is
// not enough; visibility picks the one in front. If several are visible the last one found wins,
// and if none is the result is null, so callers assert on it before use.
template<typename Screen>
Screen *shownAnalytics(const AppShell &app)
{
    Screen *shown = nullptr;
    for (Screen *screen : app.window.findChildren<Screen *>()) {
        if (screen->isVisible()) {
            shown = screen;
        }
    }
    return shown;
}

// Settles first, since a grab taken right after a route change or a click could catch a half-built
// screen. Both savers get the same name: one stores the widget rendered to an image, the other a
// grab of the window itself.
void grabAnalytics(AppShell &app, const QString &name)
{
    app.settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&app.window), name);
    TestSupport::saveScreenGrab(&app.window, name);
}

// Holds the text, graph and shell stores for one test. AppColors is shared by the whole process
// and the palette grabs change it, so TearDown puts it back for whichever test runs next, even
// when a failed assertion ended the body early.
class AnalyticsScreensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        graph = AnalyticsGraph::johnThreeSixteenGraph(kjv);
    }
    void TearDown() override { AppColors::resetToInitial(); }

    // The screens get a plain pointer to the store inside study, so study must outlive the shell;
    // the tests declare it first, which makes it go last. Registration has to come before the
    // first navigation, which would otherwise find no analytics screens.
    std::unique_ptr<AppShell> openShell(AnalyticsGraph::AnalyticsStore &study, QSize size)
    {
        auto app = std::make_unique<AppShell>(shell, size);
        registerAnalyticsScreens(app->screens, AnalyticsScreenDeps{&study.store, bibleIndex});
        return app;
    }

    TestSupport::GeneratedKjvText kjv;
    // Members are initialised in the order of their declaration and this initialiser reads
    // kjv.text, so kjv has to stay above it.
    std::shared_ptr<KjvIndexReadiness> bibleIndex = std::make_shared<KjvIndexReadiness>(kjv.text);
    BibleStudySnapshot graph;
    TestShellStores shell;
};

TEST_F(AnalyticsScreensTest, TheHubFollowsTheStoreAndTheBackArrowOfALensReturnsToIt)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    auto app = openShell(study, QSize(900, 800));
    app->router->go(QStringLiteral("/analytics"));
    app->settle();
    AnalyticsScreen *hub = shownAnalytics<AnalyticsScreen>(*app);
    ASSERT_TRUE(hub);
    // The second figure counts the links. It is the only one that moves in this test, from 4 to 5
    // to 6, one step for each addReference.
    EXPECT_EQ(hub->totals(), (QStringList{"531", "4", "5"}));
    // On a narrow window the list clears the bottom navigation.
    EXPECT_GE(hub->listInsets().bottom(), 24 + 96);

    TestSupport::runTask(study.store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("isaiah_53_5"), ReferenceType::echo));
    app->settle();
    // hub was fetched before the link was added, so the widget already on screen has to pick up
    // the change without a new visit to its route.
    EXPECT_EQ(hub->totals(), (QStringList{"531", "5", "5"}));

    ASSERT_EQ(hub->lensCards().size(), 4);
    // Clicking the card, rather than pushing the path by hand, also covers the way from the card
    // to its route.
    QTest::mouseClick(hub->lensCards().at(0), Qt::LeftButton);
    app->settle();
    EXPECT_EQ(app->router->location(), QStringLiteral("/analytics/references"));
    AnalyticsFocusScreen *lens = shownAnalytics<AnalyticsFocusScreen>(*app);
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->title(), QStringLiteral("Reference Patterns"));
    EXPECT_EQ(lens->sections().size(), 2);

    // A change while the lens is open shows on the hub when it comes back.
    TestSupport::runTask(study.store.addReference(QStringLiteral("numbers_21_9"), QStringLiteral("isaiah_53_5"), ReferenceType::echo));
    QTest::mouseClick(lens->backButton(), Qt::LeftButton);
    app->settle();
    EXPECT_EQ(app->router->location(), QStringLiteral("/analytics"));
    // Comparing pointers shows that the back arrow uncovers the hub kept beneath the lens instead
    // of building another. The 6 below is therefore read from a screen that was hidden while the
    // store changed.
    EXPECT_EQ(shownAnalytics<AnalyticsScreen>(*app), hub);
    EXPECT_EQ(hub->totals(), (QStringList{"531", "6", "5"}));
}

TEST_F(AnalyticsScreensTest, LensCardsReachTheirLensesAndTheDesktopShellMarksDestinationThree)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    auto app = openShell(study, QSize(1400, 900));
    // The case of a path matters: /analytics/References with a capital R opens Topic Links,
    // whereas /analytics/references in lower case opens Reference Patterns, as the hub test shows.
    // The section counts guard the fixed indexes by which the grab tests pick their charts.
    const struct
    {
        const char *location;
        const char *title;
        int sections;
    } cases[] = {
        {"/analytics/network", "Topic Network", 1},
        {"/analytics/heatmap", "Heatmaps", 2},
        {"/analytics/topic-links", "Topic Links", 1},
        {"/analytics/References", "Topic Links", 1},
    };
    for (const auto &c : cases) {
        // The cases share the same assertions, so the trace adds the path to a failure message to
        // tell which one broke.
        SCOPED_TRACE(c.location);
        // Returning to the hub first means each lens is pushed from the same starting point and
        // not on top of the previous lens.
        app->router->go(QStringLiteral("/analytics"));
        app->router->push(QString::fromLatin1(c.location));
        app->settle();
        AnalyticsFocusScreen *lens = shownAnalytics<AnalyticsFocusScreen>(*app);
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(lens->sections().size(), c.sections);
        ASSERT_TRUE(app->shownScaffold());
        EXPECT_EQ(app->shownScaffold()->selectedIndex(), 3);
    }
}

TEST_F(AnalyticsScreensTest, GrabsTheHubAndTheReferenceLensWide)
{
    // The link goes in before the store is built from graph, so the hub and the lens have it from
    // their first frame.
    graph.references.append(AnalyticsGraph::link(QStringLiteral("romans_5_8"), QStringLiteral("isaiah_53_5"), ReferenceType::typology));
    AnalyticsGraph::AnalyticsStore study(graph);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("cathedral")}) {
        // The palette is applied before the shell is opened, so the widgets are created under it.
        // Each combination also gets its own shell, which keeps a chosen topic, an isolated series
        // or a scroll position from carrying over.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(1400, 900), QSize(420, 900)}) {
            auto app = openShell(study, size);
            // Two palettes at two widths give four suffixes, such as 420-cathedral, and twelve
            // grabs in all. With the width or the palette left out, later rounds would reuse
            // earlier names.
            const QString suffix = QStringLiteral("%1-%2").arg(size.width()).arg(palette);
            app->router->go(QStringLiteral("/analytics"));
            grabAnalytics(*app, QStringLiteral("analytics-hub-") + suffix);
            app->router->push(QStringLiteral("/analytics/references"));
            app->settle();
            AnalyticsFocusScreen *lens = shownAnalytics<AnalyticsFocusScreen>(*app);
            ASSERT_TRUE(lens);
            // The cast gives null if the sections ever change places, and the assertion then stops
            // the test before the radar is used.
            auto *radar = qobject_cast<ReferenceTypeRadar *>(lens->sections().at(1));
            ASSERT_TRUE(radar);
            radar->chooseTopic(QStringLiteral("love"));
            grabAnalytics(*app, QStringLiteral("analytics-lens-references-") + suffix);
            // The topic was chosen by its id, love, while isolation goes by the label of the
            // series, Love.
            radar->chart()->toggleIsolation(QStringLiteral("Love"));
            // The maximum is read after the previous grab has let the layout settle; read too
            // early, it could still describe a shorter page.
            lens->scrollArea()->verticalScrollBar()->setValue(lens->scrollArea()->verticalScrollBar()->maximum());
            grabAnalytics(*app, QStringLiteral("analytics-lens-references-isolated-") + suffix);
        }
    }
}

TEST_F(AnalyticsScreensTest, GrabsTheHeatmapsAndTopicLinksLensesWideAndNarrow)
{
    AnalyticsGraph::AnalyticsStore study(graph);
    for (const QSize size : {QSize(1400, 900), QSize(420, 900)}) {
        auto app = openShell(study, size);
        const QString suffix = QString::number(size.width());
        app->router->go(QStringLiteral("/analytics"));
        app->router->push(QStringLiteral("/analytics/heatmap"));
        app->settle();
        AnalyticsFocusScreen *lens = shownAnalytics<AnalyticsFocusScreen>(*app);
        ASSERT_TRUE(lens);
        ASSERT_EQ(lens->sections().size(), 2);
        auto *radar = qobject_cast<TopicTestamentRadar *>(lens->sections().at(0));
        auto *heatmap = qobject_cast<TopicHeatmap *>(lens->sections().at(1));
        ASSERT_TRUE(radar && heatmap);
        radar->chooseTopic(QStringLiteral("love"));
        app->settle();
        // The radar has a loading state, so the settle after chooseTopic has to come first;
        // checked at once, the figures might not be there yet.
        EXPECT_FALSE(radar->isLoading());
        EXPECT_EQ(heatmap->face(), TopicHeatmap::Face::chart);
        // The grid keeps its cells and scrolls sideways inside its card at any width.
        EXPECT_EQ(heatmap->grid()->width(), 5420);
        // The grid is 5420 wide at both sizes. In a 420 window less than a twelfth of it fits at
        // once, so the scroller has to hold it or the page would be forced wider than the window.
        EXPECT_LE(heatmap->scroller()->width(), size.width());
        grabAnalytics(*app, QStringLiteral("analytics-lens-heatmap-") + suffix);
        // Columns count from 0, so 39 is the fortieth. Stopping 150 pixels short of its left edge
        // leaves part of the column's surroundings in view, and the scroll bar holds the value
        // within its range.
        heatmap->scroller()->horizontalScrollBar()->setValue(int(HeatmapGrid::cellRect(0, 39).left()) - 150);
        lens->scrollArea()->verticalScrollBar()->setValue(lens->scrollArea()->verticalScrollBar()->maximum());
        grabAnalytics(*app, QStringLiteral("analytics-lens-heatmap-gospels-") + suffix);

        app->router->push(QStringLiteral("/analytics/topic-links"));
        app->settle();
        // lens still points at the heatmap screen, now covered by the new one. Both have the same
        // type, so it must be looked up again or the cast below would be tried on the wrong
        // sections.
        lens = shownAnalytics<AnalyticsFocusScreen>(*app);
        ASSERT_TRUE(lens);
        auto *links = qobject_cast<TopicReferenceHeatmap *>(lens->sections().at(0));
        ASSERT_TRUE(links);
        EXPECT_TRUE(links->emptyText().isEmpty());
        grabAnalytics(*app, QStringLiteral("analytics-lens-topic-links-") + suffix);
        // This cell has something to list: the graph's first link, from John 3:16 to Numbers 21:9,
        // is a typology and John 3:16 carries love.
        ASSERT_TRUE(links->openCellDetails(QStringLiteral("love"), ReferenceType::typology));
        app->settle();
        grabAnalytics(*app, QStringLiteral("analytics-lens-topic-links-sheet-") + suffix);
    }
}

TEST_F(AnalyticsScreensTest, GrabsTheNetworkSideBySideAndStacked)
{
    // Twelve passages of Romans 8 on four topics each, beside the John 3:16 graph.
    const QStringList cycle = {"love", "faith", "hope", "grace", "salvation", "prayer", "holy-spirit", "peace", "righteousness"};
    for (int verse = 1; verse <= 12; ++verse) {
        // Verses 1 to 12 of the loop become Romans 8:21 to 8:32.
        BiblePassage passage = AnalyticsGraph::kjvPassage(kjv, QStringLiteral("romans"), QStringLiteral("Romans"), 8, verse + 20);
        graph.passages.append(passage);
        QStringList ids;
        for (int k = 0; k < 4; ++k) {
            // Steps of two through nine names give four different ids for each passage: verse 1
            // takes indexes 1, 3, 5 and 7 (faith, grace, prayer, peace), while verse 5 wraps round
            // with 5, 7, 0 and 2 (prayer, peace, love, hope). Neighbouring passages thus overlap
            // in varying pairs, which gives the network its connections.
            ids << cycle.at((verse + k * 2) % cycle.size());
        }
        graph.passageTopics.insert(passage.id, ids);
    }
    AnalyticsGraph::AnalyticsStore study(graph);
    for (const QSize size : {QSize(1400, 900), QSize(420, 900)}) {
        auto app = openShell(study, size);
        const QString suffix = QString::number(size.width());
        app->router->go(QStringLiteral("/analytics"));
        app->router->push(QStringLiteral("/analytics/network"));
        app->settle();
        AnalyticsFocusScreen *lens = shownAnalytics<AnalyticsFocusScreen>(*app);
        ASSERT_TRUE(lens);
        auto *network = qobject_cast<TopicCircularNetwork *>(lens->sections().at(0));
        ASSERT_TRUE(network);
        // Only the 1400 window reaches 1180, so the wide round expects the parts next to each
        // other and the 420 round expects them stacked.
        EXPECT_EQ(network->sideBySide(), size.width() >= 1180);
        grabAnalytics(*app, QStringLiteral("analytics-network-") + suffix);
        network->toggleSelected(QStringLiteral("love"));
        network->toggleSelected(QStringLiteral("faith"));
        app->settle();
        // Only the start is compared, because the rest of the line is not part of what this test
        // fixes.
        EXPECT_TRUE(network->statusText().startsWith(QStringLiteral("2 topics selected • ")));
        grabAnalytics(*app, QStringLiteral("analytics-network-selected-") + suffix);
        // A second toggle takes each topic out of the selection again. The pins follow only
        // afterwards, so the pinned grab and its status text are not mixed with a selection.
        network->toggleSelected(QStringLiteral("love"));
        network->toggleSelected(QStringLiteral("faith"));
        for (const QString &id : {QStringLiteral("hope"), QStringLiteral("peace"), QStringLiteral("grace")}) {
            network->pinTopic(id);
        }
        app->settle();
        EXPECT_EQ(network->statusText(), QStringLiteral("Top 3 most connected topics"));
        grabAnalytics(*app, QStringLiteral("analytics-network-pinned-") + suffix);
    }
    // A store made without a graph shows how the lens looks with no data. It is declared before
    // app so that it outlives the shell, and grabAnalytics does the settling, so the route change
    // needs no settle of its own.
    AnalyticsGraph::AnalyticsStore empty;
    auto app = openShell(empty, QSize(1400, 900));
    app->router->go(QStringLiteral("/analytics"));
    app->router->push(QStringLiteral("/analytics/network"));
    grabAnalytics(*app, QStringLiteral("analytics-network-empty-1400"));
}

} // namespace
