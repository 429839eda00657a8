// The topic map's side panel: the hint without a selection, the footer's states, the
// chips in link order with their visited look and spotlight on hover, the grounded
// heading over the counts its keys show, and the summary's sections once it arrives; the
// generated Justification and a topic without detail; grabs while the
// summary loads, with it and without a selection in both palettes.

#include "features/topics/presentation/widgets/topics_map_panel.h"

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "topic_cloud_fixture.h"
#include "ui_test_support.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

// Drives TopicsMapPanel through its Inputs and reads back its texts, chips and buttons. The
// fixture holds the summary load open on a promise, so a test first sees the panel with the
// cloud's counts and, after release(), with the summary. The panel's callbacks only append to
// lists, so a tap never changes the selection and a test moves the panel on itself with setInputs.
// One cache serves all panels of a test, which makes the order of loading and releasing matter.
// The last test leaves the fixture aside and loads generated data through a default cache.
std::shared_ptr<const TopicCloud> panelCloud()
{
    return TopicCloudFixture::make({
        {"grace", {}, 40, 30, {{"faith", 10, 3}, {"missing", 5, 5}, {"mercy", 10, 2}}},
        {"faith", {}, 20, 20, {{"grace", 10, 3}}},
        {"mercy", {}, 0, 0},
    });
}

// The fields not set here keep their defaults. The fixture gives confessional verses a count above
// 0 and the suggested one 0.
TopicVerseRef panelVerse(const char *book, int chapter, int verse, int confessions)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.confessionCount = confessions;
    return ref;
}

class TopicsMapPanelTest : public ::testing::Test
{
protected:
    TopicsMapPanelTest()
        : cache([this] {
            TopicMapPanelDeps deps;
            // Whichever topic is asked for waits on the same gate, so a single release() answers
            // every load.
            deps.sources = [this](QString) -> Task<TopicScriptureSources> { co_return co_await gate.future(); };
            // Answers at once and with the same words for any verse, so the gate alone decides
            // when a summary is complete.
            deps.kjvVerse
                = [](QString, int, int) -> Task<QString> { co_return QStringLiteral("For by grace are ye saved through faith"); };
            return deps;
        })
    { }

    // Builds fresh inputs on each call, so a test can change its copy freely. The cache goes in by
    // pointer and the callbacks capture the fixture, so a panel must not outlive the test. Back,
    // Next, description and colour stay unset until a test fills them in.
    TopicsMapPanel::Inputs inputs(std::optional<QString> selected)
    {
        TopicsMapPanel::Inputs in;
        in.cloud = cloud;
        in.selectedId = std::move(selected);
        in.visited = {QStringLiteral("mercy")};
        in.summaries = &cache;
        in.focus = [this](const QString &id) { focused.append(id); };
        in.openTopic = [this](const QString &id) { opened.append(id); };
        // The end of a spotlight arrives as nullopt and is stored as "none", so that it shows up
        // in the recorded order too.
        in.spotlight = [this](const std::optional<QString> &id) { spotlights.append(id.value_or(QStringLiteral("none"))); };
        return in;
    }

    // Hands over two confessional verses and one suggested, 3 in all, then pumps a frame so that
    // the waiting load can finish and the panel can take the result in. The gate is set once per
    // test, which is why the grab test asks isSet() first.
    void release()
    {
        TopicScriptureSources sources;
        sources.confessional = {panelVerse("ephesians", 2, 8, 3), panelVerse("romans", 3, 24, 1)};
        sources.suggested = {panelVerse("romans", 6, 14, 0)};
        gate.setValue(sources);
        TestSupport::pumpFrame();
    }

    std::shared_ptr<const TopicCloud> cloud = panelCloud();
    // Declared before the cache, whose loaders use it: members are destroyed in reverse order, so
    // the gate is still there while the cache is torn down.
    Promise<TopicScriptureSources> gate;
    TopicMapPanelDataCache cache;
    QStringList focused;
    QStringList opened;
    QStringList spotlights;
};

} // namespace

TEST_F(TopicsMapPanelTest, WithoutASelectionOnlyTheHintShowsAndOpenTopicIsOff)
{
    TopicsMapPanel::Inputs in = inputs(std::nullopt);
    // Back follows canGoBack and needs no selection, so it stays enabled while the two buttons
    // that need a topic are off.
    in.canGoBack = true;
    TopicsMapPanel panel(in);
    EXPECT_EQ(panel.bodyTexts(), QStringList({kTopicsMapNoSelection}));
    const auto buttons = panel.footButtons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Back"));
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Next"));
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("Open topic"));
    EXPECT_FALSE(buttons[2]->isEnabled());
    // Without an id there is nothing to summarise, so building the panel must not start a load.
    EXPECT_EQ(cache.loadsStarted(), 0);
}

