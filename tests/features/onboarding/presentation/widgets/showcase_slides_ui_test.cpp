/*
 * Exercises the showcase slides for libraries, topics, devotionals, widgets and the journal, each
 * built alone and shown at a fixed size. Moving parts run on the fixture's ticker, so shifts,
 * fades and heights can be checked at exact times, while queued layout work is run by pumping
 * events. Where the look itself matters, a widget is grabbed into an image and compared by pixel.
 * The motion policy is set in most tests before the slide is built, because some rows decide at
 * that point whether they will ever move.
 */
#include "bootstrap/feature_views.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_step_rows.h"
#include "features/journal/application/journal_tab_travel.h"
#include "features/onboarding/presentation/widgets/lexicon_donut.h"
#include "features/onboarding/presentation/widgets/tour_slide_views.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include "test_support.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ShowcaseSlidesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installFeatureViews(); }

    // Takes over a slide, sizes and shows it, and hands it back ready to inspect. Events are
    // pumped twice so that work queued during the first pass, such as a follow-up layout, is done
    // as well.
    template<typename Slide>
    std::unique_ptr<Slide> shown(std::unique_ptr<Slide> slide, QSize size = QSize(680, 900))
    {
        slide->resize(size);
        slide->show();
        TestSupport::pumpEvents();
        TestSupport::pumpEvents();
        return slide;
    }

    ManualTickerProvider frames;
};

// Converts to one fixed, non-premultiplied format, so that alpha can be read directly and two
// grabs can be compared with ==.
QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The x of the first column from the left that holds anything opaque enough to be a tile.
int firstInkColumn(const QImage &image)
{
    // Scans whole columns and stops at the first hit. The cut-off of 40 skips faint edges and
    // shadows; an image without any ink gives -1, which cannot be mistaken for column 0.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 40) {
                return x;
            }
        }
    }
    return -1;
}

} // namespace

TEST_F(ShowcaseSlidesTest, LibraryRowsDriftInAlternateDirectionsAndStandStillLeftAlignedWithoutMotion)
{
    ScopedMotionPolicy motion(true);
    auto slide = shown(std::make_unique<WelcomeLibrariesSlide>(nullptr, &frames));
    ASSERT_EQ(slide->rows().size(), 5);
    for (int i = 0; i < 5; ++i) {
        LibraryMarquee *marquee = slide->rows()[i]->marquee();
        // Even rows move left and odd ones right.
        EXPECT_EQ(marquee->direction(), i % 2 == 0 ? -1 : 1);
        EXPECT_TRUE(marquee->drifting()) << i;
    }
    // Both periods come to 24 px per second: row 0 repeats after 408 px, and 408 / 24 = 17 s; row
    // 1 repeats after 476 px, and 476 / 24 = 19.833 s. Rows of different length thus drift equally
    // fast.
    EXPECT_EQ(slide->rows()[0]->marquee()->periodMs(), 17000);
    EXPECT_EQ(slide->rows()[1]->marquee()->periodMs(), 19833);
    frames.advance(1700ms);
    // A tenth of the 17000 ms has passed, so row 0 stands at a tenth of 408 px, to the left.
    EXPECT_NEAR(slide->rows()[0]->marquee()->shift(), -40.8, 0.5);
    // A row moving right starts one full period to the left and climbs towards 0: 40.8 - 476 =
    // -435.2. Its strip therefore covers the left edge from the start.
    EXPECT_NEAR(slide->rows()[1]->marquee()->shift(), 1700.0 / 19833 * 476 - 476, 0.5);

    // Turning animations off stops every row with its first tile at the left edge.
    ScopedMotionPolicy still(false);
    MotionPolicyNotifier::instance().changed();
    for (_LibraryRow *row : slide->rows()) {
        EXPECT_FALSE(row->marquee()->drifting());
        // The shift returns to 0 and does not freeze where the drift was, so even a row that had
        // started a period to the left shows its first tile whole.
        EXPECT_DOUBLE_EQ(row->marquee()->shift(), 0);
        EXPECT_EQ(firstInkColumn(grabbed(row->marquee())), 0);
    }
    // And back on, they drift again.
    ScopedMotionPolicy again(true);
    MotionPolicyNotifier::instance().changed();
    EXPECT_TRUE(slide->rows()[2]->marquee()->drifting());
}

