// A trivia chapter node with its halo, tap burst and "Play" bubble: what a tap does with
// animations on and off, the rectangle it hands on, where the press bounce scales from,
// what a screen reader hears in each state and language, when the trail painters repaint,
// and a level's trail of four nodes over a book's panel saved as grabs over the halo's and
// the bubble's beat and during a tap burst.

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_trail_painters.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <optional>

using namespace std::chrono_literals;

namespace {

// Drives trivia chapter nodes by hand-advanced tickers and synthetic mouse events, and checks what
// they report, animate and announce. Most tests build a node from levelSpec, optionally with a
// TapLog that records its taps, then show it and step the ticker to a chosen moment. A scoped
// motion policy is set before the node is built wherever the result depends on animations. The
// ticker and the log are declared ahead of the nodes, which keep using them. The harness lays four
// such nodes over a trail for the saved grabs.
constexpr Color kBookTint = Color::argb(0xFF5B8DEF);

// Records what onTap was given. The origin is optional because a node that isn't laid out yet
// reports a tap without a rectangle.
struct TapLog
{
    int taps = 0;
    std::optional<QRectF> origin;
};

// The spec of a node on a level's trail, with headroom for the bubble. The log is captured as a
// plain pointer and must outlive the node; without one, onTap stays unset.
TriviaChapterNode::Spec levelSpec(int chapter, TriviaNodeState state, TapLog *log = nullptr)
{
    TriviaChapterNode::Spec spec;
    spec.chapter = chapter;
    spec.state = state;
    spec.tint = kBookTint;
    spec.size = kTriviaLevelNodeSize;
    spec.headroom = kTriviaPlayBubbleInset;
    // Only a finished chapter has a result here: best 4 of 5, which the screen reader test expects
    // to hear.
    if (state == TriviaNodeState::done) {
        spec.result.best = 4;
        spec.result.total = 5;
        spec.result.runs = 1;
    }
    if (log) {
        spec.onTap = [log](std::optional<QRectF> origin) {
            ++log->taps;
            log->origin = origin;
        };
    }
    return spec;
}

// A level band's four nodes (done, done, current, open) on their curved trail, over the
// panel shade of a book's accent.
class LevelTrailHarness : public QWidget
{
public:
    explicit LevelTrailHarness(TickerProvider *ticker)
    {
        // The size is fixed first because the centres are worked out from width() and height().
        setFixedSize(360, 460);
        const QList<QPointF> centres = triviaLevelPathCenters(4, QSizeF(width(), height()), false, kTriviaPlayBubbleInset);
        const QList<TriviaNodeState> states{TriviaNodeState::done, TriviaNodeState::done, TriviaNodeState::current, TriviaNodeState::open};
        // Created before the nodes, since later siblings are stacked on top and the discs have to
        // cover the trail.
        trail = new TriviaLevelTrailView(this);
        trail->setGeometry(rect());
        QList<TriviaTrailPoint> points;
        QList<bool> done;
        for (qsizetype i = 0; i < centres.size(); ++i) {
            points.push_back(TriviaTrailPoint{centres.at(i).x(), centres.at(i).y()});
            done.push_back(states.at(i) == TriviaNodeState::done);
            auto *node = new TriviaChapterNode(levelSpec(int(i) + 5, states.at(i)), this, ticker);
            // discCentre is measured inside the node, so subtracting it puts the disc, not the
            // node's larger box, on the trail point. The chapters run from 5 to 8.
            node->move((centres.at(i) - node->discCentre()).toPoint());
            nodes.push_back(node);
        }
        trail->setPainter(TriviaLevelTrailPainter(points, done, kTriviaLevelNodeSize / 2, 40, 40));
    }

    // The trail and the nodes are children of this widget, which deletes them; these pointers are
    // only for the tests to reach them.
    TriviaLevelTrailView *trail = nullptr;
    QList<TriviaChapterNode *> nodes;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A parent paints before its children, so this shade lies beneath the trail and the nodes.
        painter.fillRect(rect(), toQColor(pathPanel(kBookTint)));
    }
};

} // namespace

TEST(TriviaChapterNodeUi, WithAnimationsOffATapStillRunsButNothingMoves)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider ticker;
    TapLog log;
    TriviaChapterNode node(levelSpec(4, TriviaNodeState::current, &log), nullptr, &ticker);
    node.show();
    TestSupport::pumpFrame();

    // With animations off the current node has no halo at all, while its bubble is still there but
    // stays at offset 0.
    EXPECT_EQ(node.halo(), nullptr);
    ASSERT_NE(node.bubble(), nullptr);
    ticker.advanceInFrames(450ms);
    EXPECT_DOUBLE_EQ(node.bubble()->offset(), 0.0);
    EXPECT_FALSE(node.bubble()->bob().isAnimating());

    // The tap callback must not depend on the burst, which doesn't start here.
    node.tap();
    EXPECT_EQ(log.taps, 1);
    EXPECT_FALSE(node.burst().isAnimating());
    EXPECT_DOUBLE_EQ(node.burst().value(), 0.0);
}

