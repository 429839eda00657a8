// A verse's artwork block: its motion, its cards and chip, and the viewer its pictures open.

#include "features/plates/presentation/widgets/inline_plate_block.h"

#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/plate_mark_glyph.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include "../../plates_fixture.h"
#include "test_support.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace TestSupport;

namespace {

// Decodes the fixture's JSON directly, with no installed pack and no loading. The tests below rely
// on the resulting order: 0 is "Let There Be Light", 1 "Light over the Waters", 2 "Adam in the
// Garden", 3 "The Creation".
QList<PlateEntry> inlinePlatesFixture()
{
    const QHash<QString, QList<PlateEntry>> chapters
        = PlateIndex::byChapter(decodePlateIndexRows(QString::fromUtf8(PlatesFixture::indexJson())));
    return chapters.value(PlateIndex::keyOf("genesis", 1));
}

// Forces animations on, whatever the machine's own setting, and clears that override afterwards so
// it does not leak into other tests. Time passes for a motion only when a test advances `ticker`.
class InlinePlateMotionTest : public ::testing::Test
{
protected:
    void SetUp() override { MotionPolicy::setAnimationsEnabled(true); }
    void TearDown() override { MotionPolicy::setAnimationsEnabled(std::nullopt); }

    ManualTickerProvider ticker;
};

} // namespace

// Unfolding takes the given 260 ms, folding three quarters of it: 260 * 0.75 = 195 ms. The two
// advances at the end, 190 and then 10 ms, stand on either side of that limit.
TEST_F(InlinePlateMotionTest, UnfoldsOnItsFirstFrameAndFoldsBackOverThreeQuartersOfTheTime)
{
    int closed = 0;
    InlinePlateMotion folded(ticker, 260ms, false);
    QObject::connect(&folded, &ReaderPlateMotion::closed, [&] { ++closed; });
    // Longer than a whole run, so a motion that wrongly started by itself would have moved or
    // reported by now.
    ticker.advance(300ms);
    EXPECT_EQ(folded.controller().value(), 0.0);
    EXPECT_EQ(closed, 0) << "created folded, it calls nothing";

    InlinePlateMotion motion(ticker, 260ms, true);
    QObject::connect(&motion, &ReaderPlateMotion::closed, [&] { ++closed; });
    ticker.advance(16ms);
    EXPECT_GT(motion.controller().value(), 0.0) << "unfolding from the first frame";
    // The spread begins at 0.06 rather than 0 and eases to 0.06 + 0.94 = 1.
    EXPECT_NEAR(motion.spread(), 0.06 + 0.94 * Curves::easeOutCubic().transform(motion.controller().value()), 1e-9);
    ticker.advance(100ms);
    EXPECT_GT(motion.size(), motion.controller().value()) << "the height rises ahead of time on its overshooting curve";
    // Together the advances make 316 ms, past the 260 ms end, so the resting values can be
    // compared exactly.
    ticker.advance(200ms);
    EXPECT_EQ(motion.controller().value(), 1.0);
    EXPECT_EQ(motion.fade(), 1.0);
    EXPECT_NEAR(motion.settle(), 0.0, 1e-9);

    motion.setExpanded(false);
    ticker.advance(190ms);
    EXPECT_EQ(closed, 0);
    ticker.advance(10ms);
    EXPECT_EQ(closed, 1) << "folded in 195 ms";
}

TEST_F(InlinePlateMotionTest, FoldingMidwayRunsBackWithTheBackwardCurvesAndReduceMotionIsImmediate)
{
    InlinePlateMotion motion(ticker, 260ms, true);
    ticker.advance(130ms);
    const double midway = motion.controller().value();
    // Nothing advances between this call and the next two checks: the controller's value is
    // unchanged, and only the direction has switched the curves.
    motion.setExpanded(false);
    EXPECT_NEAR(motion.size(), Curves::easeInCubic().transform(midway), 1e-9);
    // Folding back, the fade uses only the part of the run above 0.4. At a value of 0.5 the curve
    // would get (0.5 - 0.4) / 0.6, about 0.17; at 0.4 or less the block is already fully faded.
    EXPECT_EQ(motion.fade(), midway <= 0.4 ? 0.0 : Curves::easeIn().transform((midway - 0.4) / 0.6));
    ticker.advance(16ms);
    EXPECT_LT(motion.controller().value(), midway);

    // Switched off before `instant` is created, so it starts at its end value. Folding then jumps
    // to 0 and reports closed within the call, without a tick, which is why the signal is
    // connected first.
    MotionPolicy::setAnimationsEnabled(false);
    int closed = 0;
    InlinePlateMotion instant(ticker, 260ms, true);
    QObject::connect(&instant, &ReaderPlateMotion::closed, [&] { ++closed; });
    EXPECT_EQ(instant.controller().value(), 1.0);
    instant.setExpanded(false);
    EXPECT_EQ(instant.controller().value(), 0.0);
    EXPECT_EQ(closed, 1);
}

