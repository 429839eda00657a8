// The topics screen's "Topic Map": the heading and instructions, the spinner while the
// cloud loads, nothing after a failed first load, nothing below the instructions for a
// cloud without topics; the compact map's trail and card following taps; the desktop
// map's opening flight after its first frame (none once removed), Back along the
// history and the panel refreshed without the cloud view being made again; grabs of both
// on the generated cloud in the default and a dark palette.

#include "features/topics/presentation/widgets/topics_cloud_section.h"

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/application/topic_cloud_view_state.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/application/topics_cloud_section_state.h"
#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/presentation/widgets/topics_cloud_card.h"
#include "features/topics/presentation/widgets/topics_map_desktop.h"
#include "features/topics/presentation/widgets/topics_map_panel.h"
#include "features/topics/presentation/widgets/topics_map_stage.h"
#include "memory_study_repository.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/ticker.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Only the fields these tests rely on are set; the id has to match an id in the asset for the
// topic to appear in the cloud.
Topic sectionTopic(const QString &id, const QString &name)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#112233");
    return topic;
}

// Faith lists two topics, hope one and love none, which makes faith the most linked. Faith names
// hope first, so hope is its first chip, and their shared example "0:1:1" is Genesis 1:1.
const QByteArray kSectionAsset = R"({"topics": [
    {"id": "faith", "n": 10, "g": 10, "p": [0, 0, 60], "nb": [["hope", 4, 4, ["0:1:1"]], ["love", 3, 1, []]]},
    {"id": "hope", "n": 5, "g": 5, "p": [160, 20, 0], "nb": [["faith", 4, 4, ["0:1:1"]]]},
    {"id": "love", "n": 8, "g": 2, "p": [-160, -30, 0], "nb": []}],
  "books": [["genesis", "Genesis"]], "verses": 23})";

// Members are destroyed in reverse order, so the page and the section it owns go first, before the
// ticker, summaries, provider, store and assets that the section was given by address. New members
// that widgets point to belong above the page.
struct SectionHarness
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    FakeAssetSource assets;
    std::unique_ptr<TopicCloudProvider> provider;
    // The panel's loads finish with empty sources and empty verse text, so no test depends on real
    // Scripture data. The coroutines take their arguments by value and capture nothing, so nothing
    // they use can vanish while they wait.
    TopicMapPanelDataCache summaries{[] {
        TopicMapPanelDeps deps;
        deps.sources = [](QString) -> Task<TopicScriptureSources> { co_return TopicScriptureSources{}; };
        deps.kjvVerse = [](QString, int, int) -> Task<QString> { co_return QString(); };
        return deps;
    }};
    // Animation time moves only when a test advances this provider, which keeps the flights
    // independent of the real clock.
    ManualTickerProvider frames;
    QStringList locations;
    TestSupport::PalettePage page;
    TopicsCloudSection *section = nullptr;

    // Passing no asset leaves the fake source empty, which is how a test gets a failed first load.
    // The desktop flag is given apart from the window size, since the section does not work it out
    // here.
    SectionHarness(std::optional<QByteArray> asset, QList<Topic> topics, bool desktop, QSize window)
    {
        // The topics go into the repository before the store is initialized, and the provider is
        // made only after that, so it starts from a store that already knows them.
        repository.stored.topics = std::move(topics);
        store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
        runTask(store->initialize());
        if (asset) {
            assets.add(kTopicCloudAsset, *asset);
        }
        provider = std::make_unique<TopicCloudProvider>(TopicCloudProviderDeps{store.get(), &assets});
        TopicsCloudSection::Deps deps;
        deps.clouds = provider.get();
        deps.study = store.get();
        deps.summaries = &summaries;
        deps.navigate = [this](const QString &location) { locations.append(location); };
        deps.desktop = desktop;
        deps.ticker = &frames;
        page.resize(window);
        auto *column = new QVBoxLayout(&page);
        // Without margins the section gets the full window width, so the sizes the tests pass are
        // the widths it is laid out at.
        column->setContentsMargins(0, 0, 0, 0);
        section = new TopicsCloudSection(deps);
        column->addWidget(section);
        // The stretch takes the spare height, so the section is not pulled taller than it asks to
        // be.
        column->addStretch(1);
        page.show();
    }

    static QList<Topic> threeTopics()
    {
        return {sectionTopic(QStringLiteral("faith"), QStringLiteral("Faith")),
            sectionTopic(QStringLiteral("hope"), QStringLiteral("Hope")), sectionTopic(QStringLiteral("love"), QStringLiteral("Love"))};
    }

    // Pending events come first so that a finished load can build its widgets, then the manual
    // clock runs 2.5 s in frame steps, then a last frame brings the layout and painting up to
    // date. A flight that starts only in that last frame needs a second call.
    void settle()
    {
        TestSupport::pumpEvents();
        frames.advanceInFrames(2500ms);
        TestSupport::pumpFrame();
    }

    // The spheres move with every flight, so a point is good only until the next one: look it up
    // again after settle and just before each click.
    QPoint sphere(TopicCloudView *view, const QString &id)
    {
        for (const TopicCloudHit hit : view->state().hits()) {
            if (hit.node->id == id) {
                return hit.center.toPoint();
            }
        }
        // The function returns a value, so it cannot use a fatal assertion. It records the failure
        // and returns the point (0, 0), and the test carries on.
        ADD_FAILURE() << "no sphere " << id.toStdString();
        return {};
    }
};

