/*
 * Drives the date rail as a finger would and checks what its strip, cursor, label line and peek
 * show. Time is under the test's control: the scheduler runs the dwell of 550 ms and the frames
 * run the zoom of 260 ms, so a test advances the first before the second. A press sets the scrub
 * and opens the peek, resting zooms, and then release reports a fraction while cancel reports
 * nothing. Further tests cover the rail without eras, its single pieces, the passage headings and
 * pictures of them all.
 */
#include "constants/bible_theme_palettes.h"
#include "features/chronology/application/meanwhile_fixture.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/chronology_rail_views.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A rail 1000 px wide at the top of a navigator's page, over the dated fixture.
class ChronologyRailTest : public ::testing::Test
{
protected:
    // Motion is switched on explicitly, so that the zoom runs over frames unless a test turns it
    // off for itself.
    ChronologyRailTest()
        : motion(true)
    {
        useDatedChronology(chronology);
        // Loaded before the rail is built, because a rail over an index without eras takes no
        // room.
        chronology.loaded();
        rail = new ChronologyRail(&chronology.index, &frames, &scheduler, root.page);
        rail->setGeometry(0, 40, 1000, int(ChronologyRailGeometry::kRailHeight));
        // Collects what is reported, so a test can check both the fraction and that there was just
        // one report, or none.
        rail->setOnRelease([this](double fraction) { released.append(fraction); });
        rail->show();
        TestSupport::pumpEvents();
    }

    // Stands for the first touch and for later moves alike. At 1000 pixels wide, x / 1000 is the
    // fraction on the strip.
    void press(double x) { rail->updateFrom(QPointF(x, 10), rail->strip()->width()); }

    ScopedMotionPolicy motion;
    // The index, the frames and the scheduler are handed to the rail as pointers. They are
    // declared before root, whose page is the rail's parent, and so they outlive it.
    ChronologyFixture chronology;
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    NavigatorWindow root{QSize(1000, 700)};
    ChronologyRail *rail = nullptr;
    QList<double> released;
};

} // namespace

TEST_F(ChronologyRailTest, AQuickTapReportsTheFractionUnderItWithoutZooming)
{
    press(250);
    ASSERT_TRUE(rail->peek());
    EXPECT_TRUE(rail->peek()->isVisible());
    EXPECT_EQ(rail->meta()->text().detail, "Release to open");
    // Well short of the 550 ms that start a zoom.
    scheduler.advance(100ms);
    rail->release();
    ASSERT_EQ(released.size(), 1);
    EXPECT_DOUBLE_EQ(released[0], 0.25);
    EXPECT_EQ(rail->zoomAnchor(), std::nullopt);
    EXPECT_EQ(rail->peek(), nullptr);
    // Release clears the peek and the scrub as well, so the rail is back at rest.
    EXPECT_EQ(rail->scrub(), std::nullopt);
}