TEST_F(ShowcaseSlidesTest, TheComingSoonRowIsFadedWithAMutedSoonChip)
{
    ScopedMotionPolicy motion(false);
    auto slide = shown(std::make_unique<WelcomeLibrariesSlide>(nullptr, &frames));
    _LibraryRow *soon = slide->rows().last();
    EXPECT_TRUE(soon->showcase().comingSoon);
    // The faded row is compared with an ordinary one below, so the test also fails if every row
    // were faded or given the muted chip.
    EXPECT_DOUBLE_EQ(soon->opacity(), 0.6);
    EXPECT_EQ(soon->chipText(), QStringLiteral("Soon"));
    EXPECT_EQ(soon->chipColour(), AppColors::textMuted());
    _LibraryRow *hymns = slide->rows().first();
    EXPECT_DOUBLE_EQ(hymns->opacity(), 1);
    EXPECT_EQ(hymns->chipText(), QStringLiteral("Psalm 23:1"));
    EXPECT_EQ(hymns->chipColour(), AppColors::primary());
}

TEST_F(ShowcaseSlidesTest, ATileWithoutItsPortraitOrPictureShowsTheLibraryIconInTheTileColour)
{
    // A portrait whose address cannot be read and a tile picture that is not shipped: both
    // tiles draw the icon, so they differ only by their names.
    LibraryShowcase hymns;
    hymns.title = QStringLiteral("Hymns");
    hymns.icon = QStringLiteral("music_note_outlined");
    hymns.tileAsset = QStringLiteral("assets/onboarding/hymn_tile.svg");
    LibraryShowcase plain = hymns;
    // Without a tile picture this variant leaves the portrait or the icon as the only choices, so
    // the portrait case is tested apart from the picture case.
    plain.tileAsset.reset();
    const Color colour = Color::argb(0xFF673AB7);
    // Paints a single tile on a transparent image of fixed size. Colour, rectangle and name are
    // the same for each call, so two results differ only if the tile chose something other than
    // the icon.
    auto paintTile = [&](const LibraryItem &item, const LibraryShowcase &show) {
        QImage image(60, 74, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        _tile(painter, QRectF(0, 0, 60, 74), item, show, colour);
        return image;
    };
    const LibraryItem person{QStringLiteral("X"), QStringLiteral("not-an-address")};
    const LibraryItem named{QStringLiteral("X"), std::nullopt};
    // An item with neither portrait nor picture gives the plain icon tile, the reference for both
    // fallbacks.
    const QImage icon = paintTile(named, plain);
    EXPECT_EQ(paintTile(person, plain), icon);
    EXPECT_EQ(paintTile(named, hymns), icon);
}

TEST_F(ShowcaseSlidesTest, TopicRowsMeasureOnceThenLoopOppositeWays)
{
    ScopedMotionPolicy motion(true);
    auto slide = shown(std::make_unique<WelcomeTopicsSlide>(nullptr, &frames), QSize(460, 900));
    TopicsScaleShowcase *showcase = slide->showcase();
    _TopicMarquee *first = showcase->firstRow();
    _TopicMarquee *second = showcase->secondRow();
    EXPECT_EQ(first->topics().size(), 15);
    EXPECT_EQ(second->topics().size(), 15);
    ASSERT_TRUE(first->controller());
    ASSERT_TRUE(second->controller());
    EXPECT_GT(first->cycleWidth(), 0);
    // The period is worked out from the measured width of one cycle, so the controller can get its
    // duration only after the row has been measured.
    EXPECT_EQ(first->controller()->duration().count(), topicMarqueePeriodMs(first->cycleWidth()));
    frames.advance(2000ms);
    // The first row leaves 0 towards the left, while the second starts a full cycle to the left
    // and moves right. Two seconds are enough to see both signs without fixing a speed, as the
    // width depends on the font.
    EXPECT_LT(first->shift(), 0);
    EXPECT_GT(second->shift(), -second->cycleWidth());
    EXPECT_NE(slide->connections(), nullptr);
}

TEST_F(ShowcaseSlidesTest, ATopicRowMadeWithoutMotionStaysStillEvenWhenMotionReturns)
{
    // Declared outside the block so that the slide outlives the policy it was built under.
    std::unique_ptr<WelcomeTopicsSlide> slide;
    {
        ScopedMotionPolicy motion(false);
        slide = shown(std::make_unique<WelcomeTopicsSlide>(nullptr, &frames), QSize(460, 900));
    }
    _TopicMarquee *first = slide->showcase()->firstRow();
    // The row is measured even without motion; what it lacks is the controller that would move it.
    EXPECT_GT(first->cycleWidth(), 0);
    EXPECT_FALSE(first->controller());
    EXPECT_EQ(firstInkColumn(grabbed(first)), 0);
    ScopedMotionPolicy motion(true);
    MotionPolicyNotifier::instance().changed();
    // Hiding and showing gives the row a second chance to start, besides the notifier. Neither may
    // create a controller, since the choice was made when the row was built.
    slide->hide();
    slide->show();
    TestSupport::pumpEvents();
    EXPECT_FALSE(first->controller());
    EXPECT_FALSE(slide->showcase()->secondRow()->controller());
}

TEST_F(ShowcaseSlidesTest, TheDevotionalPreviewShowsTheDemoWeekAndStepWhateverTheUserHas)
{
    ScopedMotionPolicy motion(false);
    auto slide = shown(std::make_unique<WelcomeDevotionalSlide>(nullptr, &frames), QSize(460, 900));
    _JourneyPreview *preview = slide->preview();
    auto *week = qobject_cast<DevotionalWeekStrip *>(preview->week());
    ASSERT_TRUE(week);
    // The strip is compared with the fixed demo week itself, so marks taken from a user's own
    // progress would fail here.
    EXPECT_EQ(week->marks(), welcomeDevotionalWeek());
    auto *progress = qobject_cast<DevotionalProgressHeader *>(preview->progress());
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->percentText(), QStringLiteral("0%"));
    ASSERT_EQ(preview->steps().size(), 1);
    auto *tile = qobject_cast<DevotionalStepTile *>(preview->steps().first());
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->step(), welcomeDevotionalJourney().first());
    // The demo step is drawn at full opacity, not dimmed like a step that is out of reach.
    EXPECT_DOUBLE_EQ(tile->cardOpacity(), 1);
    EXPECT_NE(preview->streak(), nullptr);
}