TEST(PlateMarkGlyphTest, TheBoxFollowsTheTextSizeWithinItsBounds)
{
    EXPECT_DOUBLE_EQ(PlateMarkGlyph::boxFor(10), 13.0);
    // 18.4 is 0.92 of 20. The same share of 10 would be 9.2 and of 30 would be 27.6, which is
    // where the bounds of 13 and 24 take over.
    EXPECT_DOUBLE_EQ(PlateMarkGlyph::boxFor(20), 18.4);
    EXPECT_DOUBLE_EQ(PlateMarkGlyph::boxFor(30), 24.0);
    EXPECT_EQ(PlateMarker::toolTipFor(false), "Show artwork for this passage");
    EXPECT_EQ(PlateMarker::toolTipFor(true), "Hide the artwork");

    // The marker is nothing until the index is loaded.
    PlateIndex unloaded(PlateIndex::Deps{});
    PlateMarker marker(unloaded, "genesis", 1, 3, 18.0, false, [] {});
    EXPECT_FALSE(marker.isShown());
    // Hidden alone is not enough here: the size hint must be empty as well, so that the marker
    // asks for no room in the line.
    EXPECT_EQ(marker.sizeHint(), QSize(0, 0));
}

TEST(PlateCardTest, ShowsOnlyTheLinesAPlateHasAndTheChipLeadsToItsPassage)
{
    const QList<PlateEntry> plates = inlinePlatesFixture();
    ASSERT_EQ(plates.size(), 4);
    // The title loses its padding from the JSON and is put in capitals, and the medium gets a
    // capital first letter. Artist and date share a line, as do medium and culture, and source and
    // licence.
    EXPECT_EQ(PlateCard(plates[0], QStringLiteral("And there was light.")).lines(),
        (QStringList{"LET THERE BE LIGHT", "And there was light.", "Rembrandt, c. 1650", "Oil on canvas · Dutch",
            "The Metropolitan Museum of Art · CC BY-SA 3.0"}));
    // The artist "Unknown" reads as "Unknown maker", the year given as the text "1700" adds no
    // date, and a missing licence reads as "Public domain".
    EXPECT_EQ(PlateCard(plates[3], std::nullopt).lines(),
        (QStringList{"THE CREATION", "Unknown maker", "Art Institute of Chicago · Public domain"}))
        << "no caption and no provenance: no such lines";

    // Only the start is compared, since the value after "flash=" is not fixed by this test.
    EXPECT_TRUE(PlatePassageChip::location(plates[0]).startsWith("/bible?book=genesis&chapter=1&verse=3&flash="));
    EXPECT_EQ(PlatePassageChip::location(plates[3]), "/bible?book=genesis&chapter=1&verse=1") << "a chapter opens verse 1 without a flash";

    StackRouter router(QStringLiteral("/bible"));
    QWidget host;
    // The chip is given just a widget, so it has to find the router through this mark on the host.
    markRouterRoot(&host, &router);
    PlatePassageChip::open(plates[3], &host);
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=1&verse=1");
}