TEST_F(ChronologyRailTest, RestingZoomsAndFurtherMovesPickInsideTheWindow)
{
    // Moving on before 550 ms never zooms.
    for (int x = 100; x <= 600; x += 50) {
        // Moving restarts the dwell: eleven waits of 500 ms make 5.5 seconds, yet none of them
        // reaches 550 ms on one spot.
        press(x);
        scheduler.advance(500ms);
    }
    EXPECT_EQ(rail->zoomAnchor(), std::nullopt);
    // Together with the last wait this makes 550 ms at x = 600, so the anchor is 0.6.
    scheduler.advance(50ms);
    ASSERT_TRUE(rail->zoomAnchor());
    EXPECT_DOUBLE_EQ(*rail->zoomAnchor(), 0.6);
    // The zoom has its anchor but no frame has run yet, so its progress is still below the share
    // from which ticks show.
    EXPECT_TRUE(rail->bands()->ticks().isEmpty());
    // The zoom runs 260 ms; ticks come from 0.6 of it.
    frames.advance(130ms);
    // Half the time has passed, but only a range is checked, since the progress need not be
    // linear.
    EXPECT_GT(rail->zoomProgress(), 0.2);
    EXPECT_LT(rail->zoomProgress(), 1.0);
    // 130 + 200 ms goes past the 260, and the progress stops at exactly 1.
    frames.advance(200ms);
    EXPECT_DOUBLE_EQ(rail->zoomProgress(), 1.0);
    const ChronologyZoomWindow window = *rail->currentWindow();
    EXPECT_NEAR(window.end - window.start, 1.0 / 12, 1e-9);
    EXPECT_LE(rail->bands()->ticks().size(), 40);
    // A move picks inside the window, and stays zoomed however long it rests.
    press(0);
    // The left edge of the strip now stands for the start of the window, not for the start of the
    // rail.
    EXPECT_NEAR(*rail->scrub(), window.start, 1e-9);
    scheduler.advance(2000ms);
    EXPECT_TRUE(rail->zoomAnchor());
    rail->release();
    ASSERT_EQ(released.size(), 1);
    EXPECT_NEAR(released[0], window.start, 1e-9);
    // Release drops the zoom at once: no frame is advanced in between.
    EXPECT_DOUBLE_EQ(rail->zoomProgress(), 0.0);
}

TEST_F(ChronologyRailTest, CancelRemovesThePeekAndTheZoomAndReportsNothing)
{
    press(400);
    scheduler.advance(550ms);
    // Runs the zoom to its end first, so that cancel has a complete one to undo.
    frames.advance(300ms);
    EXPECT_TRUE(rail->zoomAnchor());
    ASSERT_TRUE(rail->peek());
    rail->cancel();
    EXPECT_TRUE(released.isEmpty());
    EXPECT_EQ(rail->peek(), nullptr);
    EXPECT_EQ(rail->zoomAnchor(), std::nullopt);
    EXPECT_DOUBLE_EQ(rail->zoomProgress(), 0.0);
    EXPECT_EQ(rail->bands()->window(), std::nullopt);
}

TEST_F(ChronologyRailTest, WithReducedMotionTheZoomIsImmediateAndAHiddenRailIgnoresTheDwell)
{
    {
        // Holds for this block alone, so the second half runs with motion again.
        ScopedMotionPolicy still(false);
        press(400);
        scheduler.advance(550ms);
        // No frame has been advanced, so the zoom cannot have come from the ticker.
        EXPECT_DOUBLE_EQ(rail->zoomProgress(), 1.0);
        const ChronologyZoomWindow window = *rail->currentWindow();
        // Fully zoomed, there is one tick for each passage the index finds inside the window.
        EXPECT_EQ(rail->bands()->ticks().size(), chronology.index.pericopesInRailRange(window.start, window.end).size());
        rail->cancel();
    }
    press(400);
    // Hidden while the dwell is still pending: when its time comes, it must neither zoom nor bring
    // the peek back.
    rail->hide();
    scheduler.advance(600ms);
    EXPECT_EQ(rail->zoomAnchor(), std::nullopt);
    EXPECT_EQ(rail->peek(), nullptr);
}

TEST_F(ChronologyRailTest, TheCursorAndLabelLineFollowThePassage)
{
    const Pericope passover = chronology.pericope(5);
    rail->setPericope(passover);
    EXPECT_NEAR(*rail->cursor()->fraction(), *chronology.index.railFractionFor(passover), 1e-9);
    EXPECT_EQ(rail->meta()->text().date, "1446 BC");
    EXPECT_EQ(rail->meta()->text().detail, "The Exodus");
    // Without a callback the button would lead nowhere, so it stays hidden until one is set.
    EXPECT_FALSE(rail->meta()->meanwhileButton()->isVisible());
    rail->setOnMeanwhile([] {});
    EXPECT_TRUE(rail->meta()->meanwhileButton()->isVisible());
    // While scrubbing: no pill.
    press(10);
    EXPECT_FALSE(rail->meta()->meanwhileButton()->isVisible());
    rail->cancel();

    // A passage without a place: the dashed cursor until a scrub.
    rail->setPericope(chronology.pericope(0));
    EXPECT_TRUE(rail->cursor()->undated());
    EXPECT_EQ(rail->cursor()->fraction(), std::nullopt);
    press(500);
    // A scrub gives the cursor a place of its own, whatever the passage lacks.
    EXPECT_FALSE(rail->cursor()->undated());
    EXPECT_NEAR(*rail->cursor()->fraction(), 0.5, 1e-9);
    rail->cancel();
}

