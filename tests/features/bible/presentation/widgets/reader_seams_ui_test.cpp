/*
 * Drives the header reference, the seams between chapters, the bookmark excerpt and the rainbow
 * pill directly, and reads back the text, sizes and colours they report. Timing stays in the
 * tests' hands: animations move when a ManualTickerProvider is advanced, and a verse read finishes
 * when a promise kept by the test is fulfilled. Posted events are pumped before an expectation
 * that depends on them. Two local helpers count layout requests and turn a future into a Task.
 */
#include "constants/bible_translations.h"
#include "features/bible/presentation/widgets/marks/bookmark_excerpt.h"
#include "features/bible/presentation/widgets/reading_surface/continuous_rows.h"
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/bible_chapter_divider.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "support/test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts the layout requests that reach a widget.
class LayoutRequests : public QObject
{
public:
    int count = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not change how the
    // layout behaves.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++count;
        }
        return false;
    }
};

// The future is taken by value so that the coroutine's frame owns a copy while it is suspended; a
// reference could dangle once the caller's temporary is gone.
Task<QString> awaitText(SharedFuture<QString> future)
{
    co_return co_await future;
}

} // namespace

TEST(ReaderHeaderReferenceTest, TheVerseNumberFollowsScrollingWithoutRelayout)
{
    QWidget parent;
    auto *reference = new ReaderHeaderReference(&parent);
    reference->setGeometry(0, 0, 360, 40);
    parent.resize(400, 40);
    parent.show();
    reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, 1), true});
    // Pumped before the filters go in, so the layout caused by showing the parent and setting the
    // first content is not counted.
    TestSupport::pumpFrame();
    const QRectF box = reference->numberBox();
    LayoutRequests requests;
    // Qt posts a LayoutRequest to the parent when a visible child outside any layout calls
    // updateGeometry, so the parent is watched as well as the widget itself.
    parent.installEventFilter(&requests);
    reference->installEventFilter(&requests);
    // The verse goes from one digit to two at 10, so an unchanged number box means that its width
    // does not follow the digits on show.
    for (int verse = 2; verse <= 40; ++verse) {
        reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(119, verse), true});
        reference->repaint();
        // Layout requests are posted rather than sent at once; without pumping here the count
        // could stay at 0 just because they had not arrived.
        TestSupport::pumpEvents();
    }
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(reference->numberBox(), box);
    EXPECT_EQ(reference->shownText(), "Psalms 119:40");
    // Another chapter's top verse: the chapter alone.
    reference->setContent({QStringLiteral("Psalms"), 119, 176, std::make_pair(120, 1), true});
    EXPECT_EQ(reference->numberText(), "119");

    // A new chapter changes the box: that is laid out again.
    reference->setContent({QStringLiteral("Psalms"), 120, 7, std::make_pair(120, 1), true});
    TestSupport::pumpEvents();
    EXPECT_GT(requests.count, 0);
}

// The name gives way before the size does: first the full name, then the abbreviation, then a
// smaller fit scale, and in the end the row scale as well.
TEST(ReaderHeaderReferenceTest, ANarrowHeaderAbbreviatesThenShrinks)
{
    ReaderHeaderReference reference;
    reference.setContent({QStringLiteral("1 Corinthians"), 13, 13, std::make_pair(13, 4), true});
    // Qt holds back the resize event of a widget that is not shown, so the getters have to answer
    // for the current size without one.
    reference.resize(600, 40);
    EXPECT_EQ(reference.shownName(), "1 Corinthians");
    EXPECT_DOUBLE_EQ(reference.fitScale(), 1.0);
    // The hint is measured while the full name is in use, so 20 px less is too narrow for that
    // name.
    reference.resize(int(reference.sizeHint().width() - 20), 40);
    EXPECT_EQ(reference.shownName(), "1 Cor");
    reference.resize(60, 40);
    EXPECT_LT(reference.fitScale(), 1.0);
    // The fit scale has a floor of 0.2; the small tolerance absorbs floating-point error at the
    // floor itself.
    EXPECT_GE(reference.fitScale(), 0.2 - 1e-9);
    reference.resize(12, 40);
    EXPECT_LT(reference.rowScale(), 1.0);
    // At 12 px wide the number must still end inside the widget, with half a pixel allowed for
    // rounding.
    EXPECT_LE(reference.numberBox().right(), 12.5);
}

TEST(ReaderHeaderReferenceTest, RightToLeftTheRowStartsAtTheRightEdge)
{
    ReaderHeaderReference reference;
    reference.setLayoutDirection(Qt::RightToLeft);
    reference.setContent({QStringLiteral("John"), 3, 36, std::make_pair(3, 16), true});
    reference.resize(400, 40);
    // The name comes first at the right edge, so the number closes the row at its left end. A
    // target of 2 with a tolerance of 2 lets the number start from 0 to 4 px inside that end.
    EXPECT_NEAR(reference.numberBox().left(), 400 - reference.sizeHint().width() + 2, 2);
    const QImage image = TestSupport::renderWidget(&reference);
    TestSupport::saveGrab(image, QStringLiteral("reader_header_rtl"));
}

