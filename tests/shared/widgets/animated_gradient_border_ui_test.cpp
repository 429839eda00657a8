/*
 * Checks the gradient ring at three levels: the sweep and ring painter drawn straight into images,
 * the border widget that turns the ring around a child, and the drifting gradient with its
 * backdrop. Time comes from a hand-advanced ticker, so rotations and axes can be compared with
 * exact fractions. Pixel checks read chosen points or compare a rendered page with one composed by
 * hand. The later tests cover what a turn repaints, how the halo, a sibling of the border, follows
 * it, and how painters share shapes. Colours and kept shapes are shared state, so they are reset
 * between uses.
 */
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

class AnimatedGradientBorderTest : public ::testing::Test
{
protected:
    // The palette is shared by the whole process and one test replaces it. Resetting here also
    // works when an ASSERT leaves a test early.
    void TearDown() override { AppColors::resetToInitial(); }
};

QLabel *pill()
{
    auto *l = new QLabel(QStringLiteral("Analyze"));
    // A fixed size makes the border's layout predictable: with a ring 2 wide the child sits at (2,
    // 2) and keeps 300 by 60.
    l->setFixedSize(300, 60);
    return l;
}

// The colour of `image` at the clockwise screen angle `degrees` (0 = 3 o'clock) on a
// circle of `radius` about its centre.
QColor at(const QImage &image, double degrees, double radius)
{
    const double a = degrees * M_PI / 180.0;
    // Image rows grow downwards, so adding the sine makes angles run clockwise: 90 degrees lands
    // below the centre.
    return image.pixelColor(int(image.width() / 2 + radius * std::cos(a)), int(image.height() / 2 + radius * std::sin(a)));
}

} // namespace

TEST_F(AnimatedGradientBorderTest, SweepRunsClockwiseFromThreeOclockAndTurnsClockwise)
{
    // An odd side gives the image a middle pixel, 100, whose centre is the 100.5 used for the
    // gradient.
    QImage image(201, 201, QImage::Format_ARGB32);
    const std::vector<Color> colors = {Color::rgb(0xFF0000), Color::rgb(0x0000FF)};
    const auto paint = [&](double rotation) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.fillRect(image.rect(), sweepGradient(QPointF(100.5, 100.5), colors, rotation));
    };
    paint(0);
    // Just clockwise of 3 o'clock (below it on screen) is the first colour, just before a
    // full turn the last, half way the mix.
    EXPECT_GT(at(image, 10, 60).red(), 220);
    EXPECT_GT(at(image, 350, 60).blue(), 220);
    EXPECT_NEAR(at(image, 180, 60).red(), 128, 8);
    // A quarter turn moves the start to 6 o'clock.
    paint(0.25);
    // The start is now at 90 degrees, so 100 lies ten degrees past it and shows the first colour,
    // and 80 lies ten before it and shows the last.
    EXPECT_GT(at(image, 100, 60).red(), 220);
    EXPECT_GT(at(image, 80, 60).blue(), 220);

    // The ring painter turns its colours the same way.
    GradientRingPainter ring;
    // A radius of half the side turns the box into a circle. The ring is 6 wide and so covers
    // radii 94.5 to 100.5, which puts the samples at 97 inside it.
    GradientRingSpec spec{colors, 0.0, 100.5, 6, 0, std::nullopt};
    const auto paintRing = [&](double rotation) {
        image.fill(Qt::black);
        QPainter painter(&image);
        spec.rotation = rotation;
        ring.paint(painter, QSizeF(201, 201), spec);
    };
    paintRing(0);
    EXPECT_GT(at(image, 10, 97).red(), 200);
    EXPECT_GT(at(image, 350, 97).blue(), 200);
    paintRing(0.25);
    EXPECT_GT(at(image, 100, 97).red(), 200);
    EXPECT_GT(at(image, 80, 97).blue(), 200);
}