TEST(InlinePlateBlockTest, LaysOutTheCardsAndTheButtonAndOpensTheViewerOnTheCardsPage)
{
    // The loader is shared by the whole process, so pictures or failures kept from an earlier test
    // would otherwise carry over.
    PictureLoader::instance().clear();
    const QList<PlateEntry> plates = inlinePlatesFixture().mid(0, 2);
    InlinePlateBlock block(plates, nullptr);
    const double width = 480;
    const QList<QRectF> cards = block.cardRects(width);
    ASSERT_EQ(cards.size(), 2);
    // The block is one column: kAbove, card, kCardGap, card, kButtonGap, button, kBelow. Each
    // check starts from the edge found before it, so a wrong gap shows up at its own step.
    // QRectF's bottom is top plus height, without the one pixel offset of QRect, so the sums need
    // no correction.
    EXPECT_EQ(cards[0].top(), InlinePlateBlock::kAbove);
    EXPECT_EQ(cards[1].top(), cards[0].bottom() + InlinePlateBlock::kCardGap);
    EXPECT_EQ(block.buttonRect(width).top(), cards[1].bottom() + InlinePlateBlock::kButtonGap);
    EXPECT_EQ(block.contentHeight(width), block.buttonRect(width).bottom() + InlinePlateBlock::kBelow);
    EXPECT_EQ(block.height(width), block.contentHeight(width)) << "without a motion it is unfolded";

    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(600, 500);
    navigator.show();
    auto *root = new PageRoute([](PageRoute &) { return new QWidget; });
    navigator.push(root);
    // These frames move only by hand; a second leaves ample time for the page to settle before its
    // view is used.
    frames.advance(1s);
    QWidget *context = root->view();
    EXPECT_FALSE(block.press(QPointF(width / 2, 2), width, context)) << "above the cards";
    // The offset works out to 20 below the card's top edge whatever its height. With a top of 10
    // and a height of 300 the centre is at 160, and 160 - (150 - 20) = 30.
    EXPECT_TRUE(block.press(cards[1].center() - QPointF(0, cards[1].height() / 2 - 20), width, context));
    frames.advance(1s);
    ASSERT_EQ(navigator.routes().size(), 2);
    auto *viewer = navigator.topRoute()->view()->findChild<PlateViewerSheet *>();
    // findChild looks at descendants only, so a sheet that is itself the route's view has to be
    // found by the cast.
    if (!viewer) {
        viewer = qobject_cast<PlateViewerSheet *>(navigator.topRoute()->view());
    }
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex(), 1) << "the second card opens the second page";
    EXPECT_EQ(viewer->title(), "2 plates");
}

TEST(PlateViewerTest, TitlesZoomAndTheCreditsLinks)
{
    PictureLoader::instance().clear();
    const QList<PlateEntry> plates = inlinePlatesFixture().mid(0, 3);
    EXPECT_EQ(PlateViewerSheet::titleFor(plates), "3 plates");
    // A single plate is titled with its reference, which has lost the padding it has in the JSON.
    EXPECT_EQ(PlateViewerSheet::titleFor(plates.mid(0, 1)), "Genesis 1:3");

    PlateViewerSheet viewer(plates, 1);
    viewer.resize(800, 600);
    viewer.show();
    EXPECT_EQ(viewer.currentIndex(), 1);
    EXPECT_EQ(viewer.title(), "3 plates");

    // "Adam in the Garden" has no image address: its thumbnail zooms up to 5 and no further.
    PlateZoomPicture *picture = viewer.picture(2);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->showsFullImage());
    // 1.5 to the fourth power is about 5.06, so the limit is met on the fourth step and the other
    // six must change nothing.
    for (int i = 0; i < 10; ++i) {
        picture->zoomBy(1.5, QPointF(100, 100));
    }
    EXPECT_DOUBLE_EQ(picture->scale(), PlateZoomPicture::kMaxScale);
    // 5 * 0.01 = 0.05 is raised to 1, and back at the fitted size the picture must be centred
    // again, whatever pan the zooming left.
    picture->zoomBy(0.01, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(picture->scale(), 1.0) << "never smaller than fitted";
    EXPECT_EQ(picture->pan(), QPointF(0, 0));

    QStringList opened;
    // Stands in for the system's link opening while in scope and records each address instead.
    // `opened` is declared before it because the callback holds a reference to the list.
    ScopedExternalLinkOpener opener({[](const QUrl &) { return true; },
        [&](const QUrl &url) {
            opened.append(url.toString());
            return true;
        }});
    // "Public domain": not underlined, no reaction.
    PlateViewerCredit *adam = viewer.credit(2);
    EXPECT_FALSE(adam->licenceLabel()->font().underline());
    // sendEvent delivers at once and does not take ownership, so one event on the stack can serve
    // both licence labels.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(adam->licenceLabel(), &release);
    // Its page address is a file: it keeps the button (the text is there) but opens nothing.
    ASSERT_NE(adam->sourceButton(), nullptr);
    adam->sourceButton()->click();
    // Lets queued work run first, so that a link opened a little later would still be caught by
    // the check for an empty list.
    pumpEvents();
    EXPECT_TRUE(opened.isEmpty());

    // "CC BY 4.0 International": underlined and opening its deed; no page, no button.
    PlateViewerCredit *light = viewer.credit(1);
    EXPECT_TRUE(light->licenceLabel()->font().underline());
    EXPECT_EQ(light->sourceButton(), nullptr);
    QCoreApplication::sendEvent(light->licenceLabel(), &release);
    pumpEvents();
    // Comparing the whole list also proves that the earlier clicks on the other plate added
    // nothing.
    EXPECT_EQ(opened, QStringList{"https://creativecommons.org/licenses/by/4.0/"});

    viewer.credit(0)->sourceButton()->click();
    pumpEvents();
    EXPECT_EQ(opened.last(), "https://example.org/met/101");
}