TEST(TopicsCloudSectionTest, LoadingThenTheCompactMapWhoseTrailAndCardFollowTheTaps)
{
    SectionHarness h(kSectionAsset, SectionHarness::threeTopics(), false, {420, 1200});
    // The spinner shows exactly while the provider has neither a cloud nor an error.
    EXPECT_EQ(h.section->spinner() != nullptr, h.provider->value().isLoading());
    // The heading is there from the start, before it is known whether the load will succeed.
    EXPECT_EQ(h.section->heading()->text(), "Topic Map");
    h.settle();
    EXPECT_EQ(h.section->spinner(), nullptr);
    EXPECT_EQ(h.section->count()->text(), "3 topics");
    EXPECT_EQ(h.section->instructions()->text(), TopicsCloudSection::kNarrowInstructions);
    ASSERT_NE(h.section->compactBox(), nullptr);
    EXPECT_EQ(h.section->compactBox()->height(), 380);
    // The bar draws no steps until a topic has been chosen.
    EXPECT_TRUE(h.section->trailBar()->stepViews().isEmpty());

    TopicCloudView *view = h.section->compactView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, h.sphere(view, QStringLiteral("faith")));
    h.settle();
    // "*all" is the step for the whole cloud, and it stays at the front of the trail when topics
    // are added.
    EXPECT_EQ(h.section->state().trail.ids(), QStringList({"*all", "faith"}));
    // The step before faith is the whole cloud, not a topic, so there is no link to tell of.
    EXPECT_EQ(h.section->card()->relation(), nullptr);
    // A chip of the card flies to the linked topic; its card then tells how they link.
    QTest::mouseClick(h.section->card()->chips().value(0), Qt::LeftButton);
    h.settle();
    // Faith lists hope with 4 shared verses before love with 3, so the first chip leads to hope.
    EXPECT_EQ(h.section->state().trail.ids(), QStringList({"*all", "faith", "hope"}));
    ASSERT_NE(h.section->card()->relation(), nullptr);
    EXPECT_EQ(h.section->card()->relation()->summary(), "4 shared verses · 4 cited by theologians");
    // The whole cloud counts as a step too: "*all", faith and hope make three.
    EXPECT_EQ(h.section->trailBar()->stepViews().size(), 3);
    // The verse chip and Open topic go through the safe addresses.
    QTest::mouseClick(h.section->card()->relation()->chips().value(0), Qt::LeftButton);
    QTest::mouseClick(h.section->card()->openButton(), Qt::LeftButton);
    ASSERT_EQ(h.locations.size(), 2);
    // Only the start is compared, because what follows "flash=" is not fixed by the test. The book
    // id comes from index 0 of the asset's books.
    EXPECT_TRUE(h.locations[0].startsWith(QStringLiteral("/bible?book=genesis&chapter=1&verse=1&flash="))) << h.locations[0].toStdString();
    // Open topic leads to the current topic, hope, and not to faith, which it was reached from.
    EXPECT_EQ(h.locations[1], "/topics/hope");
}

TEST(TopicsCloudSectionTest, AFailedFirstLoadShowsNothingAndACloudWithoutTopicsNothingBelowTheWords)
{
    // The heading that stands during loading must go again when the load fails, and the section
    // must give up its height so that no gap is left on the screen.
    SectionHarness failed(std::nullopt, SectionHarness::threeTopics(), false, {420, 800});
    failed.settle();
    EXPECT_EQ(failed.section->heading(), nullptr);
    EXPECT_EQ(failed.section->sizeHint().height(), 0);

    // The asset loads well but none of its three ids is among the study topics, so the cloud ends
    // up with 0. That is not an error: the heading and count stay, and only the map is left out.
    SectionHarness empty(kSectionAsset, {sectionTopic(QStringLiteral("other"), QStringLiteral("Other"))}, false, {420, 800});
    empty.settle();
    ASSERT_NE(empty.section->heading(), nullptr);
    EXPECT_EQ(empty.section->count()->text(), "0 topics");
    EXPECT_EQ(empty.section->compactBox(), nullptr);
    EXPECT_EQ(empty.section->spinner(), nullptr);
}