TEST_F(ChronologyRailTest, ThePeekKeepsTenPixelsFromTheScreenEdges)
{
    press(0);
    ASSERT_TRUE(rail->peek());
    EXPECT_DOUBLE_EQ(rail->peek()->card().left(), 10);
    // The rail's top at 40, the strip's 22 and a gap of 8.
    EXPECT_DOUBLE_EQ(rail->peek()->card().top(), 40 + 22 + 8);
    press(1000);
    EXPECT_DOUBLE_EQ(rail->peek()->card().right(), 1000 - 10);
    // Over the counted years: the count, and the passage nearest it.
    press(100);
    ASSERT_TRUE(rail->peek()->content());
    EXPECT_TRUE(rail->peek()->content()->ruler.startsWith("Ruler at year "));
    EXPECT_TRUE(rail->peek()->content()->ruler.endsWith(" from creation · release to open"));
    EXPECT_TRUE(rail->peek()->content()->hasPassage);
}

TEST(ChronologyRailEmptyTest, WithoutErasTheRailTakesNoRoom)
{
    ChronologyFixture unloaded;
    ChronologyRail rail(&unloaded.index);
    // Both heights are checked: a size hint of 0 alone would still let a layout stretch the rail.
    EXPECT_EQ(rail.sizeHint().height(), 0);
    EXPECT_EQ(rail.maximumHeight(), 0);
    ChronologyRailBands bands(&unloaded.index);
    EXPECT_TRUE(bands.bands().isEmpty());
}

TEST(ChronologyRailPiecesTest, CursorTicksAndDashes)
{
    ChronologyRailCursor cursor;
    cursor.resize(300, 22);
    cursor.set(std::nullopt, false);
    // Neither a fraction nor the undated mark means there is nothing to draw; the mark alone puts
    // the cursor at the left edge.
    EXPECT_FALSE(cursor.shows());
    cursor.set(std::nullopt, true);
    EXPECT_TRUE(cursor.shows());
    EXPECT_DOUBLE_EQ(cursor.x(), 0);
    cursor.set(1.0, false);
    // The cursor is two pixels wide, so at the far end it starts at 298 and stays within the 300.
    EXPECT_DOUBLE_EQ(cursor.x(), 298);

    ChronologyFixture chronology;
    useDatedChronology(chronology);
    ChronologyRailBands bands(&chronology.loaded());
    bands.resize(400, 22);
    bands.setTicks({0.0, 1.0});
    // A tick is one pixel wide, so the last one starts at 399.
    EXPECT_EQ(bands.tickXs(), QList<double>({0.0, 399.0}));
}

// One passage with the date line its heading should carry; an empty date means the heading is the
// title alone.
struct HeadingCase
{
    const char *name;
    Json passage;
    QString date;
    bool disputed;
};

class PericopeHeadingTest : public ::testing::TestWithParam<HeadingCase>
{ };

TEST_P(PericopeHeadingTest, TitleAndDateLine)
{
    const HeadingCase &c = GetParam();
    const Pericope pericope = *Pericope::fromJson(c.passage);
    const PericopeHeading heading(pericope, QFont(), 18);
    EXPECT_EQ(heading.dateLine(), c.date);
    EXPECT_EQ(pericope.isDisputed(), c.disputed);
    Pericope undated = pericope;
    // Taking out the year and the count and naming it prehistory leaves a copy with the same title
    // and no date line, whose height serves as the measure.
    undated.low.reset();
    undated.amStart.reset();
    undated.confidence = QStringLiteral("prehistory");
    const double titleOnly = PericopeHeading(undated, QFont(), 18).height(500);
    // Without a date the heading must not reserve an empty line: at the same width it is as high
    // as the title alone.
    if (c.date.isEmpty()) {
        EXPECT_DOUBLE_EQ(heading.height(500), titleOnly);
    } else {
        EXPECT_GT(heading.height(500), titleOnly);
    }
}