TEST_F(AnimatedGradientBorderTest, RingPainterKeepsNoPixelOfAnEarlierSize)
{
    // One painter over boxes that shrink and grow again: each frame shows only its own
    // ring and glow, with the middle and the far corners left clear.
    GradientRingPainter ring;
    const GradientRingSpec spec{rainbowRingColors(), 0.3, 17, 2, 4, AppColors::text().withOpacity(0.35)};
    // The small box after the large one would show leftovers of the larger ring, and the return to
    // the large size would show a shape still cut to the small one.
    for (const QSize box : {QSize(300, 180), QSize(120, 60), QSize(300, 180)}) {
        QImage image(340, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // The offset leaves 20 pixels around the largest box for the glow, which is painted
            // outside it. The sample points below add the same 20.
            painter.translate(20, 20);
            ring.paint(painter, QSizeF(box), spec);
        }
        const QPoint middle(20 + box.width() / 2, 20 + box.height() / 2);
        EXPECT_EQ(qAlpha(image.pixel(middle)), 0) << box.width();
        EXPECT_EQ(qAlpha(image.pixel(339, 219)), 0) << box.width();
        // The ring's own line, half way along its top edge.
        EXPECT_GT(qAlpha(image.pixel(middle.x(), 21)), 200) << box.width();
        // Where the larger box's edge was, the smaller one paints nothing.
        if (box.width() < 300) {
            // Row 199 is the last row of the 180 high box, 20 + 180 - 1, while the small box ends
            // at row 79.
            EXPECT_EQ(qAlpha(image.pixel(160, 199)), 0);
        }
    }
}