TEST(ChapterSeamsTest, DividersFollowTheDropCapSetting)
{
    const AnchorKey key;
    ChapterDividerStyle dropCap;
    dropCap.readingFontPx = 18;
    dropCap.dropCap = true;
    // With the drop cap on, a chapter inside the book gets a plain gap 28 high and no text, while
    // the chapter that opens a book still shows the book's name.
    BibleChapterDivider inBook(QStringLiteral("Matthew"), 2, false, key, dropCap);
    EXPECT_EQ(inBook.text(), "");
    EXPECT_DOUBLE_EQ(inBook.layout(400), 28);
    BibleChapterDivider bookStart(QStringLiteral("Matthew"), 1, true, key, dropCap);
    EXPECT_EQ(bookStart.text(), "MATTHEW");
    EXPECT_GT(bookStart.layout(400), 44);

    // The copy keeps the reading size of 18, and 18 × 1.25 gives the 22.5 expected below.
    ChapterDividerStyle plain = dropCap;
    plain.dropCap = false;
    BibleChapterDivider romans(QStringLiteral("Romans"), 2, false, key, plain);
    EXPECT_EQ(romans.text(), "ROMANS 2");
    // 1.25 times the reading size.
    EXPECT_DOUBLE_EQ(romans.font().pointSizeF(), fontPx(22.5).pointSizeF());
    EXPECT_TRUE(romans.font().bold());
}

TEST(ChapterSeamsTest, TheSeamCreditFallsBackToTheAbbreviation)
{
    // Copied by value, so the resets below leave the shared translation table as it is for other
    // tests.
    BibleTranslation translation = *translationById(QStringLiteral("nasb"));
    translation.copyrightLine.reset();
    EXPECT_EQ(BookSeamCredit(translation).text(), "NASB 1995");
    translation.shortLabel.reset();
    EXPECT_EQ(BookSeamCredit(translation).text(), "NASB");
    translation.copyrightLine = QStringLiteral("© The Lockman Foundation");
    EXPECT_EQ(BookSeamCredit(translation).text(), "NASB · © The Lockman Foundation");
}