TEST(TopicsCloudSectionTest, TheDesktopMapOpensAfterItsFirstFrameGoesBackAndKeepsItsCloudView)
{
    SectionHarness h(kSectionAsset, SectionHarness::threeTopics(), true, {1400, 900});
    // This first call loads the cloud and lets the map appear; the opening flight gets its time
    // from the second one below.
    h.settle();
    TopicsMapDesktop *map = h.section->desktopMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(h.section->instructions()->text(), TopicsCloudSection::kDesktopInstructions);
    EXPECT_EQ(map->height(), 680);
    EXPECT_EQ(map->panel()->width(), TopicsMapPanel::kWidth);
    // No "justification" here: the most linked topic opens, and the panel names it.
    h.settle();
    // Faith wins with two links against hope's one and love's none. The panel's inputs are checked
    // as well, since they are filled apart from the map's state.
    EXPECT_EQ(map->state().selectedId, std::optional<QString>(QStringLiteral("faith")));
    EXPECT_EQ(map->panel()->inputs().selectedId, std::optional<QString>(QStringLiteral("faith")));
    // The pointer is kept to be compared at the end, after a selection and a Back have both
    // refreshed the panel.
    TopicCloudView *view = map->stage()->cloudView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, h.sphere(view, QStringLiteral("hope")));
    h.settle();
    // The topic opened by the map itself counts as the first entry, so one tap is enough to make
    // Back available.
    EXPECT_EQ(map->state().history, QStringList({"faith", "hope"}));
    EXPECT_TRUE(map->panel()->inputs().canGoBack);
    // The callback that the panel was given is called directly, so this tests the way back and not
    // the button.
    map->panel()->inputs().back();
    h.settle();
    EXPECT_EQ(map->state().selectedId, std::optional<QString>(QStringLiteral("faith")));
    // Back removes hope from the end; it does not add faith a second time.
    EXPECT_EQ(map->state().history, QStringList{"faith"});
    EXPECT_EQ(map->stage()->cloudView(), view);

    // A map removed before its first frame asks for nothing.
    auto cloud = h.provider->value().cloud;
    TopicsMapDesktop::Deps deps;
    deps.study = h.store.get();
    deps.summaries = &h.summaries;
    // This map has no parent and is never shown, so the test owns it and deletes it by hand.
    auto *gone = new TopicsMapDesktop(cloud, deps);
    TopicCloudController *controller = &gone->state().controller();
    int focusRequests = 0;
    // Connected after the constructor has run, so only changes from here on are counted. The
    // counter lives outside the map and can still be read once the map is gone.
    QObject::connect(controller, &TopicCloudController::changed, [&] { ++focusRequests; });
    delete gone;
    // The frame comes after the delete to give an opening that was still waiting its chance to
    // run.
    TestSupport::pumpFrame();
    EXPECT_EQ(focusRequests, 0);
}

TEST(TopicsCloudSectionGrabs, DesktopMapAndCompactMapOnTheGeneratedCloud)
{
    QFile asset(TestSupport::generatedAssetRoot() + QLatin1Char('/') + kTopicCloudAsset);
    if (!asset.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the topic cloud was not generated";
    }
    // The file is read once and the same bytes serve all six harnesses, two palettes by three
    // sizes.
    const QByteArray bytes = asset.readAll();
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // The sizes cover the desktop map, the compact map at its taller height of 460 and the
        // compact map at 380.
        for (const QSize size : {QSize(1400, 900), QSize(900, 900), QSize(420, 1100)}) {
            const bool desktop = size.width() >= 1180;
            // Each picture gets its own harness, so no trail or history carries over from the one
            // before.
            SectionHarness h(bytes, defaultTopics(), desktop, size);
            h.settle();
            h.settle();
            if (desktop) {
                TopicsMapDesktop *map = h.section->desktopMap();
                ASSERT_NE(map, nullptr);
                ASSERT_TRUE(map->state().selectedId.has_value());
                // A second topic, so Back is offered.
                const TopicCloudNode *opened = map->state().selected();
                // Going through the controller avoids having to find a sphere on screen. The
                // opened topic must have at least one link, as the first is taken unchecked.
                map->state().controller().focus(opened->links.front().targetId);
                h.settle();
            } else {
                // Two steps: the opening topic's strongest link, from it.
                const auto cloud = h.provider->value().cloud;
                // The compact map chooses no topic by itself, so the test borrows the desktop's
                // rule and both pictures start from the same topic.
                const QString first = TopicsMapDesktopState::openingTopic(*cloud);
                h.section->state().controller().focus(first);
                h.settle();
                // The second step follows a link of the first, so the card in the picture has its
                // relation box.
                h.section->state().controller().focus(cloud->byId(first)->links.front().targetId);
                h.settle();
                EXPECT_EQ(h.section->state().trail.ids().size(), 3);
                // The height changes at a width of 760: 900 gives 460 and 420 gives 380.
                EXPECT_EQ(h.section->compactBox()->height(), size.width() >= 760 ? 460 : 380);
            }
            // The page grows with what it holds, as the screen's scroll view would let it.
            h.page.resize(size.width(), std::max(size.height(), h.page.layout()->totalHeightForWidth(size.width())));
            // The new page size needs a frame to reach the widgets before the picture is taken.
            TestSupport::pumpFrame();
            TestSupport::grabBoth(
                &h.page, QStringLiteral("topics-cloud-section-%1x%2-%3").arg(size.width()).arg(size.height()).arg(palette));
        }
    }
    // The palette outlives the harnesses, so it is put back for the tests that follow.
    AppColors::resetToInitial();
}

} // namespace
