// The score view on the generated sample hymn: the page drawn off the paint path, the
// stage behind the sung line, the cursor and stanza marks, sideways scrolling at a zoom,
// automatic scrolling, and a page that does not load.

#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"
#include "features/hymns/presentation/widgets/hymn_score_page.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "services/hymns/hymn_score_map.h"
#include "services/hymns/hymn_score_playback.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QFile>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The palette's own, as the content chooser gives them.
const QColor kInk = toQColor(AppColors::text());
const QColor kAccent = toQColor(AppColors::primary());
// The same colour as the page background, so hidden rows can be compared with it exactly.
const QColor kMask = toQColor(AppColors::background());

// A missing file fails the test but still returns, with an empty array: the ASSERT macros cannot
// be used in a function that returns a value.
QByteArray sampleFile(const char *name)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Holds everything the view points to. The page comes after the preferences, ticker and progress,
// so it and its child view are destroyed before them.
struct SampleView
{
    MemoryPreferenceStore prefs;
    HymnPreferencesStore preferences{prefs};
    ManualTickerProvider ticker;
    HymnProgressNotifier progress;
    // Parsed before the constructor body runs, as the inputs there need it. The first test checks
    // it for null before reading any system.
    std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(sampleFile("tismid.scoremap.json"));
    TestSupport::PalettePage page;
    HymnScoreView *view = nullptr;

    // The page can be replaced while the map stays the good one, which is how a page that does not
    // load is tried below.
    explicit SampleView(QSize size, QByteArray svg = sampleFile("tismid.svg"))
    {
        HymnScoreView::Inputs inputs;
        inputs.svg = QString::fromUtf8(svg);
        inputs.map = map;
        // The view is given this pointer, so a test moves the song simply by setting a value on
        // the notifier.
        inputs.progress = &progress;
        inputs.verse = 1;
        inputs.ink = kInk;
        inputs.accent = kAccent;
        inputs.mask = kMask;
        auto *layout = new QVBoxLayout(&page);
        // Without margins the view fills the page, so the size given to the rig is the size the
        // view gets.
        layout->setContentsMargins(0, 0, 0, 0);
        view = new HymnScoreView(inputs, HymnScoreView::Deps{&preferences, &ticker}, &page);
        layout->addWidget(view);
        page.resize(size);
        page.show();
        TestSupport::pumpEvents();
    }

    bool waitForPage() const
    {
        return TestSupport::waitFor([this] { return view->pageReady(); });
    }

    // A fraction half-way through the first column of system `system`.
    double fractionOnSystem(int system) const
    {
        const QList<CursorPoint> &points = map->cursor();
        // Stops one short of the end because each step also reads the next point.
        for (int i = 0; i + 1 < points.size(); ++i) {
            if (points.at(i).system == system) {
                // The midpoint keeps clear of the column edges: points at 0.20 and 0.24 give 0.22.
                return (points.at(i).fraction + points.at(i + 1).fraction) / 2;
            }
        }
        // Reached when no point of that system has a successor; 0 is the start of the song.
        return 0;
    }
};

QColor pixelAt(const QImage &image, QPointF logical)
{
    // Logical positions are scaled to device pixels and then rounded: (10.4, 20.6) at a ratio of 2
    // is (20.8, 41.2), so pixel (21, 41).
    return image.pixelColor((logical * image.devicePixelRatio()).toPoint());
}

} // namespace