TEST_F(ShowcaseSlidesTest, WidgetFramesKeepTheirAspectsWithoutPicturesAndTheHintSaysHowToAdd)
{
    auto slide = shown(std::make_unique<WelcomeWidgetsSlide>(), QSize(460, 1000));
    _WidgetGrid *grid = slide->grid();
    EXPECT_EQ(grid->width(), 412);
    const QList<_WidgetCard *> &cards = grid->cards();
    ASSERT_EQ(cards.size(), 5);
    QStringList labels;
    for (_WidgetCard *card : cards) {
        labels << card->accessibleName();
        // No widget picture is shipped: the frame and its shadow stand empty.
        EXPECT_FALSE(card->hasPicture());
        // The radius is derived from the 320 px grid and not from the slide's 460 px, so all five
        // cards share one value whatever their own size.
        EXPECT_NEAR(card->radius(), widgetGridRadius(320), 1e-9);
    }
    EXPECT_EQ(labels.first(), QStringLiteral("Letter of the Day widget"));
    // The letter card spans the 320 px grid (plus its shadow's room) and keeps 868/409.
    EXPECT_EQ(cards[0]->width(), 320 + 68);
    // The widget is larger than its frame by the shadow's room, 66 px in height. The frame itself
    // is 320 × 409 / 868, about 150.8 px high, and the tolerance allows for whole-pixel sizes.
    EXPECT_NEAR(cards[0]->height() - 66, 320 * 409.0 / 868.0, 1.0);
    // The verse and streak side by side, a gap apart.
    EXPECT_NEAR(cards[2]->x() - cards[1]->x(), (320 - widgetGridGap(320)) / 2 + widgetGridGap(320), 1.0);
}