TEST_F(TopicsMapPanelTest, ShowsTheCloudsCountsUntilTheSummaryArrivesThenItsSections)
{
    TopicsMapPanel::Inputs in = inputs(QStringLiteral("grace"));
    in.nextId = QStringLiteral("faith");
    TopicsMapPanel panel(in);
    panel.resize(TopicsMapPanel::kWidth, 800);

    EXPECT_FALSE(panel.hasSummary());
    QStringList texts = panel.bodyTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Grace")));
    // 30 of 40 cited in the cloud.
    EXPECT_TRUE(texts.contains(QStringLiteral("HOW IT'S GROUNDED · 75% CITED BY THEOLOGIANS")));
    EXPECT_FALSE(texts.contains(QStringLiteral("KEY VERSES · KJV")));
    EXPECT_TRUE(texts.contains(kTopicsMapFinePrint));

    // Chips in the topic's link order, the one off the map left out.
    const auto chips = panel.chips();
    // Grace has three links, but "missing" has no node in the cloud, so two chips remain.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->name(), QStringLiteral("Faith"));
    EXPECT_FALSE(chips[0]->visited());
    EXPECT_EQ(chips[1]->name(), QStringLiteral("Mercy"));
    EXPECT_TRUE(chips[1]->visited());
    // Both links share 10 verses and differ in their last number: 3 reads as mostly cited and 2 as
    // mostly AI-tagged, so the wording changes between these two values.
    EXPECT_EQ(chips[0]->accessibleName(), QStringLiteral("Faith, 10 shared verses, mostly cited"));
    EXPECT_EQ(chips[1]->accessibleName(), QStringLiteral("Mercy, 10 shared verses, mostly AI-tagged"));

    // Sent directly to the chip, so the result does not hang on where the real pointer is.
    // Entering reports the chip's id and leaving reports nullopt.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(chips[0], &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chips[0], &leave);
    EXPECT_EQ(spotlights, QStringList({"faith", "none"}));
    TestSupport::tapCentre(chips[1]);
    EXPECT_EQ(focused, QStringList({"mercy"}));

    const auto buttons = panel.footButtons();
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Next: Faith"));
    EXPECT_TRUE(buttons[1]->isEnabled());
    // The tap on Mercy was only recorded and the panel still shows Grace, so that is the id Open
    // topic has to report.
    TestSupport::tapCentre(buttons[2]);
    EXPECT_EQ(opened, QStringList({"grace"}));

    release();
    EXPECT_TRUE(panel.hasSummary());
    texts = panel.bodyTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("KEY VERSES · KJV")));
    // The sources in release() fill neither letters nor hymns, and the line is shown with zeros
    // instead of being dropped.
    EXPECT_TRUE(texts.contains(QStringLiteral("Also tagged in 0 letters and 0 hymns.")));
    // The heading counts what the keys under it count: 0 of the 3 verses is cited.
    EXPECT_TRUE(texts.contains(QStringLiteral("HOW IT'S GROUNDED · 0% CITED BY THEOLOGIANS")));
    EXPECT_FALSE(texts.contains(QStringLiteral("HOW IT'S GROUNDED · 75% CITED BY THEOLOGIANS")));

    // A second visit answers at once from the cache.
    panel.setInputs(inputs(QStringLiteral("faith")));
    panel.setInputs(inputs(QStringLiteral("grace")));
    EXPECT_TRUE(panel.hasSummary());
    // Grace was the first load and Faith the second. Going back to Grace must not add a third.
    EXPECT_EQ(cache.loadsStarted(), 2);
}

TEST_F(TopicsMapPanelTest, ATopicWithoutVersesClaimsNoShare)
{
    // Mercy has 0 verses, so a share would be 0 of 0. The heading then stands without a
    // percentage, and joining all texts checks that no other line shows one either.
    TopicsMapPanel panel(inputs(QStringLiteral("mercy")));
    EXPECT_TRUE(panel.bodyTexts().contains(QStringLiteral("HOW IT'S GROUNDED")));
    EXPECT_FALSE(panel.bodyTexts().join(QLatin1Char('|')).contains(QLatin1Char('%')));
    EXPECT_TRUE(panel.chips().isEmpty());
    EXPECT_TRUE(panel.bodyTexts().contains(kTopicsMapFinePrint));
}