TEST(TriviaChapterNodeUi, WithAnimationsOnTheCurrentNodeBeatsBobsAndBursts)
{
    ScopedMotionPolicy moving(true);
    ManualTickerProvider ticker;
    TapLog log;
    TriviaChapterNode node(levelSpec(4, TriviaNodeState::current, &log), nullptr, &ticker);
    node.show();
    TestSupport::pumpFrame();

    ASSERT_NE(node.halo(), nullptr);
    // The halo and the burst overlap the disc, so they must let mouse events through or they would
    // swallow its taps.
    EXPECT_TRUE(node.halo()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(node.tapBurst()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(node.halo()->beat().isRepeating());
    ASSERT_NE(node.bubble(), nullptr);
    EXPECT_TRUE(node.bubble()->bob().isRepeating());
    const double before = node.bubble()->offset();
    ticker.advanceInFrames(300ms);
    EXPECT_NE(node.bubble()->offset(), before);

    node.tap();
    EXPECT_EQ(log.taps, 1);
    // 130 ms falls within the burst; after another 500 ms, 630 in all, it has to be over.
    ticker.advanceInFrames(130ms);
    EXPECT_TRUE(node.burst().isAnimating());
    ticker.advanceInFrames(500ms);
    EXPECT_FALSE(node.burst().isAnimating());

    // Hidden, the endless motions stop; the book map's nodes have no bubble.
    node.hide();
    EXPECT_FALSE(node.halo()->beat().isAnimating());
    TriviaChapterNode::Spec map = levelSpec(4, TriviaNodeState::current);
    // A node of the preview size with no headroom keeps its halo but has nowhere to put a bubble.
    map.size = kTriviaPreviewNodeSize;
    map.headroom = 0;
    TriviaChapterNode flat(map, nullptr, &ticker);
    EXPECT_EQ(flat.bubble(), nullptr);
    EXPECT_NE(flat.halo(), nullptr);
    // Open and done nodes have neither; a done node bursts green.
    TriviaChapterNode done(levelSpec(2, TriviaNodeState::done), nullptr, &ticker);
    EXPECT_EQ(done.halo(), nullptr);
    EXPECT_EQ(done.bubble(), nullptr);
    EXPECT_EQ(done.tapBurst()->colour(), kTriviaDoneGreen);
    EXPECT_EQ(node.tapBurst()->colour(), kBookTint);
}

TEST(TriviaChapterNodeUi, TapHandsOnTheDiscRectangleOnlyOnceLaidOut)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider ticker;
    TapLog log;
    QWidget window;
    window.setFixedSize(300, 300);
    auto *node = new TriviaChapterNode(levelSpec(6, TriviaNodeState::open, &log), &window, &ticker);

    // Never shown: the tap runs without a rectangle.
    node->tap();
    EXPECT_EQ(log.taps, 1);
    EXPECT_FALSE(log.origin);

    // Moved before the window is shown, so the offset is part of the rectangle expected below.
    node->move(40, 60);
    window.show();
    TestSupport::pumpFrame();
    // A press beside the disc, inside the burst's square, is not a tap.
    TestSupport::tapAt(node->bounce(), QPointF(node->boxMargin() / 2.0, node->discCentre().y()));
    EXPECT_EQ(log.taps, 1);
    TestSupport::tapAt(node->bounce(), node->discCentre());
    EXPECT_EQ(log.taps, 2);
    ASSERT_TRUE(log.origin);
    // The node is a direct child of the window, so its position plus the disc's centre gives the
    // centre in window coordinates.
    const QPointF centre = node->discCentre() + QPointF(40, 60);
    // Half a pixel of tolerance allows for rounding to whole pixels; the size must match exactly.
    EXPECT_NEAR(log.origin->center().x(), centre.x(), 0.5);
    EXPECT_NEAR(log.origin->center().y(), centre.y(), 0.5);
    EXPECT_EQ(log.origin->size(), QSizeF(kTriviaLevelNodeSize, kTriviaLevelNodeSize));
}

TEST(TriviaChapterNodeUi, PressBounceScalesAboutTheDiscCentre)
{
    ManualTickerProvider ticker;
    // Without headroom the disc fills the box and the two centres coincide; with 30 the disc lies
    // below the box's centre.
    for (const double headroom : {0.0, 30.0}) {
        SCOPED_TRACE(headroom);
        TriviaChapterNode::Spec spec = levelSpec(3, TriviaNodeState::current);
        spec.headroom = headroom;
        TriviaChapterNode node(spec, nullptr, &ticker);
        // The anchor is a fraction of the whole widget, margins included, so it is multiplied by
        // the width and height to get pixels.
        const QPointF anchor = node.scaleAnchor();
        EXPECT_NEAR(anchor.x() * node.width(), node.discCentre().x(), 1e-9);
        EXPECT_NEAR(anchor.y() * node.height(), node.discCentre().y(), 1e-9);
        // On the box's own -1..1 scale that is headroom / (size + headroom).
        const QRectF box = node.boxRect();
        // With headroom 30 the box is 80 tall and the disc's centre is 55 down, 15 below the
        // middle; 15 / 40 equals 30 / 80, or 0.375.
        EXPECT_NEAR((node.discCentre().y() - box.center().y()) / (box.height() / 2), headroom / (50 + headroom), 1e-9);
        EXPECT_EQ(box.size(), QSizeF(50, 50 + headroom));
        // The disc stands at the bottom of the box.
        const QRectF disc = node.disc()->geometry();
        EXPECT_NEAR(QRectF(disc).center().y(), box.bottom() - 25, 0.5);
    }
}

TEST(TriviaChapterNodeUi, PressAndHoverReachTheDisc)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider ticker;
    TapLog log;
    TriviaChapterNode node(levelSpec(6, TriviaNodeState::open, &log), nullptr, &ticker);
    node.show();
    TestSupport::pumpFrame();
    // A move with no button held is a hover. With animations off the scale takes its new value at
    // once, so it can be compared exactly.
    TestSupport::sendMouse(node.bounce(), QEvent::MouseMove, node.discCentre(), Qt::NoButton);
    EXPECT_TRUE(node.disc()->hovered());
    EXPECT_DOUBLE_EQ(node.bounce()->scale(), 1.06);
    TestSupport::sendMouse(node.bounce(), QEvent::MouseButtonPress, node.discCentre());
    EXPECT_TRUE(node.disc()->pressed());
    // The pointer is still over the disc, so the pressed scale takes precedence over the hovered
    // one.
    EXPECT_DOUBLE_EQ(node.bounce()->scale(), 0.9);
    TestSupport::sendMouse(node.bounce(), QEvent::MouseButtonRelease, node.discCentre());
    EXPECT_FALSE(node.disc()->pressed());
    // The press and release together count as one tap.
    EXPECT_EQ(log.taps, 1);
    // Off the disc it is no longer hovered.
    TestSupport::sendMouse(node.bounce(), QEvent::MouseMove, QPointF(2, 2), Qt::NoButton);
    EXPECT_FALSE(node.disc()->hovered());
}