TEST_F(ShowcaseSlidesTest, TheDonutDrawsTheRemainderMutedOnlyWhenTheCountsFallShort)
{
    const Color a = Color::argb(0xFF4A6FA5);
    // Renders the donut and returns the colour at one spot on its ring, so an arc can be checked
    // by its angle.
    auto ringAt = [](LexiconDonut &donut, double degrees) {
        QImage image(150, 150, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        donut.painter().paint(painter, QSizeF(150, 150));
        // On the ring (R = 65) at an angle clockwise from the top.
        const double r = 65;
        // Cosine and sine count from the right-hand side, so 90 degrees are taken off to start at
        // the top. As y grows downwards, angles run clockwise: 0 reads pixel (75, 10) and 100
        // reads (139, 86).
        const double rad = (degrees - 90) * M_PI / 180;
        return image.pixelColor(int(75 + r * std::cos(rad)), int(75 + r * std::sin(rad)));
    };
    // Eight of nine fill 8 / 9 × 360 = 320 degrees. The sample at 100 therefore hits the coloured
    // arc and the one at 340 the remainder.
    LexiconDonut shortfall({a}, {8}, 9);
    EXPECT_EQ(shortfall.size(), QSize(150, 150));
    EXPECT_EQ(ringAt(shortfall, 100).rgb(), toQColor(a).rgb());
    const QColor remainder = ringAt(shortfall, 340);
    EXPECT_NE(remainder.rgb(), toQColor(a).rgb());
    // QColor::rgb() leaves out the alpha, so a bare gap in the ring could pass the colour check
    // above; this one requires that something was drawn.
    EXPECT_GT(remainder.alpha(), 0);
    LexiconDonut whole({a}, {9}, 9);
    EXPECT_EQ(ringAt(whole, 340).rgb(), toQColor(a).rgb());
    // Counts above the total stop at the full circle.
    LexiconDonut over({a}, {30}, 9);
    // Uncapped, 30 of 9 would be 1200 degrees.
    EXPECT_EQ(ringAt(over, 340).rgb(), toQColor(a).rgb());
}

TEST_F(ShowcaseSlidesTest, TheToursFindTheShowcaseSlidesInTheRegistry)
{
    // The built-in views have to be registered before build() can find a slide.
    TourSlideViews::registerBuiltInViews();
    ScopedMotionPolicy motion(false);
    const TourSlideContext context{&frames, nullptr};
    const std::pair<TourSlide, const char *> slides[] = {
        {TourSlide::libraries, "WelcomeLibrariesSlide"},
        {TourSlide::topics, "WelcomeTopicsSlide"},
        {TourSlide::devotional, "WelcomeDevotionalSlide"},
        {TourSlide::widgets, "WelcomeWidgetsSlide"},
        {TourSlide::journal, "WelcomeJournalSlide"},
    };
    for (const auto &[slide, name] : slides) {
        // The built view is handed over to the unique_ptr, so each slide is gone before the next
        // is made. The object name identifies the slide without a cast to its class.
        std::unique_ptr<QWidget> view(TourSlideViews::build(slide, context));
        EXPECT_EQ(view->objectName(), QLatin1String(name));
    }
}

TEST_F(ShowcaseSlidesTest, TheJournalPreviewOpensOnPassagesAndReturnsToThemAfterAnotherTab)
{
    ScopedMotionPolicy motion(true);
    auto slide = shown(std::make_unique<WelcomeJournalSlide>(nullptr, &frames), QSize(460, 1200));
    JournalEntryPreview *preview = slide->preview();
    EXPECT_EQ(preview->tabs().index(), 2);
    ASSERT_TRUE(preview->grid());
    auto *refs = qobject_cast<JournalReferencesPreview *>(preview->body());
    ASSERT_TRUE(refs);
    EXPECT_EQ(refs->mode(), JournalRefsMode::passages);
    auto *timeline = qobject_cast<_ScriptureTimeline *>(refs->fade()->current());
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->rows().size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Among the four rows only the one at index 3 may count as last, since that flag goes with
        // leaving out the connecting line.
        EXPECT_EQ(timeline->rows()[i]->isLast(), i == 3);
    }
    // The last row draws no line below its circle: its bottom strip under the rail is clear.
    const QImage last = grabbed(timeline->rows().last());
    const QImage first = grabbed(timeline->rows().first());
    // Both samples sit under the rail, two pixels above the lower edge. They differ because the
    // first row's line runs on there.
    EXPECT_NE(first.pixel(11, first.height() - 2), last.pixel(11, last.height() - 2));

    // The mode is moved away from its default on purpose; otherwise the check after the tab round
    // trip would prove nothing.
    refs->setMode(JournalRefsMode::topics);
    frames.advanceInFrames(200ms);
    EXPECT_EQ(refs->mode(), JournalRefsMode::topics);

    preview->tabs().animateTo(0);
    frames.advanceInFrames(400ms);
    EXPECT_TRUE(qobject_cast<JournalSummaryPreview *>(preview->body()));
    preview->tabs().animateTo(2);
    frames.advanceInFrames(400ms);
    // The body is looked up again after the trip through the summary tab. It opens on passages, so
    // the chosen mode lives in the body and not in the preview around it.
    auto *again = qobject_cast<JournalReferencesPreview *>(preview->body());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->mode(), JournalRefsMode::passages);
}