TEST_F(AnimatedGradientBorderTest, StillRingIsFlatPrimaryAndIgnoresItsColours)
{
    ManualTickerProvider frames;
    AnimatedGradientBorder::Options options;
    options.colors = rainbowRingColors();
    options.animate = false;
    options.width = 2;
    AnimatedGradientBorder border(pill(), options, nullptr, &frames);
    border.show();
    const Color flat = AppColors::primary().withOpacity(0.4);
    // The same colour at both ends makes the sweep flat, so the rainbow set in the options has no
    // effect while the ring does not animate.
    EXPECT_EQ(border.ringNow().colors, (std::vector<Color>{flat, flat}));
    EXPECT_FALSE(border.spinning());
    EXPECT_EQ(border.child()->geometry(), QRect(2, 2, 300, 60));

    // The ring's pixels are the flat primary over the page.
    QImage image(border.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // DrawChildren without DrawWindowBackground keeps the widget's own background off the image,
    // so the ring blends with the black fill and each channel comes out at 0.4 of the primary's.
    border.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor ring = image.pixelColor(border.width() / 2, 1);
    const QColor primary = toQColor(AppColors::primary());
    EXPECT_NEAR(ring.green(), primary.green() * 0.4, 6);
    EXPECT_NEAR(ring.red(), primary.red() * 0.4, 6);
}

TEST_F(AnimatedGradientBorderTest, SpinStopsWhereItIsWithAnimationsOffAndResumes)
{
    ManualTickerProvider frames;
    AnimatedGradientBorder::Options options;
    options.glow = 4;
    options.edgeColor = AppColors::text().withOpacity(0.35);
    AnimatedGradientBorder border(pill(), options, nullptr, &frames);
    EXPECT_FALSE(border.spinning()); // not shown yet
    border.show();
    EXPECT_TRUE(border.spinning());
    frames.advance(900ms);
    // 900 ms for a quarter turn means 3.6 s for a full one with the default options.
    EXPECT_NEAR(border.rotation(), 0.25, 1e-9);
    {
        ScopedMotionPolicy still(false);
        EXPECT_FALSE(border.spinning());
        frames.advance(2000ms);
        // The time spent still is not made up later: after the block the ring goes on from 0.25,
        // and 900 ms more bring it to 0.5.
        EXPECT_NEAR(border.rotation(), 0.25, 1e-9);
        EXPECT_NEAR(border.ringNow().rotation, 0.25, 1e-9);
    }
    EXPECT_TRUE(border.spinning());
    frames.advance(900ms);
    EXPECT_NEAR(border.rotation(), 0.5, 1e-9);

    border.setAnimate(false);
    EXPECT_FALSE(border.spinning());
    // Unlike the motion policy, which holds the ring at its angle, switching animation off on the
    // border gives a ring with no rotation.
    EXPECT_EQ(border.ringNow().rotation, 0.0);
    border.setAnimate(true);
    EXPECT_TRUE(border.spinning());
    border.hide();
    EXPECT_FALSE(border.spinning());
}

TEST_F(AnimatedGradientBorderTest, DriftingGradientSwingsAndHoldsTheDiagonalWhenStill)
{
    ManualTickerProvider frames;
    AnimatedGradient gradient({Color::rgb(0x321A5A), Color::rgb(0x8E2A86)}, nullptr, nullptr, &frames);
    gradient.resize(100, 100);
    gradient.show();
    EXPECT_TRUE(gradient.drifting());
    frames.advance(7000ms);
    const auto half = gradient.axisNow();
    // The first end's x runs from 0 to 1 in 14 s and back in the next 14, so 7 s is half way,
    // where both ends share x 0.5.
    EXPECT_NEAR(half.first.x(), 0.5, 1e-6);
    EXPECT_NEAR(half.second.x(), 0.5, 1e-6);
    frames.advance(7000ms);
    EXPECT_NEAR(gradient.axisNow().first.x(), 1.0, 1e-6);
    frames.advance(14000ms);
    EXPECT_NEAR(gradient.axisNow().first.x(), 0.0, 1e-6);

    // At 28 s the first end is back at x 0, just as in the still diagonal. Moving on by 5 s lets
    // the last check tell a held diagonal from one that was merely passing.
    frames.advance(5000ms);
    ScopedMotionPolicy still(false);
    EXPECT_FALSE(gradient.drifting());
    EXPECT_EQ(gradient.axisNow(), std::make_pair(QPointF(0, 0), QPointF(1, 1)));
}

TEST_F(AnimatedGradientBorderTest, BackdropNeedsAPageGradientOfTwoColours)
{
    BibleThemePalette palette = BibleThemePalette::byId(QStringLiteral("aurora"));
    ManualTickerProvider frames;
    AppColors::applyPalette(palette);
    AnimatedGradientBackdrop backdrop(nullptr, &frames);
    ASSERT_NE(backdrop.gradient(), nullptr);

    // One colour is no gradient: the backdrop drops the one it had, shrinks to nothing and hides.
    palette.gradient = {Color::rgb(0x321A5A)};
    AppColors::applyPalette(palette);
    backdrop.refresh();
    EXPECT_EQ(backdrop.gradient(), nullptr);
    EXPECT_EQ(backdrop.size(), QSize(0, 0));
    EXPECT_TRUE(backdrop.isHidden());

    // A backdrop built while such a palette is in force must start without a gradient, not only
    // lose it on a refresh.
    AnimatedGradientBackdrop fresh(nullptr, &frames);
    EXPECT_EQ(fresh.gradient(), nullptr);
}

namespace {

// A flat box that notes what each of its paints covered.
class RingContentSwatch : public QWidget
{
public:
    RingContentSwatch(QSize size, QColor color)
    {
        setFixedSize(size);
        // Qt fills the widget with the palette's Window colour before paintEvent runs, so the
        // override only has to take notes.
        setAutoFillBackground(true);
        QPalette shades = palette();
        shades.setColor(QPalette::Window, color);
        setPalette(shades);
    }
    QRegion lastPainted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Replaced on each paint, so it tells of the latest one only, in the swatch's own
        // coordinates.
        lastPainted = event->region();
        ++paints;
    }
};

AnimatedGradientBorder::Options glowingRing()
{
    AnimatedGradientBorder::Options options;
    options.radius = 17;
    options.width = 2;
    options.glow = 4;
    options.edgeColor = AppColors::text().withOpacity(0.35);
    options.colors = rainbowRingColors();
    return options;
}

// The largest difference of any channel of any pixel.
int ringLargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    // The loops follow the size of a, so both images must have the same size in pixels.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

TEST_F(AnimatedGradientBorderTest, TheRingIsPaintedOverTheContentAndItsGlowAroundTheBoxAsOneRing)
{
    ManualTickerProvider frames;
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QWidget page;
        page.resize(360, 240);
        page.setAutoFillBackground(true);
        QPalette black = page.palette();
        black.setColor(QPalette::Window, Qt::black);
        page.setPalette(black);
        auto *content = new RingContentSwatch(QSize(260, 140), QColor(30, 60, 90));
        auto *border = new AnimatedGradientBorder(content, glowingRing(), &page, &frames);
        border->move(40, 30);
        // No layout manages the page, so the border has to be given its size by hand.
        border->resize(border->sizeHint());
        page.show();
        frames.advance(700ms);
        const QImage shown = TestSupport::renderWidget(&page, ratio);

        // What one ring painted over the content paints: the page, the content, then the
        // ring's frame at the border's place.
        QImage expected(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter below works in page coordinates at either scale, though
        // at 2 the image has 720 by 480 pixels.
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::black);
        {
            QPainter painter(&expected);
            // The content's geometry is relative to the border, so the border's own position is
            // added to get its place on the page.
            painter.fillRect(QRect(border->geometry().topLeft() + content->geometry().topLeft(), content->size()), QColor(30, 60, 90));
            painter.translate(border->geometry().topLeft());
            GradientRingPainter ring;
            // The ticker has not moved since the page was rendered, so ringNow() still gives the
            // rotation that was shown.
            ring.paint(painter, QSizeF(border->size()), border->ringNow());
        }
        EXPECT_EQ(ringLargestDifference(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected), 0);
    }
}

