// The desktop map's stage: the hover card follows a real hover of the cloud through the
// notifier (stage coordinates, pointer events passing under it, the three lines), the
// info button's open state and both ways of closing the card, the search steering the
// controller and reopening after a pick; grabs on the generated cloud in both palettes.

#include "features/topics/presentation/widgets/topics_map_stage.h"

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/application/topic_cloud_view_state.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/domain/topics_map_texts.h"
#include "features/topics/presentation/widgets/topics_map_search.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "topic_cloud_fixture.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Runs TopicsMapStage with the state it works on and checks the hover card, the info card and the
// search by real mouse and key events. The harness plays the host: the stage reports a selection
// or an info toggle through callbacks, the harness writes it to the state and passes it back to
// the stage. Animations advance only by a manual ticker, so a test calls settle() after whatever
// moves the camera and then looks sphere positions up again. Hovering runs from the cloud view
// through the notifier in the state to the tooltip.
std::shared_ptr<const TopicCloud> stageCloud()
{
    return TopicCloudFixture::make({{"grace", {0, 0, 60}, 40, 30, {{"faith", 12, 3}}}, {"faith", {160, 20, 0}, 30, 30, {{"grace", 12, 3}}},
        {"hope", {-160, -30, 0}, 5, 1, {{"grace", 4, 1}}}});
}

// The member order matters: the page is declared last of the owning members and so destroyed
// first, taking the stage with it while the ticker, controller and hover notifier it points to
// still exist.
struct StageHarness
{
    ManualTickerProvider frames;
    TopicsMapDesktopState state;
    TestSupport::PalettePage page;
    TopicsMapStage *stage = nullptr;

    explicit StageHarness(std::shared_ptr<const TopicCloud> cloud, QSize size = {1000, 700})
        : state(cloud)
    {
        TopicsMapStage::Inputs in;
        // The state took its copy of the pointer in the initialiser list, so the parameter can be
        // moved from here.
        in.cloud = std::move(cloud);
        in.controller = &state.controller();
        in.hover = &state.hover();
        // The lambda reads the stage member when it is called, not now, so it may be set up before
        // the stage exists. It flips the state first and then shows the stage the result.
        in.toggleInfo = [this] {
            state.infoOpen = !state.infoOpen;
            stage->setInfoOpen(state.infoOpen);
        };
        in.onSelected = [this](const TopicCloudNode *node) {
            // A null node is ignored, so the harness keeps the last selection when the view
            // reports none.
            if (node) {
                state.selectedId = node->id;
                stage->setSelected(node->id);
            }
        };
        in.ticker = &frames;
        page.resize(size);
        stage = new TopicsMapStage(std::move(in), &page);
        stage->resize(size);
        page.show();
        TestSupport::pumpFrame();
        settle();
    }

    // Advances 2.5 seconds in frame-sized steps, enough for the flights these tests start, then
    // pumps a frame so that the view repaints and its hit list matches the final camera.
    void settle()
    {
        frames.advanceInFrames(2500ms);
        TestSupport::pumpFrame();
    }

    // Where the view drew the sphere, in the view's coordinates.
    QPoint sphere(const QString &id) const
    {
        // The hits belong to the last painted frame, so a point is good only until the camera
        // moves again. An unknown id records a failure and gives (0, 0), and the test goes on from
        // there.
        for (const TopicCloudHit &hit : stage->cloudView()->state().hits()) {
            if (hit.node->id == id) {
                return hit.center.toPoint();
            }
        }
        ADD_FAILURE() << "no sphere " << id.toStdString();
        return {};
    }
};