TEST(TriviaChapterNodeUi, ScreenReadersHearTheChapterAndItsStanding)
{
    ManualTickerProvider ticker;
    struct Case
    {
        TriviaNodeState state;
        StudyLanguage language;
        // Holds UTF-8 because of the accented Spanish words, hence fromUtf8 in the comparison.
        const char *label;
    };
    const Case cases[] = {
        {TriviaNodeState::done, StudyLanguage::en, "Chapter 3, finished, best 4 of 5"},
        {TriviaNodeState::current, StudyLanguage::en, "Chapter 3, next"},
        {TriviaNodeState::open, StudyLanguage::en, "Chapter 3"},
        {TriviaNodeState::done, StudyLanguage::es, "Capítulo 3, terminado, mejor 4 de 5"},
        {TriviaNodeState::current, StudyLanguage::es, "Capítulo 3, siguiente"},
        {TriviaNodeState::open, StudyLanguage::es, "Capítulo 3"},
    };
    for (const Case &c : cases) {
        QWidget screen;
        // The language is set on the parent before the node is built, and the name is read without
        // ever showing the node.
        StudyLanguageScope::set(&screen, c.language);
        auto *node = new TriviaChapterNode(levelSpec(3, c.state), &screen, &ticker);
        EXPECT_EQ(node->bounce()->accessibleName(), QString::fromUtf8(c.label));
    }
    // A node that becomes done says so.
    TriviaChapterNode node(levelSpec(3, TriviaNodeState::current), nullptr, &ticker);
    TriviaChapterResult result;
    result.best = 5;
    result.total = 5;
    result.runs = 1;
    // The new state and its result go in together, so the name can give the score at once.
    node.setState(TriviaNodeState::done, result);
    EXPECT_EQ(node.bounce()->accessibleName(), QStringLiteral("Chapter 3, finished, best 5 of 5"));
    EXPECT_EQ(node.halo(), nullptr);
    EXPECT_EQ(node.bubble(), nullptr);
}