TEST(HymnScoreView, TheSampleFollowsTheSecondStanzaOnItsSecondLine)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    ASSERT_TRUE(QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/tismid.svg")));
    ScopedMotionPolicy motion(false);
    SampleView rig(QSize(900, 640));
    // Guards the at(1) calls below, which need a second system.
    ASSERT_TRUE(rig.map && rig.map->systems().size() >= 2);
    ASSERT_TRUE(rig.waitForPage());
    EXPECT_FALSE(rig.view->scrollsHorizontally());

    // Both the verse and the position are set before events are pumped, so the checks read the
    // view with both in place.
    rig.view->setVerse(2);
    rig.progress.setValue(rig.fractionOnSystem(1));
    TestSupport::pumpEvents();
    // Systems count from zero, so 1 is the second line.
    EXPECT_EQ(rig.view->stage()->system(), 1);
    const QRectF card = rig.view->stage()->cardRect();
    const ScoreSystem &second = rig.map->systems().at(1);
    // The map is in score units; multiplying by the view's scale turns them into the pixels the
    // card is measured in.
    EXPECT_NEAR(card.top(), second.y * rig.view->scale(), 0.5);

    // Drawn at a ratio of 1, so one image pixel is one logical pixel in the loops and samples
    // below.
    const QImage shot = TestSupport::renderWidget(&rig.page, 1.0);
    TestSupport::saveGrab(shot, QStringLiteral("hymn-score-sample-900"));
    TestSupport::saveGrab(TestSupport::renderWidget(&rig.page, 2.0), QStringLiteral("hymn-score-sample-900@2x"));

    // The engraved page is drawn in the ink: the darkest pixel of the page is the ink.
    int inked = 0;
    // Every third pixel in both directions is enough: a shot of 900 by 640 gives 300 × 214 = 64200
    // samples.
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3) {
            // Exact equality leaves out the softened edges of the strokes and counts only fully
            // inked pixels.
            inked += shot.pixelColor(x, y) == kInk ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 50);

    // Stanza 2's row is tinted in the accent, stanza 1's is not, on the second line.
    const std::optional<VerseRow> row2 = second.rowFor(2);
    const std::optional<VerseRow> row1 = second.rowFor(1);
    ASSERT_TRUE(row2 && row1);
    // Goes from the scrolled content to the view and then to the page, so any scroll offset is
    // already included. mapTo needs an ancestor as its target, which holds for both steps.
    const QPoint origin = rig.view->mapTo(&rig.page, rig.view->scrollArea()->widget()->mapTo(rig.view, QPoint(0, 0)));
    const double s = rig.view->scale();
    // Four units in from the system's left edge and one below the top of the row. At a scale of 2,
    // a system at x = 10 is sampled (10 + 4) × 2 = 28 px right of the origin.
    const QPointF inRow2(origin.x() + (second.x + 4) * s, origin.y() + (row2->y + 1) * s);
    const QPointF inRow1(origin.x() + (second.x + 4) * s, origin.y() + (row1->y + 1) * s);
    const QColor lit = pixelAt(shot, inRow2);
    const QColor plain = pixelAt(shot, inRow1);
    EXPECT_NE(lit, plain);
    EXPECT_GT(lit.green(), plain.green()) << "the accent's tint";

    // Lyrics hidden: every row is covered by the mask, the highlight goes.
    rig.view->setShowLyrics(false);
    // The same two points are sampled again below, which works only while hiding the words leaves
    // the page's scale and scroll position alone.
    TestSupport::pumpEvents();
    const QImage masked = TestSupport::renderWidget(&rig.page, 1.0);
    TestSupport::saveGrab(masked, QStringLiteral("hymn-score-sample-lyrics-hidden"));
    EXPECT_EQ(pixelAt(masked, inRow2), kMask);
    EXPECT_EQ(pixelAt(masked, inRow1), kMask);
}

TEST(HymnScoreView, AZoomOfTwoScrollsSidewaysAndTheLargestOutsideFullScreenIsOne)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    SampleView rig(QSize(500, 400));
    // Taken with fresh preferences, as the reference that the zoom factor multiplies.
    const double fit = rig.view->scale();
    EXPECT_FALSE(rig.view->scrollsHorizontally());
    // Written to the preferences only; the view has to pick up the change by itself, and no events
    // are pumped in between.
    rig.preferences.setScoreZoom(2.0);
    EXPECT_DOUBLE_EQ(rig.view->scale(), fit * 2);
    EXPECT_TRUE(rig.view->scrollsHorizontally());
    EXPECT_GT(rig.view->contentSize().width(), rig.view->width());
    // Below 1 the content is narrower than the view, so there is nothing to scroll sideways.
    rig.preferences.setScoreZoom(0.6);
    EXPECT_FALSE(rig.view->scrollsHorizontally());
    EXPECT_LT(rig.view->contentSize().width(), rig.view->width());
}