TEST(ChapterSeamsTest, TheAttributionShowsTheReaderCreditOrTheNoticeAndItsLinks)
{
    int legal = 0;
    QStringList notices;
    ChapterEndAttribution::Actions actions;
    // The callbacks hold references to the counter and the list, so both are declared before the
    // attributions and outlive them.
    actions.openLegal = [&legal] { ++legal; };
    actions.openNotice = [&notices](const QString &address) { notices.append(address); };

    ChapterEndAttribution esv({}, *translationById(QStringLiteral("esv")), actions);
    // Layout comes before the tap, because the tap aims at the centre of a rectangle that layout
    // places.
    esv.layout(600);
    EXPECT_EQ(esv.lines().first(), "ENGLISH STANDARD VERSION");
    EXPECT_EQ(esv.lines()[1], *readerCreditFor(QStringLiteral("esv")));
    EXPECT_TRUE(esv.noticeLinkText().isEmpty());
    EXPECT_EQ(esv.buttonText(), "Copyright & permissions");
    esv.tap(esv.buttonRect().center());
    EXPECT_EQ(legal, 1);

    ChapterEndAttribution nasb({}, *translationById(QStringLiteral("nasb")), actions);
    nasb.layout(600);
    EXPECT_EQ(nasb.noticeLinkText(), "www.lockman.org");
    EXPECT_EQ(nasb.buttonText(), "Learn more");
    // The link's text leaves off the scheme, but the callback must receive the complete address.
    nasb.tap(nasb.noticeLinkRect().center());
    EXPECT_EQ(notices, QStringList{"https://www.lockman.org"});

    ChapterEndAttribution nkjv({}, *translationById(QStringLiteral("nkjv")), actions);
    EXPECT_TRUE(nkjv.lines().contains(QStringLiteral("Delivered via API.Bible")));

    // The layout height can be fractional; rounding it up keeps the last line from being cut off
    // in the image.
    QImage image(600, int(std::ceil(nasb.layout(600))), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    nasb.paint(painter, QRectF(0, 0, 600, image.height()));
    // The painter has to let go of the image before the image is saved.
    painter.end();
    TestSupport::saveGrab(image, QStringLiteral("chapter_end_attribution"));
}

TEST(ChapterSeamsTest, ABookmarkExcerptDropsALateLoadAndRunsRightToLeftForHebrew)
{
    // Keeping one promise per verse lets the test finish the reads in whatever order it likes,
    // here the abandoned verse 16 before the wanted verse 17.
    QHash<int, Promise<QString>> pending;
    BookmarkExcerptReads reads;
    reads.getVerse = [&pending](QString, int, int verse, QString) { return awaitText(pending[verse].future()); };
    BookmarkExcerpt excerpt({QStringLiteral("kjv"), QStringLiteral("john"), 3, 16}, nullptr, reads);
    excerpt.setFields({QStringLiteral("kjv"), QStringLiteral("john"), 3, 17});
    // This answer arrives after the excerpt has moved on to verse 17, so it must be dropped and
    // the text stays empty.
    pending[16].setValue(QStringLiteral("For God so loved the world"));
    TestSupport::pumpEvents();
    EXPECT_EQ(excerpt.text(), "");
    pending[17].setValue(QStringLiteral("For God sent not his Son"));
    TestSupport::pumpEvents();
    EXPECT_EQ(excerpt.text(), "For God sent not his Son");
    EXPECT_EQ(excerpt.textDirection(), Qt::LeftToRight);

    excerpt.setFields({QStringLiteral("wlc"), QStringLiteral("genesis"), 1, 1});
    // Changing the fields clears the old text at once. The direction is already right to left with
    // no text loaded, so it comes from the translation and not from the words.
    EXPECT_EQ(excerpt.text(), "");
    EXPECT_EQ(excerpt.textDirection(), Qt::RightToLeft);
}

TEST(RainbowSweepIconTest, TheSweepTurnsOnlyWhileAnimationsAreOn)
{
    ManualTickerProvider frames;
    {
        // The inner scope ends this policy before the one with animations off begins, and the
        // icon, declared after it, is destroyed first.
        ScopedMotionPolicy motion(true);
        RainbowSweepIcon icon(QStringLiteral("auto_awesome"), 14, nullptr, &frames);
        icon.show();
        EXPECT_TRUE(icon.spinning());
        frames.advanceInFrames(std::chrono::milliseconds(800));
        // A quarter turn in 800 ms makes a full turn 3200 ms; the tolerance covers time advanced
        // in whole frames.
        EXPECT_NEAR(icon.turn(), 0.25, 0.02);
        // Equal first and last colours let the sweep close on itself without a visible seam, so
        // the 7 entries hold 6 steps around the circle.
        EXPECT_EQ(RainbowSweepIcon::sweepColors().front(), RainbowSweepIcon::sweepColors().back());
        EXPECT_EQ(RainbowSweepIcon::sweepColors().size(), 7u);
    }
    ScopedMotionPolicy still(false);
    RainbowSweepIcon icon(QStringLiteral("auto_awesome"), 14, nullptr, &frames);
    icon.show();
    frames.advanceInFrames(std::chrono::milliseconds(800));
    EXPECT_FALSE(icon.spinning());
    EXPECT_DOUBLE_EQ(icon.turn(), 0.0);
}

TEST(RainbowHeaderPillTest, APressFillsThePillWithThePrimaryColourOver120Milliseconds)
{
    ManualTickerProvider frames;
    ScopedMotionPolicy motion(true);
    int taps = 0;
    RainbowHeaderPill::Options options;
    options.label = QStringLiteral("Commentary");
    options.semanticLabel = QStringLiteral("Open the commentary");
    options.onTap = [&taps] { ++taps; };
    RainbowHeaderPill pill(options, nullptr, &frames);
    pill.resize(pill.sizeHint());
    pill.show();
    EXPECT_DOUBLE_EQ(pill.fill()->amount(), 0.0);

    // The mouse events go to the bounce widget inside the pill, so the centre is taken in that
    // widget's own coordinates.
    QWidget *target = pill.bounce();
    const QPointF centre = QRectF(target->rect()).center();
    TestSupport::sendMouse(target, QEvent::MouseButtonPress, centre);
    // Halfway through the 120 ms the amount is only required to lie strictly between the ends,
    // which leaves the easing curve free.
    frames.advanceInFrames(std::chrono::milliseconds(60));
    EXPECT_GT(pill.fill()->amount(), 0.0);
    EXPECT_LT(pill.fill()->amount(), 1.0);
    frames.advanceInFrames(std::chrono::milliseconds(60));
    EXPECT_DOUBLE_EQ(pill.fill()->amount(), 1.0);
    // The fill alone, without the window's background behind it.
    auto fillOnly = [&pill] {
        QImage image(pill.fill()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves unpainted pixels transparent, so the
        // alpha read below is the fill's own.
        pill.fill()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QImage grab = fillOnly();
    // Sampled 4 px in from the right edge at mid-height. An opacity of 0.16 is 40.8 out of 255, so
    // alpha values from 39 to 42 pass.
    const QColor pressed = grab.pixelColor(grab.width() - 4, grab.height() / 2);
    EXPECT_NEAR(pressed.alpha(), 0.16 * 255, 2);

    // The tap is reported on release, without waiting for the fill to fade.
    TestSupport::sendMouse(target, QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(taps, 1);
    frames.advanceInFrames(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(pill.fill()->amount(), 0.0);
    grab = fillOnly();
    EXPECT_EQ(grab.pixelColor(grab.width() - 4, grab.height() / 2).alpha(), 0);
}