TEST(TopicsMapStageTest, HoveringASphereShowsTheCardBesideThePointerAndLeavingClearsIt)
{
    StageHarness h(stageCloud());
    TopicsMapTooltip *tooltip = h.stage->tooltip();
    EXPECT_TRUE(tooltip->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(tooltip->lines().isEmpty());

    // Nothing selected yet: any sphere reads "Click to select".
    const QPoint faith = h.sphere(QStringLiteral("faith"));
    QTest::mouseMove(h.stage->cloudView(), faith);
    ASSERT_TRUE(h.state.hover().value().has_value());
    EXPECT_EQ(h.state.hover().value()->node.id, "faith");
    // The point sent to the view comes back unchanged as the hover position, so view and stage
    // coordinates coincide.
    EXPECT_EQ(h.state.hover().value()->position, QPointF(faith));
    // Faith has 30 verses and all 30 are cited, which gives the 100%.
    EXPECT_EQ(tooltip->lines(), QStringList({"Faith", "30 verses · 100% cited by theologians", "Click to select"}));
    EXPECT_LE(tooltip->cardRect().width(), TopicsMapTooltip::kMaxWidth);
    EXPECT_TRUE(QRectF(h.stage->rect()).contains(tooltip->cardRect()));
    // The card never takes the pointer from the cloud.
    EXPECT_NE(h.stage->childAt(faith + QPoint(20, 20)), tooltip);

    // Selected, then hovering it and a linked sphere.
    QTest::mouseClick(h.stage->cloudView(), Qt::LeftButton, Qt::NoModifier, faith);
    // Selecting sets the camera moving. The old point may no longer lie on Faith afterwards, hence
    // the second lookup.
    h.settle();
    ASSERT_EQ(h.state.selectedId, std::optional<QString>(QStringLiteral("faith")));
    const QPoint faithNow = h.sphere(QStringLiteral("faith"));
    QTest::mouseMove(h.stage->cloudView(), faithNow);
    EXPECT_EQ(tooltip->lines().value(2), "Selected");
    QTest::mouseMove(h.stage->cloudView(), h.sphere(QStringLiteral("grace")));
    // The 12 and 3 come from the link between Faith and Grace, not from the verse counts of either
    // topic.
    EXPECT_EQ(tooltip->lines().value(2), "Shares 12 verses with Faith, 3 of them cited by theologians");

    // A move over the same sphere only moves the card.
    const QStringList lines = tooltip->lines();
    const QRectF before = tooltip->cardRect();
    // Set on the notifier directly with the same node, so just the position changes: the lines
    // must stay and the card must shift by exactly (5, 3).
    h.state.hover().set(TopicsMapHover{h.state.hover().value()->node, h.state.hover().value()->position + QPointF(5, 3)});
    EXPECT_EQ(tooltip->lines(), lines);
    EXPECT_EQ(tooltip->cardRect(), before.translated(5, 3));

    h.state.hover().set(std::nullopt);
    EXPECT_TRUE(tooltip->lines().isEmpty());
}

TEST(TopicsMapStageTest, TheInfoButtonOpensTheCardAndTheButtonOrTheCloseButtonClosesIt)
{
    StageHarness h(stageCloud());
    TopicsMapInfoButton *button = h.stage->infoButton();
    // Asks for the interface on each call, so the answer is the state at that moment and can be
    // compared before and after a click.
    const auto expanded = [button] { return QAccessible::queryAccessibleInterface(button)->state().expanded; };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "How the map is drawn");
    EXPECT_FALSE(expanded());
    EXPECT_EQ(h.stage->infoCard(), nullptr);
    const Color closed = button->ground();
    // A square of 38 set 12 in from the top and right edges: its left is 1000 - 12 - 38 = 950.
    EXPECT_EQ(button->geometry(), QRect(1000 - 12 - 38, 12, 38, 38));

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(h.stage->infoCard(), nullptr);
    EXPECT_TRUE(expanded());
    EXPECT_NE(button->ground(), closed);
    EXPECT_EQ(button->ground(), AppColors::surfaceLight().withOpacity(0.9));
    TopicsMapInfoCard *card = h.stage->infoCard();
    // The card's widget is larger than the card by the reach of its shadow on each side, so that
    // margin comes off before the visible box is measured.
    const QRect cardBox = card->geometry().adjusted(TopicsMapInfoCard::kShadowReach, TopicsMapInfoCard::kShadowReach,
        -TopicsMapInfoCard::kShadowReach, -TopicsMapInfoCard::kShadowReach);
    // The left edge is 1000 - 12 - 340 = 648, so the card ends at 988 like the button, and its top
    // at 60 lies 10 below the button's lower edge at 50.
    EXPECT_EQ(cardBox.topLeft(), QPoint(1000 - 12 - 340, 60));
    EXPECT_EQ(cardBox.width(), 340);
    const QStringList texts = card->texts();
    EXPECT_EQ(texts.value(0), "How the map is drawn");
    EXPECT_TRUE(texts.contains(topicsMapInfoParagraphs().back()));
    // Three topics and two drawn connections (grace–faith is listed by both sides).
    EXPECT_EQ(texts.mid(texts.indexOf("3"), 6),
        QStringList({"3", "topics with at least one connection", "2", "connections drawn", QString::number(h.state.cloud()->verses()),
            "verses in the topic backbone"}));
    EXPECT_EQ(card->closeButton()->toolTip(), "Close");

    QTest::mouseClick(card->closeButton(), Qt::LeftButton);
    // The card exists only while it is open, so the pointer taken above must not be used from here
    // on.
    EXPECT_EQ(h.stage->infoCard(), nullptr);
    EXPECT_FALSE(expanded());
    EXPECT_EQ(button->ground(), closed);

    // Opens the card again only if the close button also went through the toggle. Had infoOpen
    // stayed true, this click would have turned it to false and left no card.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(h.stage->infoCard(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(h.stage->infoCard(), nullptr);
    EXPECT_FALSE(h.state.infoOpen);
}