TEST_F(ShowcaseSlidesTest, AJournalTabChangeCrossFadesInsideAGrowingHeight)
{
    ScopedMotionPolicy motion(true);
    auto slide = shown(std::make_unique<WelcomeJournalSlide>(nullptr, &frames), QSize(460, 1400));
    JournalEntryPreview *preview = slide->preview();
    // Taken before the tab changes, to show later that the new body really calls for another
    // height.
    const int before = preview->heightBox()->targetHeight();
    preview->tabs().animateTo(3);
    TestSupport::pumpEvents();
    frames.advance(16ms);
    EXPECT_TRUE(preview->fade()->isSwitching());
    EXPECT_TRUE(preview->heightBox()->isAnimating());
    EXPECT_NE(preview->heightBox()->targetHeight(), before);
    // Now 186 ms in, the height is still moving. The fade has to be over by 216 ms and the height
    // by 276 ms, so the box settles no earlier than the content it holds.
    frames.advance(170ms);
    EXPECT_TRUE(preview->heightBox()->isAnimating());
    frames.advanceInFrames(30ms);
    EXPECT_FALSE(preview->fade()->isSwitching());
    frames.advanceInFrames(60ms);
    EXPECT_FALSE(preview->heightBox()->isAnimating());
}

TEST_F(ShowcaseSlidesTest, TheQuizIsShownAnsweredAndIgnoresTaps)
{
    ScopedMotionPolicy motion(false);
    auto slide = shown(std::make_unique<WelcomeJournalSlide>(nullptr, &frames), QSize(460, 1400));
    JournalEntryPreview *preview = slide->preview();
    preview->tabs().animateTo(3);
    TestSupport::pumpEvents();
    auto *quiz = qobject_cast<JournalQuizPreview *>(preview->body());
    ASSERT_TRUE(quiz);
    ASSERT_EQ(quiz->options().size(), 3);
    for (_QuizOption *option : quiz->options()) {
        // Option 2 is the correct answer and has the marked border from the start, while the
        // others keep the ordinary one.
        EXPECT_EQ(option->borderColour().toArgb(), option->option().number == 2 ? kJournalShowcaseCorrect : AppColors::border().toArgb());
    }
    // Taken before the clicks, because a tap that changed any pixel of the quiz, be it a border or
    // a highlight, has to be noticed.
    const QImage before = grabbed(quiz);
    for (_QuizOption *option : quiz->options()) {
        QTest::mouseClick(option, Qt::LeftButton);
    }
    TestSupport::pumpEvents();
    EXPECT_EQ(grabbed(quiz), before);
    // The same widget must still be there; a rebuilt quiz could look identical and slip past the
    // picture comparison.
    EXPECT_EQ(preview->body(), quiz);
}