TEST_F(TopicsMapPanelTest, GrabsLoadingWithTheSummaryAndWithoutASelection)
{
    TestSupport::loadReadingFonts();
    // The summary stays in the cache once it came, so every palette is grabbed loading
    // before any with the summary.
    for (const QString &state : {QStringLiteral("none"), QStringLiteral("loading"), QStringLiteral("summary")}) {
        for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
            AppColors::applyPalette(BibleThemePalette::byId(palette));
            TestSupport::PalettePage page;
            page.resize(TopicsMapPanel::kWidth, 800);
            // Both "loading" and "summary" select Grace. They differ only in whether the gate has
            // been set by the time the frame is pumped.
            TopicsMapPanel::Inputs in
                = inputs(state == QLatin1String("none") ? std::nullopt : std::optional<QString>(QStringLiteral("grace")));
            in.description = QStringLiteral("The free and unmerited favour of God.");
            in.colour = QStringLiteral("#1E88E5");
            in.canGoBack = true;
            in.nextId = QStringLiteral("faith");
            auto *panel = new TopicsMapPanel(in, &page);
            panel->resize(page.size());
            page.show();
            // The light pass sets the gate and the dark pass finds it set already. Its new panel
            // gets the summary from the cache, and a second release() would set the same promise
            // twice.
            if (state == QLatin1String("summary") && !gate.isSet()) {
                release();
            }
            TestSupport::pumpFrame();
            TestSupport::grabBoth(&page, QStringLiteral("topics-map-panel-%1-%2").arg(state, palette));
            if (state == QLatin1String("loading")) {
                // Guards the order of the outer loop: if a summary state ran earlier, the cache
                // would answer at once and the "loading" grab would show the wrong picture.
                ASSERT_FALSE(panel->hasSummary());
            }
        }
    }
    AppColors::resetToInitial();
}

TEST(TopicsMapPanelGeneratedGrabs, JustificationOnTheGeneratedCloudDetailsAndKjv)
{
    REQUIRE_OPEN_DATA_ASSET("assets/topics/detail/justification.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The cloud and the KJV are generated data, so a checkout without them skips this test instead
    // of failing it.
    if (!assets.exists(kTopicCloudAsset) || !assets.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
        GTEST_SKIP() << "the topic cloud or the KJV was not generated";
    }
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
    }
    const auto cloud = TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
    // Falls back to the first node if the cloud does not hold this topic, which requires a cloud
    // with at least one node.
    const QString id = cloud->byId(QStringLiteral("justification")) ? QStringLiteral("justification") : cloud->nodes().front().id;
    // Built without the fixture's loaders, so this load is not held back by a gate and has to be
    // waited for.
    TopicMapPanelDataCache cache;
    const auto summary = cache.forTopic(id);
    // Waiting here means the panels below find the summary settled. The value may be read only
    // after both this and the error check have passed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return summary.isReady(); }));
    ASSERT_FALSE(summary.hasError());
    EXPECT_GT(settledValue(summary)->confessionalCount, 0);

    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        TestSupport::PalettePage page;
        page.resize(TopicsMapPanel::kWidth, 800);
        TopicsMapPanel::Inputs in;
        in.cloud = cloud;
        in.selectedId = id;
        in.summaries = &cache;
        auto *panel = new TopicsMapPanel(in, &page);
        panel->resize(page.size());
        page.show();
        TestSupport::pumpFrame();
        EXPECT_TRUE(panel->bodyTexts().contains(QStringLiteral("KEY VERSES · KJV")));
        // The built-in detail holds proof texts only: none of its verses is a theologian's.
        const TopicMapPanelData data = *settledValue(summary);
        // The expected heading is worked out from the summary's own three counts and upper-cased
        // as the panel shows it, so newly generated data with other numbers does not break the
        // test.
        EXPECT_TRUE(panel->bodyTexts().contains(
            topicsMapGroundedHeading(TopicsMapGroundedCounts{data.confessionalCount, data.citedCount, data.aiTaggedCount}).toUpper()));
        // A share of 100% would mean that confessional proof texts had been counted as cited by
        // theologians.
        EXPECT_FALSE(panel->bodyTexts().contains(QStringLiteral("HOW IT'S GROUNDED · 100% CITED BY THEOLOGIANS")));
        TestSupport::grabBoth(&page, QStringLiteral("topics-map-panel-generated-") + palette);
    }
    AppColors::resetToInitial();
}
