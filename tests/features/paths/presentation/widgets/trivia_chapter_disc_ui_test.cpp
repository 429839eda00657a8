// The coin-like chapter disc of the trivia maps: its look per state and tint, pressed and
// hovered, probed in the pixels it paints; its moves between looks, and at once while the
// desktop disables animations; and a harness of every kind of disc on the panels of three
// tints, saved as grabs (and as a screen grab when run on a display).

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "shared/platform/motion_policy.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The disc's centre column, top to bottom: the face's top edge and the rim's lower edge,
// the first and last rows painted opaque (the rim lies behind the face, below it).
struct DiscProbeColumn
{
    int firstOpaque = -1;
    int lastOpaque = -1;

    // What shows of the rim below a face `size` tall.
    int rimDepth(double size) const { return lastOpaque + 1 - (firstOpaque + int(size)); }
};

DiscProbeColumn probeDiscColumn(const QImage &image)
{
    DiscProbeColumn probe;
    const int x = image.width() / 2;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y).alpha() < 200) {
            continue;
        }
        if (probe.firstOpaque < 0) {
            probe.firstOpaque = y;
        }
        probe.lastOpaque = y;
    }
    return probe;
}

double discLuma(QColor colour)
{
    return 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
}

// The disc alone, without the window background a top-level widget is rendered on.
QImage renderDisc(TriviaChapterDisc &disc)
{
    disc.show();
    TestSupport::pumpFrame();
    QImage image(disc.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    disc.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool discHasColourNear(const QImage &image, QRectF box, Color target, int tolerance)
{
    const QColor want = toQColor(target);
    for (int y = int(box.top()); y < int(box.bottom()); ++y) {
        for (int x = int(box.left()); x < int(box.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

class TriviaChapterDiscTest : public ::testing::Test
{
protected:
    ScopedMotionPolicy still{false};
};

const char *discStateName(TriviaNodeState state)
{
    switch (state) {
    case TriviaNodeState::done:
        return "done";
    case TriviaNodeState::current:
        return "current";
    case TriviaNodeState::open:
        break;
    }
    return "open";
}

} // namespace

TEST_F(TriviaChapterDiscTest, LooksOfEveryStateForEveryTint)
{
    for (const Color tint : kPathPalette) {
        for (const TriviaNodeState state : {TriviaNodeState::done, TriviaNodeState::current, TriviaNodeState::open}) {
            const std::string where = std::string(discStateName(state)) + " " + tint.hex().toStdString();
            const bool current = state == TriviaNodeState::current;
            const TriviaDiscLook rest = TriviaDiscLook::of(state, tint, 44, false, false);
            const TriviaDiscLook hover = TriviaDiscLook::of(state, tint, 44, false, true);
            const TriviaDiscLook press = TriviaDiscLook::of(state, tint, 44, true, false);
            EXPECT_EQ(rest.fill, triviaNodeFill(state, tint)) << where;
            EXPECT_EQ(rest.ink, triviaNodeInk(state, tint)) << where;
            // The rim, the drop shadow, and only on the current disc the glow.
            ASSERT_EQ(rest.shadows.size(), current ? 3u : 2u) << where;
            EXPECT_EQ(rest.shadows[0], (BoxShadowSpec{lerpColor(rest.fill, Color::argb(0xFF000000), 0.42), QPointF(0, 4), 0, 0})) << where;
            EXPECT_EQ(rest.shadows[1], (BoxShadowSpec{Color::argb(0x4D000000), QPointF(0, 7), 10, 0})) << where;
            EXPECT_EQ(press.shadows[0].offset, QPointF(0, 1)) << where;
            EXPECT_EQ(press.shadows[1].offset, QPointF(0, 4)) << where;
            EXPECT_EQ(rest.offsetY, 0) << where;
            EXPECT_EQ(press.offsetY, 3) << where;
            if (current) {
                EXPECT_EQ(rest.shadows[2], (BoxShadowSpec{tint.withOpacity(0.55), QPointF(0, 0), 18, 1})) << where;
                EXPECT_EQ(rest.border, tint) << where;
                EXPECT_EQ(rest.borderWidth, 3) << where;
                EXPECT_EQ(hover.border, tint) << "hover leaves the current disc's border: " << where;
            } else {
                EXPECT_EQ(rest.border, Color::argb(0xFFFFFFFF).withOpacity(0.3)) << where;
                EXPECT_EQ(hover.border, Color::argb(0xFFFFFFFF).withOpacity(0.55)) << where;
                EXPECT_EQ(rest.borderWidth, 1.4) << where;
            }

            // The number is painted in the ink in the middle of the face.
            TriviaChapterDisc disc(7, state, tint, 50);
            const QImage image = renderDisc(disc);
            const QRectF face = disc.discRect();
            EXPECT_TRUE(discHasColourNear(image, face.adjusted(12, 12, -12, -12), rest.ink, 24)) << where;
        }
    }
}

TEST_F(TriviaChapterDiscTest, PressingSinksTheDiscAndFlattensItsRim)
{
    for (const double size : {44.0, 50.0}) {
        for (const TriviaNodeState state : {TriviaNodeState::done, TriviaNodeState::current, TriviaNodeState::open}) {
            const std::string where = std::string(discStateName(state)) + " " + std::to_string(int(size));
            const Color tint = kPathPalette[0];
            TriviaChapterDisc disc(12, state, tint, size);
            const int margin = TriviaChapterDisc::shadowMargin(state, size);
            EXPECT_EQ(disc.size(), QSize(int(size) + 2 * margin, int(size) + 2 * margin)) << where;
            EXPECT_EQ(disc.discRect(), QRectF(margin, margin, size, size)) << where;

            const DiscProbeColumn rest = probeDiscColumn(renderDisc(disc));
            disc.setPressed(true);
            const DiscProbeColumn pressed = probeDiscColumn(renderDisc(disc));
            EXPECT_EQ(rest.firstOpaque, margin) << where;
            EXPECT_EQ(rest.rimDepth(size), 4) << where;
            EXPECT_EQ(pressed.firstOpaque, margin + 3) << "3 px down: " << where;
            EXPECT_EQ(pressed.rimDepth(size), 1) << where;
            // Sinking by 3 onto a rim 3 shallower leaves the rim's lower edge in place.
            EXPECT_EQ(pressed.lastOpaque, rest.lastOpaque) << where;
            EXPECT_EQ(disc.size(), QSize(int(size) + 2 * margin, int(size) + 2 * margin)) << "pressing keeps the box: " << where;
        }
    }
}

TEST_F(TriviaChapterDiscTest, HoverBrightensTheBorderOfOpenAndDoneDiscs)
{
    for (const TriviaNodeState state : {TriviaNodeState::done, TriviaNodeState::open}) {
        TriviaChapterDisc disc(3, state, kPathPalette[1], 44);
        const int top = int(disc.discRect().top());
        const QColor rest = renderDisc(disc).pixelColor(disc.width() / 2, top);
        disc.setHovered(true);
        const QColor hovered = renderDisc(disc).pixelColor(disc.width() / 2, top);
        EXPECT_EQ(disc.lookNow().border.a, 140) << discStateName(state);
        EXPECT_GT(discLuma(hovered), discLuma(rest) + 0.03) << discStateName(state);
    }
}

TEST_F(TriviaChapterDiscTest, TheCurrentDiscHasATintedBorderAndGlow)
{
    const Color tint = kPathPalette[0];
    TriviaChapterDisc current(4, TriviaNodeState::current, tint, 50);
    TriviaChapterDisc open(4, TriviaNodeState::open, tint, 50);
    EXPECT_GT(current.width(), open.width()) << "room for the glow";
    const QImage currentImage = renderDisc(current);
    const QImage openImage = renderDisc(open);
    const QRectF disc = current.discRect();
    // The 3 px border over the white face, at its top.
    const QColor border = currentImage.pixelColor(int(disc.center().x()), int(disc.top()) + 1);
    EXPECT_LT(std::abs(border.red() - tint.r) + std::abs(border.green() - tint.g) + std::abs(border.blue() - tint.b), 40);
    // Beside the disc, where the drop shadow hardly reaches, the glow is the tint's.
    const QColor glow = currentImage.pixelColor(int(disc.left()) - 8, int(disc.center().y()));
    const QColor plain = openImage.pixelColor(int(open.discRect().left()) - 8, int(open.discRect().center().y()));
    EXPECT_GT(glow.alpha(), 25);
    EXPECT_GT(glow.alpha(), 3 * plain.alpha()) << "the drop shadow alone hardly reaches there";
    EXPECT_GT(glow.blue(), glow.red()) << "the blue tint's glow";
}

TEST_F(TriviaChapterDiscTest, ChangesMoveOver90MsOrAtOnceWithoutAnimations)
{
    const Color tint = kPathPalette[4];
    {
        const ScopedMotionPolicy moving(true);
        ManualTickerProvider frames;
        TriviaChapterDisc disc(1, TriviaNodeState::open, tint, 44, nullptr, &frames);
        disc.setPressed(true);
        EXPECT_EQ(disc.lookNow().offsetY, 0);
        frames.advance(45ms);
        const double halfway = disc.lookNow().offsetY;
        EXPECT_GT(halfway, 1.5) << "ease-out is past the middle at half time";
        EXPECT_LT(halfway, 3);
        frames.advanceInFrames(60ms);
        EXPECT_EQ(disc.lookNow(), TriviaDiscLook::of(TriviaNodeState::open, tint, 44, true, false));

        // Into the current state: the box grows at once for the glow, the colours move.
        disc.setState(TriviaNodeState::current);
        EXPECT_EQ(disc.width(), 44 + 2 * TriviaChapterDisc::shadowMargin(TriviaNodeState::current, 44));
        frames.advance(30ms);
        EXPECT_NE(disc.lookNow().fill, tint);
        EXPECT_NE(disc.lookNow().fill, Color::argb(0xFFFFFFFF));
        frames.advanceInFrames(90ms);
        EXPECT_EQ(disc.lookNow().fill, Color::argb(0xFFFFFFFF));

        // Out of it: the box keeps the glow's room until the glow has gone.
        disc.setState(TriviaNodeState::done);
        frames.advance(30ms);
        EXPECT_EQ(disc.width(), 44 + 2 * TriviaChapterDisc::shadowMargin(TriviaNodeState::current, 44));
        frames.advanceInFrames(90ms);
        EXPECT_EQ(disc.width(), 44 + 2 * TriviaChapterDisc::shadowMargin(TriviaNodeState::done, 44));
    }

    // With the desktop's animations off, a change is drawn as a disc made that way.
    ManualTickerProvider frames;
    TriviaChapterDisc changed(9, TriviaNodeState::open, tint, 44, nullptr, &frames);
    renderDisc(changed);
    changed.setState(TriviaNodeState::done);
    changed.setPressed(true);
    EXPECT_EQ(changed.lookNow(), TriviaDiscLook::of(TriviaNodeState::done, tint, 44, true, false));
    TriviaChapterDisc made(9, TriviaNodeState::done, tint, 44, nullptr, &frames);
    made.setPressed(true);
    EXPECT_EQ(renderDisc(changed), renderDisc(made));
}

TEST_F(TriviaChapterDiscTest, HarnessOfDiscsOnTheirPanels)
{
    // Three tints, each on its own panel: rows of 44 and 50, columns of the states at rest,
    // then pressed, then hovered.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Chapter discs"));
    auto *grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<Color> tints = {kPathPalette[0], kPathPalette[1], kPathPalette[3]};
    int row = 0;
    for (const Color tint : tints) {
        auto *panel = new QWidget(&window);
        panel->setAutoFillBackground(true);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, toQColor(pathPanel(tint)));
        panel->setPalette(colours);
        auto *cells = new QGridLayout(panel);
        cells->setContentsMargins(12, 8, 12, 8);
        cells->setSpacing(0);
        int line = 0;
        for (const double size : {44.0, 50.0}) {
            int column = 0;
            for (const int mode : {0, 1, 2}) {
                for (const TriviaNodeState state : {TriviaNodeState::done, TriviaNodeState::current, TriviaNodeState::open}) {
                    auto *disc = new TriviaChapterDisc(column + 1 + 9 * line, state, tint, size, panel);
                    disc->setPressed(mode == 1);
                    disc->setHovered(mode == 2);
                    cells->addWidget(disc, line, column, Qt::AlignCenter);
                    ++column;
                }
            }
            ++line;
        }
        grid->addWidget(panel, row++, 0);
    }
    window.show();
    TestSupport::pumpFrame();
    TestSupport::grabBoth(&window, QStringLiteral("trivia-chapter-discs"));
    TestSupport::saveScreenGrab(&window, QStringLiteral("trivia-chapter-discs"));
    for (TriviaChapterDisc *disc : window.findChildren<TriviaChapterDisc *>()) {
        EXPECT_EQ(disc->size(), disc->sizeHint());
    }
}