TEST(TriviaChapterNodeUi, PaintersRepaintOnlyWhenWhatTheyDrawChanges)
{
    const QList<TriviaTrailPoint> centres{{60, 60}, {200, 160}, {60, 260}, {200, 360}};
    const QList<bool> done{true, true, false, false};
    TriviaLevelTrailView level;
    level.setPainter(TriviaLevelTrailPainter(centres, done, 25, 40, 40));
    level.setPainter(TriviaLevelTrailPainter(centres, done, 25, 40, 40));
    // The first painter asks for one repaint; the second, equal to it, must not add another.
    EXPECT_EQ(level.repaintsAsked(), 1);
    struct Change
    {
        const char *what;
        TriviaLevelTrailPainter painter;
    };
    // A shift of a single pixel in one centre is enough to need a repaint.
    QList<TriviaTrailPoint> moved = centres;
    moved[2].x += 1;
    // Each entry differs from the base painter in one argument, so a failure names the argument
    // that shouldRepaint overlooked.
    const Change changes[] = {
        {"radius", TriviaLevelTrailPainter(centres, done, 22, 40, 40)},
        {"lead-in", TriviaLevelTrailPainter(centres, done, 25, 0, 40)},
        {"lead-out", TriviaLevelTrailPainter(centres, done, 25, 40, 10)},
        {"centres", TriviaLevelTrailPainter(moved, done, 25, 40, 40)},
        {"flags", TriviaLevelTrailPainter(centres, {true, true, true, false}, 25, 40, 40)},
    };
    const TriviaLevelTrailPainter base(centres, done, 25, 40, 40);
    for (const Change &change : changes) {
        EXPECT_TRUE(change.painter.shouldRepaint(base)) << change.what;
    }

    const QList<QPointF> straight{{30, 30}, {130, 30}, {230, 30}};
    TriviaTrailView map;
    map.setPainter(TriviaTrailPainter(straight, {true, false, false}));
    map.setPainter(TriviaTrailPainter(straight, {true, false, false}));
    EXPECT_EQ(map.repaintsAsked(), 1);
    // One flag changes while the points stay the same, which takes the count from 1 to 2.
    map.setPainter(TriviaTrailPainter(straight, {true, true, false}));
    EXPECT_EQ(map.repaintsAsked(), 2);

    // A different first argument alone doesn't make the halo's painter ask for a repaint, but a
    // different colour does; the burst's painter also reacts to colour.
    EXPECT_FALSE(TriviaHaloPainter(0.3, kBookTint).shouldRepaint(TriviaHaloPainter(0.1, kBookTint)));
    EXPECT_TRUE(TriviaHaloPainter(0.3, kTriviaDoneGreen).shouldRepaint(TriviaHaloPainter(0.3, kBookTint)));
    EXPECT_TRUE(TriviaBurstPainter(0.3, kTriviaDoneGreen).shouldRepaint(TriviaBurstPainter(0.3, kBookTint)));
}

TEST(TriviaChapterNodeUi, LevelTrailOfFourNodesGrabs)
{
    ScopedMotionPolicy moving(true);
    ManualTickerProvider ticker;
    LevelTrailHarness harness(&ticker);
    harness.show();
    TestSupport::pumpFrame();
    ASSERT_EQ(harness.nodes.size(), 4);
    ASSERT_NE(harness.nodes.at(2)->halo(), nullptr);
    // The values are total times: the first pass doesn't advance, and the next two add 450 ms
    // each, reaching 450 and 900.
    for (const int ms : {0, 450, 900}) {
        if (ms > 0) {
            ticker.advanceInFrames(450ms);
        }
        TestSupport::pumpFrame();
        TestSupport::grabBoth(&harness, QStringLiteral("trivia-level-trail-%1ms").arg(ms));
    }
    // The second node is a done one and its spec has no onTap, so this also shows that the burst
    // runs without a callback.
    harness.nodes.at(1)->tap();
    ticker.advanceInFrames(130ms);
    TestSupport::pumpFrame();
    EXPECT_TRUE(harness.nodes.at(1)->burst().isAnimating());
    TestSupport::grabBoth(&harness, QStringLiteral("trivia-level-trail-burst-130ms"));
    TestSupport::saveScreenGrab(&harness, QStringLiteral("trivia-level-trail"));
}