TEST(TopicsMapStageTest, TheSearchFocusesThroughTheControllerAndReopensOnTypingAfterAPick)
{
    StageHarness h(stageCloud());
    TopicsMapSearch *search = h.stage->search();
    // The search widget includes room for its shadow, so it starts that much further left to bring
    // the visible field to 12.
    EXPECT_EQ(search->pos(), QPoint(12 - TopicsMapSearch::kShadowReach, 12));
    QLineEdit *field = search->field();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("fa"));
    ASSERT_TRUE(search->resultsShown());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(search->isOpen());
    // The pick went to the controller, and the view flew there and selected it.
    h.settle();
    // The selection is not set by the search itself: it comes back through onSelected once the
    // view has answered the controller, hence the settle() before this check.
    EXPECT_EQ(h.state.selectedId, std::optional<QString>(QStringLiteral("faith")));

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("g"));
    EXPECT_TRUE(search->resultsShown());
    // Any other widget taking the focus closes the drop-down, and here it is the stage's own
    // button.
    h.stage->infoButton()->setFocus();
    TestSupport::pumpFrame();
    EXPECT_FALSE(search->isOpen());
}

TEST(TopicsMapStageGrabs, GeneratedCloudWithTheHoverCardOverALinkedSphereAndTheInfoCardOpen)
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(kTopicCloudAsset)) {
        GTEST_SKIP() << "the topic cloud was not generated";
    }
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
    }
    const auto cloud = TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
    // Worked out from the cloud, so the test is not tied to one topic and holds for newly
    // generated data.
    const QString opening = TopicsMapDesktopState::openingTopic(*cloud);
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // Built anew for each palette and after it was applied, so camera, selection and info card
        // start from the same state in both grabs.
        StageHarness h(cloud);
        h.state.focusOpeningTopic();
        h.settle();
        ASSERT_EQ(h.state.selectedId, std::optional<QString>(opening));
        QTest::mouseClick(h.stage->infoButton(), Qt::LeftButton);
        // The first linked topic left of the card whose sphere the pointer reaches (a
        // nearer one may cover another's centre).
        // A copy: the move repaints the view, which lays its hit list out anew.
        const std::vector<TopicCloudHit> hits = h.stage->cloudView()->state().hits();
        bool hovering = false;
        // The outer loop follows the topic's link order, so that order and not the drawing order
        // decides which sphere is tried first.
        for (const TopicCloudLink &link : cloud->byId(opening)->links) {
            for (const TopicCloudHit &hit : hits) {
                // Once a sphere was reached no further move is sent, so the pointer stays on it
                // for the grab. The limit of 560 keeps clear of the open info card, whose visible
                // box starts at 648.
                if (!hovering && hit.node->id == link.targetId && hit.center.x() < 560) {
                    QTest::mouseMove(h.stage->cloudView(), hit.center.toPoint());
                    // The move counts only if the notifier names the wanted topic. If a nearer
                    // sphere took the hover, the search goes on with the next link.
                    hovering = h.state.hover().value() && h.state.hover().value()->node.id == link.targetId;
                }
            }
        }
        ASSERT_TRUE(hovering);
        // The hovered sphere is linked to the selected topic, so the third line names the shared
        // verses instead of "Click to select".
        EXPECT_TRUE(h.stage->tooltip()->lines().value(2).startsWith(QStringLiteral("Shares ")));
        TestSupport::pumpFrame();
        TestSupport::grabBoth(&h.page, QStringLiteral("topics-map-stage-generated-") + palette);
    }
    // Puts the shared palette back, since the last pass left it on dark.
    AppColors::resetToInitial();
}

} // namespace