namespace {

// Starts from an undated passage and lays the extra keys over it, so a key given in both, such as
// confidence, takes the case's value.
Json headingPassage(Json extra)
{
    Json passage = fixturePericope("exodus", 12, 1, 12, 51);
    passage["title"] = "The first Passover";
    passage.update(extra);
    return passage;
}

} // namespace

// The last argument names the tests after their cases. GoogleTest accepts letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Passages, PericopeHeadingTest,
    ::testing::Values(HeadingCase{"prehistoryUncounted", headingPassage({{"confidence", "prehistory"}}), QString(), false},
        HeadingCase{"counted", headingPassage({{"confidence", "prehistory"}, {"am", 130}}), "Year 130 from creation", false},
        HeadingCase{"span", headingPassage({{"low", 1446}, {"high", 1406}}), "1446 – 1406 BC", false},
        HeadingCase{"acrossTheEra", headingPassage({{"low", 5}, {"high", -30}}), "5 BC – AD 30", false},
        HeadingCase{"disputed", headingPassage({{"low", 1446}, {"confidence", "disputed"}}), "1446 BC", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Pictures of the rail's pieces and a heading, light and dark, wide and narrow: the strip
// with its bands and cursor, the peek while scrubbing, the zoomed strip with ticks.
TEST_F(ChronologyRailTest, Grabs)
{
    rail->setPericope(chronology.pericope(5));
    rail->setOnMeanwhile([] {});
    for (const char *palette : {"light", "dark"}) {
        // The palette is shared by the whole program, so it is set back after the loops for the
        // tests that follow.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        for (const int width : {1000, 420}) {
            root.navigator.resize(width, 700);
            // The navigator and the rail are resized together, since the peek is placed by the
            // screen's width and the strip by the rail's.
            rail->setGeometry(0, 40, width, rail->height());
            TestSupport::pumpEvents();
            const QString suffix = QStringLiteral("-%1-%2").arg(QLatin1String(palette)).arg(width);
            TestSupport::saveGrab(TestSupport::renderWidget(rail), QStringLiteral("chronology-rail") + suffix);
            press(width * 0.7);
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("chronology-rail-peek") + suffix);
            // First the dwell, which starts the zoom, and then more than its 260 ms of frames, so
            // the picture shows it complete.
            scheduler.advance(550ms);
            frames.advance(300ms);
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("chronology-rail-zoomed") + suffix);
            // Returns the rail to rest, or the next picture of the plain strip would still show
            // the zoom.
            rail->cancel();

            QImage image(width, 200, QImage::Format_ARGB32_Premultiplied);
            // Filled after the palette is applied, so the headings stand on the background they
            // are meant for.
            image.fill(QColor::fromRgba(AppColors::background().toArgb()));
            QPainter painter(&image);
            double y = 0;
            // One heading of each kind: Seth with a count from creation, the wandering with a span
            // of years and Saul with a disputed date.
            for (const qsizetype i : {qsizetype(1), qsizetype(6), qsizetype(9)}) {
                const PericopeHeading heading(chronology.pericope(i), QFont(QStringLiteral("serif")), 18);
                heading.paint(painter, QPointF(20, y), width - 40);
                // The height is taken at the width used for painting, so wrapped titles do not run
                // into the next heading.
                y += heading.height(width - 40);
            }
            // The painter has to finish before the image it draws on is saved.
            painter.end();
            TestSupport::saveGrab(image, QStringLiteral("pericope-headings") + suffix);
        }
    }
    AppColors::resetToInitial();
}
