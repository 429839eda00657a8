/*
 * Checks where the inspector frame places its child and how a bottom sheet moves to a new height.
 * The child has a fixed size hint and the frame is 400 by 800, so the expected rectangles can be
 * worked out by hand. For the movement, a manual ticker stands in for real frames and time passes
 * when the test advances it.
 */
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"

#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A child whose size hint is chosen by the test, so a sheet that hugs its body has a known size to
// follow.
class Body : public QWidget
{
public:
    explicit Body(QSize hint)
        : m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

QWidget *body(QSize hint)
{
    return new Body(hint);
}

} // namespace

TEST(InspectorSurfaceFrameTest, TheBodyFillsThePanelHugsItsSheetOrTakesItsShareOfTheHeight)
{
    using Mode = InspectorSurfaceMode;
    struct Case
    {
        const char *name;
        BibleInspectorSurfaceFrame::Options options;
        QRect expected;
    };
    // A 400 × 800 place for the frame; a device with a 34 px bottom inset where given.
    const Case cases[] = {
        {"panel", {Mode::desktopPanel, 0.62, -20, true, 34}, QRect(20, 20, 360, 760)},
        {"word study sheet hugging its body", {Mode::bottomSheet, 0.62, -20, true, 34}, QRect(20, 20, 360, 800 - 20 - 34)},
        {"sources sheet at 0.85", {Mode::bottomSheet, 0.85, -45, false, 0}, QRect(20, 800 - 680 + 20, 360, 680 - 20)},
        {"range sheet at 0.55", {Mode::bottomSheet, 0.55, -45, false, 0}, QRect(20, 800 - 440 + 20, 360, 440 - 20)},
    };
    // For the factor 0.85 the sheet is 680 high and starts at 120; the child begins 20 lower at
    // 140 and reaches down to 800. The factor 0.62 does not show in the panel or the hugging
    // sheet.
    for (const Case &c : cases) {
        BibleInspectorSurfaceFrame frame(c.options, body(QSize(100, 50)));
        frame.resize(400, 800);
        frame.show();
        EXPECT_EQ(frame.child()->geometry(), c.expected) << c.name;
    }

    // Hugging its body, the sheet is as high as the body and its insets.
    BibleInspectorSurfaceFrame hug({Mode::bottomSheet, 0.62, -20, true, 34}, body(QSize(100, 50)));
    EXPECT_EQ(hug.sizeHint(), QSize(100 + 40, 50 + 20 + 34));
}

TEST(InspectorSurfaceFrameTest, ANewFactorIsReachedOver280Milliseconds)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    BibleInspectorSurfaceFrame frame({InspectorSurfaceMode::bottomSheet, 0.85, -45, false, 0}, body(QSize(10, 10)), nullptr, &frames);
    frame.resize(400, 800);
    frame.show();
    frame.setHeightFactor(0.67);
    EXPECT_DOUBLE_EQ(frame.currentFactor(), 0.85);
    // Half of the 280 ms. The middle between the two factors is (0.85 + 0.67) / 2 = 0.76.
    frames.advanceInFrames(140ms);
    // Ease-out: past the middle at half the time.
    EXPECT_LT(frame.currentFactor(), 0.76);
    EXPECT_GT(frame.currentFactor(), 0.67);
    // QRect::bottom() is y + height - 1, so 799 means that the lower edge stays at 800 while the
    // top moves.
    EXPECT_EQ(frame.child()->geometry().bottom(), 799);
    frames.advanceInFrames(140ms);
    EXPECT_DOUBLE_EQ(frame.currentFactor(), 0.67);
    EXPECT_EQ(frame.child()->geometry().top(), 800 - 536 + 20);

    // Without animations the factor jumps.
    ScopedMotionPolicy still(false);
    frame.setHeightFactor(0.85);
    EXPECT_DOUBLE_EQ(frame.currentFactor(), 0.85);
}