TEST_F(AnimatedGradientBorderTest, ATurnRepaintsTheRingsBandAndNotTheContentUnderTheRest)
{
    ManualTickerProvider frames;
    QWidget page;
    page.resize(400, 300);
    auto *content = new RingContentSwatch(QSize(300, 200), QColor(30, 60, 90));
    auto *border = new AnimatedGradientBorder(content, glowingRing(), &page, &frames);
    border->move(40, 40);
    border->resize(border->sizeHint());
    page.show();
    // Lets the paints caused by showing the page finish, so that the count taken next is a
    // baseline for the turn alone.
    TestSupport::pumpFrame();
    const int before = content->paints;
    frames.advance(100ms);
    TestSupport::pumpFrame();
    ASSERT_GT(content->paints, before) << "the band over the content is painted again";
    // The middle of the 300 by 200 content must stay out of the repaint, while a point 2 pixels
    // from its left edge must be in it.
    EXPECT_FALSE(content->lastPainted.contains(QPoint(150, 100)));
    EXPECT_TRUE(content->lastPainted.contains(QPoint(2, 100)));
}

TEST_F(AnimatedGradientBorderTest, TheGlowAroundTheBoxFollowsTheBorderAmongItsSiblings)
{
    ManualTickerProvider frames;
    QWidget page;
    page.resize(400, 300);
    auto *border = new AnimatedGradientBorder(new RingContentSwatch(QSize(120, 60), Qt::darkGray), glowingRing(), &page, &frames);
    // Created after the border and so stacked above it, which lets the order checks tell whether
    // the halo slipped in between.
    auto *cover = new QWidget(&page);
    border->move(50, 40);
    border->resize(border->sizeHint());
    page.show();
    // Searched anew on each call and only among the page's direct children, because the halo goes
    // away from the page when the border changes parent.
    const auto halo = [&page]() { return page.findChild<QWidget *>(QStringLiteral("gradient-ring-halo"), Qt::FindDirectChildrenOnly); };
    ASSERT_NE(halo(), nullptr);
    // The reach is rounded up to whole pixels with one more to spare: 8.2 would give 10.
    const int reach = int(std::ceil(GradientRingPainter::glowReach(border->ringNow()))) + 1;
    EXPECT_EQ(halo()->geometry(), border->geometry().adjusted(-reach, -reach, reach, reach));
    // Just above the border, below what was stacked above it.
    const QObjectList &order = page.children();
    EXPECT_EQ(order.indexOf(halo()), order.indexOf(border) + 1);
    EXPECT_LT(order.indexOf(halo()), order.indexOf(cover));
    // The halo lies over the border, so it has to let mouse events through to it.
    EXPECT_TRUE(halo()->testAttribute(Qt::WA_TransparentForMouseEvents));

    border->move(80, 90);
    EXPECT_EQ(halo()->geometry(), border->geometry().adjusted(-reach, -reach, reach, reach));
    border->raise();
    EXPECT_EQ(page.children().indexOf(halo()), page.children().indexOf(border) + 1);
    border->hide();
    EXPECT_FALSE(halo()->isVisible());
    border->show();
    EXPECT_TRUE(halo()->isVisible());

    // Declared after the page, so it is destroyed first and takes itself out of the page's
    // children before the page deletes those.
    QWidget other(&page);
    other.resize(300, 200);
    other.show();
    border->setParent(&other);
    // setParent() hides a widget, so the border has to be shown again under its new parent.
    border->show();
    EXPECT_EQ(halo(), nullptr);
    ASSERT_NE(other.findChild<QWidget *>(QStringLiteral("gradient-ring-halo"), Qt::FindDirectChildrenOnly), nullptr);
    // The halo is a child of the parent widget, not of the border, so Qt's parent ownership would
    // not remove it along with the border.
    delete border;
    EXPECT_EQ(other.findChild<QWidget *>(QStringLiteral("gradient-ring-halo")), nullptr);
}

TEST_F(AnimatedGradientBorderTest, RingsOfOneLookShareTheirShapes)
{
    // The kept shapes outlive a painter and are shared by all of them, so the counts below hold
    // only from an empty store.
    GradientRingPainter::forgetKeptShapes();
    const GradientRingSpec spec{rainbowRingColors(), 0.3, 17, 2, 4, AppColors::text().withOpacity(0.35)};
    QImage image(340, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GradientRingPainter first;
    GradientRingPainter second;
    first.paint(painter, QSizeF(300, 180), spec);
    second.paint(painter, QSizeF(300, 180), spec);
    EXPECT_EQ(GradientRingPainter::keptShapeCount(), 1);
    // The look is the same but the box is narrower, so a second shape is kept.
    second.paint(painter, QSizeF(200, 180), spec);
    EXPECT_EQ(GradientRingPainter::keptShapeCount(), 2);
    GradientRingPainter::forgetKeptShapes();
}