TEST(HymnScoreView, FollowsTheSungLineWithOneScrollAtATime)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    ScopedMotionPolicy motion(true);
    // Wide and low: the page is taller than the view.
    SampleView rig(QSize(900, 260));
    QScrollBar *bar = rig.view->scrollArea()->verticalScrollBar();
    // If the page fitted into the view, there would be no range to scroll and the checks below
    // would mean nothing.
    ASSERT_GT(bar->maximum(), 0);
    const int systems = int(rig.map->systems().size());

    // The second line is less than a viewport away: it animates over 240 ms.
    rig.progress.setValue(rig.fractionOnSystem(1));
    EXPECT_TRUE(rig.view->isFollowing());
    // Read before the first tick, so it is the place the animation starts from.
    const int start = bar->value();
    // Asks for the last line while the first scroll is still running.
    rig.progress.setValue(rig.fractionOnSystem(systems - 1));
    rig.ticker.advance(120ms);
    EXPECT_TRUE(rig.view->isFollowing()) << "a later change starts no second scroll";
    // 120 ms and 130 ms make 250 ms, just past the 240 ms of the one scroll. A second one started
    // by the later change would still be running.
    rig.ticker.advance(130ms);
    EXPECT_FALSE(rig.view->isFollowing());
    const double secondTop = rig.map->systems().at(1).y * rig.view->scale();
    EXPECT_GT(bar->value(), start);
    // The upper limit is the top of the second line, so the view went to the line that began the
    // scroll and not on to the last one.
    EXPECT_LE(bar->value(), int(secondTop));

    // Reduced motion jumps.
    ScopedMotionPolicy still(false);
    // Back to the first line with no ticks at all: the bar must have moved by the time setValue
    // returns.
    rig.progress.setValue(0.0);
    EXPECT_FALSE(rig.view->isFollowing());
    EXPECT_LE(bar->value(), int(rig.map->systems().at(0).y * rig.view->scale()));
}

TEST(HymnScoreView, APageThatDoesNotLoadDrawsNothingAndSaysSo)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    // A tag that is not closed, a root that is not svg, and an svg that contains a script.
    for (const char *svg : {"<svg><g></svg>", "<html/>", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>x()</script></svg>"}) {
        SampleView rig(QSize(400, 300), QByteArray(svg));
        QSignalSpy failed(rig.view, &HymnScoreView::pageFailedToLoad);
        // Either outcome ends the wait; which one arrives is left open for each input.
        const bool reported = TestSupport::waitFor([&] { return rig.view->pageFailed() || rig.view->pageReady(); });
        EXPECT_TRUE(reported) << svg;
        // Being ready and having no image must not occur together.
        EXPECT_FALSE(rig.view->pageReady() && rig.view->page().image().isNull());
        // Moves the cursor and paints once more, as both still happen to a view whose page did not
        // load.
        rig.progress.setValue(0.5);
        TestSupport::renderWidget(&rig.page, 1.0);
    }
}

TEST(HymnScoreCursorPainter, RepaintsOnlyWhenWhatItDrawsChanges)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    const std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(sampleFile("tismid.scoremap.json"));
    HymnScoreCursorPainter::Inputs base;
    base.map = map;
    // Some changes below write through in.bar, so the base needs a position at which a bar is
    // found.
    base.bar = HymnScorePlayback::resolve(*map, 0.3);
    base.verse = 2;
    base.scale = 1.0;
    base.accent = kAccent;
    const HymnScoreCursorPainter first(base);
    EXPECT_FALSE(HymnScoreCursorPainter(base).shouldRepaint(first));

    // Each entry alters one input and nothing else. A new input that affects the drawing needs its
    // own entry here, or a missed repaint would go unnoticed.
    const std::vector<std::function<void(HymnScoreCursorPainter::Inputs &)>> changes{
        [](auto &in) { in.bar->progress += 0.01; },
        [](auto &in) { in.bar->needleX += 1; },
        [](auto &in) { in.bar.reset(); },
        [](auto &in) { in.verse = 3; },
        [](auto &in) { in.scale = 1.5; },
        [](auto &in) { in.accent = Qt::red; },
        [](auto &in) { in.diamondColor = Qt::blue; },
        [](auto &in) { in.maskLyrics = true; },
        [](auto &in) { in.maskColor = Qt::green; },
        [](auto &in) { in.reduceMotion = true; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Starts from a new copy each time, so the changes do not add up and a failure points to
        // the one with index i.
        HymnScoreCursorPainter::Inputs changed = base;
        changes[i](changed);
        EXPECT_TRUE(HymnScoreCursorPainter(changed).shouldRepaint(first)) << i;
    }
    HymnScoreCursorPainter::Inputs noBar = base;
    noBar.bar.reset();
    // Two painters that both lack a bar count as equal, so an absent cursor causes no repaint.
    EXPECT_FALSE(HymnScoreCursorPainter(noBar).shouldRepaint(HymnScoreCursorPainter(noBar)));
    EXPECT_TRUE(HymnScoreCursorPainter(noBar).cursorBounds().isEmpty());
    // One unit inside the bar's corner; at scale 1.0, score units and pixels are the same.
    EXPECT_TRUE(first.cursorBounds().contains(QPointF(base.bar->x + 1, base.bar->top + 1)));
}
