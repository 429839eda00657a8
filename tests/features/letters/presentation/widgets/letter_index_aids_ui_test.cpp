/*
 * Drives the index rail, its tiles, the quick scroller, the contents sheet and the back-to-top
 * button against a real scroll view filled with synthetic rows. The page tests build an AidsPage,
 * attach a widget to its view, move the view and read the widget's state back. Row offsets are
 * known only after a layout and a frame, so settle() comes before expectations on measured
 * positions. Animated moves are stepped by hand through the manual tickers of the page or of the
 * navigator window, so each wait in the tests is simulated time.
 */
#include "features/letters/presentation/widgets/letter_index_aids.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/synthetic_rows.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// A long page of 40 rows of 100 px, each carrying one anchor at its top, built only near
// the viewport (a small cache extent), so the far anchors stay unmeasured.
struct AidsPage
{
    // With a parent, the view is built inside that widget and takes its size from it, so the size
    // argument is ignored. Without one, the fixture creates a host and owns it through owned.
    explicit AidsPage(QSize size, int rows = 40, double rowHeight = 100.0, QWidget *parent = nullptr)
        : source(SyntheticSource::uniform(rows, rowHeight))
    {
        host = parent ? parent : new QWidget;
        if (!parent) {
            owned.reset(host);
            host->resize(size);
        }
        page = new ReaderScrollView(host);
        page->setTickerProvider(&frames);
        page->setCacheExtent(100.0);
        for (int i = 0; i < rows; ++i) {
            // The row and the reference share one key, which ties list entry i to row i. An entry
            // whose key sits on no row can never be measured.
            AnchorKey key;
            source.anchors[i] = RowAnchor{key, 0.0};
            LetterAnchorRef anchor;
            anchor.key = key;
            anchor.label = QStringLiteral("Chapter %1").arg(i + 1);
            // The callback captures this, and widgets hold copies of the anchors, so the fixture
            // has to stay alive as long as a widget can still run a jump.
            anchor.onJump = [this, i] { jumps << i; };
            anchors.push_back(anchor);
        }
        page->setSources(nullptr, &source);
        page->setGeometry(QRect(QPoint(0, 0), host->size()));
        host->show();
        settle();
    }
    ~AidsPage()
    {
        // Under a foreign parent the view outlives this struct, so it must let go of source before
        // that member is destroyed.
        if (page) {
            page->setSources(nullptr, nullptr);
        }
    }

    // Repeats layout and frame, because positions measured in one round can change what the next
    // one builds. The parameter hides the member frames: no ticker is advanced here, so running
    // animations need frames.advance as well.
    void settle(int frames = 4)
    {
        for (int i = 0; i < frames; ++i) {
            page->ensureLayout();
            pumpFrame();
        }
    }
    // Use this when the rows around the new position must be measured before the check. A bare
    // page->jumpTo shows only what a widget does directly in response to the scroll.
    void scrollTo(double pixels)
    {
        page->jumpTo(pixels);
        settle();
    }

    // The declaration order matters: members are destroyed in reverse, so owned deletes the widget
    // tree while frames and source, to which the view has pointers, still exist.
    ManualTickerProvider frames;
    SyntheticSource source;
    std::unique_ptr<QWidget> owned;
    QWidget *host = nullptr;
    ReaderScrollView *page = nullptr;
    std::vector<LetterAnchorRef> anchors;
    QList<int> jumps;
};

QWidget *railFooter(int height)
{
    auto *footer = new QWidget;
    footer->setFixedHeight(height);
    return footer;
}

// Sets done only once the jump's task has finished. The parameters are copied into the coroutine,
// but both are pointers, so rail and the flag must stay valid until then.
Task<> railJumpAndMark(LetterIndexRail *rail, int index, bool *done)
{
    co_await rail->jumpTo(index);
    *done = true;
}

} // namespace

TEST(LetterIndexRailTest, SitsTopRightAndFollowsTheReader)
{
    ScopedMotionPolicy still(false);
    AidsPage page(QSize(1400, 900));
    auto *rail = new LetterIndexRail(page.page, page.anchors, nullptr, page.host, &page.frames);
    // Before any measurement the first row is current.
    EXPECT_EQ(rail->header()->positionText(), QStringLiteral("1/40"));
    page.settle();

    // The left edge is 1400 - 16 - 248 = 1136. The height stops at 720 although 900 - 24 = 876
    // would be available.
    EXPECT_EQ(rail->geometry(), QRect(1400 - 16 - 248, 8, 248, 720));
    const auto &offsets = rail->storedOffsets();
    ASSERT_EQ(offsets.size(), 40u);
    EXPECT_EQ(offsets[0], 0.0);
    EXPECT_EQ(offsets[5], 500.0);
    // Rows beyond the cache extent are not built: empty offsets, never current.
    EXPECT_FALSE(offsets[39].has_value());

    // Rows are 100 px tall, so offset 1000 is the top of row 10, which the header counts from one
    // as 11.
    page.scrollTo(1000.0);
    EXPECT_EQ(rail->currentIndex(), 10);
    EXPECT_EQ(rail->header()->positionText(), QStringLiteral("11/40"));
    EXPECT_TRUE(rail->list()->tile(10) && rail->list()->tile(10)->isCurrent());
    EXPECT_EQ(rail->lastRevealedIndex(), 10);
    // The rail's own rows are built lazily.
    EXPECT_LT(rail->list()->view()->rowsBuiltCount(), 40u);

    // A step that keeps the anchor and moves the progress by less than 0.004 rebuilds nothing.
    page.scrollTo(1001.0);
    // Counted after settling, so that only the bare jumps below can add to it. The page scrolls
    // over about 4000 - 900 = 3100 px, so the 2 px step is roughly 0.0006 of the progress.
    const int before = rail->rebuildCount();
    page.page->jumpTo(1003.0);
    EXPECT_EQ(rail->rebuildCount(), before);
    // These 97 px are about 0.03 of the progress and also reach row 11, so both the anchor and the
    // progress call for a rebuild.
    page.page->jumpTo(1100.0);
    EXPECT_GT(rail->rebuildCount(), before);
}

TEST(LetterIndexRailTest, HeightIsCappedByTheArea)
{
    AidsPage page(QSize(1400, 400));
    auto *rail = new LetterIndexRail(page.page, page.anchors, railFooter(60), page.host, &page.frames);
    page.settle();
    EXPECT_EQ(rail->height(), 400 - 24);
    // QRect::bottom() is top + height - 1, hence the + 1. Card, gap and footer together fill the
    // 376 px, so a taller footer takes its height from the card.
    EXPECT_EQ(rail->footer()->geometry().bottom() + 1, 400 - 24);
    EXPECT_EQ(rail->card()->height() + LetterIndexRail::kFooterGap + 60, 400 - 24);
}

TEST(LetterIndexRailTest, EmptyListsShowOnlyWhatThereIs)
{
    AidsPage page(QSize(1400, 900));
    auto *bare = new LetterIndexRail(page.page, {}, nullptr, page.host, &page.frames);
    EXPECT_FALSE(bare->isVisible());

    auto *withFooter = new LetterIndexRail(page.page, {}, railFooter(80), page.host, &page.frames);
    page.settle();
    EXPECT_TRUE(withFooter->isVisible());
    EXPECT_FALSE(withFooter->card()->isVisible());
    // Only the footer, without card or gap.
    EXPECT_EQ(withFooter->footer()->geometry().top(), 0);
    EXPECT_EQ(withFooter->height(), 80);
}

TEST(LetterIndexRailTest, NewListsAndNewPages)
{
    AidsPage page(QSize(1400, 900));
    auto *rail = new LetterIndexRail(page.page, page.anchors, nullptr, page.host, &page.frames);
    page.settle();
    page.scrollTo(600.0);
    ASSERT_EQ(rail->lastRevealedIndex(), 6);

    // The same count with other keys keeps the measured offsets.
    std::vector<LetterAnchorRef> other = page.anchors;
    for (auto &anchor : other) {
        // A new key differs from the old one, while labels and order stay the same.
        anchor.key = AnchorKey();
    }
    // Taken as a copy: a reference to the rail's own offsets would compare them with themselves
    // after setAnchors.
    const AnchorOffsets kept = rail->storedOffsets();
    rail->setAnchors(other);
    EXPECT_EQ(rail->storedOffsets(), kept);

    // Another count drops the offsets, the row keys and the revealed row.
    std::vector<LetterAnchorRef> fewer(page.anchors.begin(), page.anchors.begin() + 10);
    rail->setAnchors(fewer);
    EXPECT_TRUE(rail->storedOffsets().empty());
    EXPECT_FALSE(rail->list()->rowKey(20).has_value());
    // With the offsets gone the rail falls back to the first row, although the page still stands
    // at 600. Once settled it measures the ten anchors again and returns to row 6.
    EXPECT_EQ(rail->header()->positionText(), QStringLiteral("1/10"));
    page.settle();
    EXPECT_EQ(rail->storedOffsets().size(), 10u);
    EXPECT_EQ(rail->currentIndex(), 6);

    // A new page takes the listener over.
    AidsPage second(QSize(1400, 900), 40, 100.0, page.host);
    rail->setScrollView(second.page);
    // Read after the switch, since setScrollView may itself rebuild. The old page is moved first,
    // to show that it no longer reaches the rail.
    const int before = rail->rebuildCount();
    page.page->jumpTo(3000.0);
    EXPECT_EQ(rail->rebuildCount(), before);
    second.page->jumpTo(3000.0);
    EXPECT_GT(rail->rebuildCount(), before);
}

TEST(LetterIndexRailTest, AJumpRunsTheAnchorsCallbackThenScrolls)
{
    ScopedMotionPolicy moving(true);
    AidsPage page(QSize(1400, 900));
    auto *rail = new LetterIndexRail(page.page, page.anchors, nullptr, page.host, &page.frames);
    page.settle();

    bool done = false;
    // The returned task is dropped, yet the next line already finds 7 in jumps: the callback runs
    // at once, before any animation time has passed.
    railJumpAndMark(rail, 7, &done);
    EXPECT_EQ(page.jumps, QList<int>({7}));
    // At 160 ms the page is between start and target, and after 320 ms it stands at 7 * 100 = 700.
    // The flag is read one frame later, when the waiting coroutine has had its chance to go on.
    page.frames.advance(160ms);
    EXPECT_GT(page.page->pixels(), 0.0);
    EXPECT_LT(page.page->pixels(), 700.0);
    page.frames.advance(160ms);
    pumpFrame();
    EXPECT_DOUBLE_EQ(page.page->pixels(), 700.0);
    EXPECT_TRUE(done);

    // An anchor whose row is not built: its callback runs, the page does not move.
    page.jumps.clear();
    rail->jumpTo(39);
    // Longer than the 320 ms the earlier jump needed, so a scroll started by mistake would show in
    // the offset.
    page.frames.advanceInFrames(400ms);
    EXPECT_EQ(page.jumps, QList<int>({39}));
    EXPECT_DOUBLE_EQ(page.page->pixels(), 700.0);
}

TEST(LetterIndexTileTest, HeadingsCurrentRowsAndLeads)
{
    // Heading rows stand 8 px below the row above, others 2, and take the larger label.
    const double plain = LetterIndexTile::heightFor(QStringLiteral("One"), false, false, false, 232);
    const double heading = LetterIndexTile::heightFor(QStringLiteral("One"), true, true, false, 232);
    // The plain row comes to 36.9 px and the heading to 45.5 px, each with one line at 1.3 times
    // its font size.
    EXPECT_DOUBLE_EQ(plain, 2 + 2 + 16 + 13 * 1.3);
    EXPECT_DOUBLE_EQ(heading, 8 + 2 + 16 + 15 * 1.3);
    // Two lines at most.
    const QString longLabel = QStringLiteral("word ").repeated(80);
    // Eighty words would wrap to many more lines at this width, but the height stays at 2 + 2 + 16
    // + 33.8 = 53.8 px.
    EXPECT_DOUBLE_EQ(LetterIndexTile::heightFor(longLabel, false, false, false, 232), 2 + 2 + 16 + 2 * 13 * 1.3);

    LetterIndexTile current(QStringLiteral("Q. 1 \u00B7 Comfort"), true, false, true, {});
    EXPECT_EQ(current.baseFont().weight(), QFont::Bold);
    EXPECT_EQ(current.split().lead, QStringLiteral("Q. 1"));
    LetterIndexTile other(QStringLiteral("Two"), false, false, false, {});
    EXPECT_EQ(other.baseFont().weight(), QFont::Medium);
    EXPECT_DOUBLE_EQ(fontPxOf(other.baseFont()), 13.0);

    // The current row: the primary colour at 14 % behind it, a bar along its left edge.
    AppColors::resetToInitial();
    QImage image(232, int(current.layout(232)), QImage::Format_ARGB32_Premultiplied);
    // On a transparent image the alpha of a pixel is the tile's own. On an opaque ground the 14 %
    // could not be read back.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    current.paint(painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    const QColor bar = image.pixelColor(1, image.height() / 2);
    const QColor primary = toQColor(AppColors::primary());
    EXPECT_NEAR(bar.red(), primary.red(), 40);
    const QColor fill = image.pixelColor(image.width() - 12, image.height() / 2);
    EXPECT_NEAR(fill.alphaF(), 0.14, 0.03);
}

TEST(LetterQuickScrollerTest, ThumbBubbleAndDrag)
{
    ScopedMotionPolicy still(false);
    AidsPage page(QSize(420, 860));
    auto *scroller = new LetterQuickScroller(page.page, page.anchors, page.host, &page.frames);
    page.settle();
    ASSERT_TRUE(scroller->thumbShown());
    // The track leaves 16 px free at each end and the thumb is 56 px tall, so its top moves over
    // 772 px. Halfway down the page it stands at 16 + 386 = 402.
    const double travel = 860 - 32 - 56;
    EXPECT_DOUBLE_EQ(scroller->thumbRect().top(), 16.0);
    EXPECT_DOUBLE_EQ(scroller->thumbRect().right(), 420 - 6);

    // The thumb follows every scroll.
    const double extent = page.page->maxScrollExtent();
    page.scrollTo(extent / 2);
    EXPECT_NEAR(scroller->thumbRect().top(), 0.5 * travel + 16, 1e-6);
    EXPECT_FALSE(scroller->bubble()->isVisible());

    // A drag started mid-thumb keeps the thumb's middle under the pointer.
    const double middle = scroller->thumbRect().center().y();
    TestSupport::sendMouse(scroller, QEvent::MouseButtonPress, QPointF(scroller->thumbRect().center().x(), middle));
    EXPECT_TRUE(scroller->isDragging());
    EXPECT_DOUBLE_EQ(scroller->grabOffset(), 28.0);
    // The pointer's 100 px are 100 / 772 of the track, about 0.13, which moves the page by some
    // 407 of its 3140 px.
    TestSupport::sendMouse(scroller, QEvent::MouseMove, QPointF(scroller->thumbRect().center().x(), middle + 100));
    page.settle();
    EXPECT_NEAR(scroller->thumbRect().center().y(), middle + 100, 1e-6);

    // While held, the bubble names the anchor at the offset, 44 from the right at thumb top + 6.
    ASSERT_TRUE(scroller->bubble()->isVisible());
    EXPECT_EQ(scroller->bubble()->label(), *scroller->labelForOffset(page.page->pixels()));
    // The widget reaches 14 px beyond the bubble on each side, so that margin comes off before its
    // position is compared.
    const QRect bubble = scroller->bubble()->geometry().adjusted(14, 14, -14, -14);
    EXPECT_EQ(bubble.right() + 1, 420 - 44);
    EXPECT_NEAR(bubble.top(), scroller->thumbRect().top() + 6, 1.0);

    // The ends of the track reach the ends of the page exactly.
    scroller->dragUpdate(100000.0);
    EXPECT_DOUBLE_EQ(page.page->pixels(), page.page->maxScrollExtent());
    scroller->dragUpdate(-500.0);
    EXPECT_DOUBLE_EQ(page.page->pixels(), 0.0);
    TestSupport::sendMouse(scroller, QEvent::MouseButtonRelease, QPointF(400, 100), Qt::NoButton);
    page.settle();
    EXPECT_FALSE(scroller->isDragging());
    EXPECT_FALSE(scroller->bubble()->isVisible());

    // A start whose position is unknown grabs the thumb's middle.
    scroller->dragStart(std::nullopt);
    EXPECT_DOUBLE_EQ(scroller->grabOffset(), 28.0);
    scroller->dragEnd();
}

TEST(LetterQuickScrollerTest, ShortOrUnlaidPagesShowNothing)
{
    // Less than one and a half screens: no thumb.
    AidsPage shortPage(QSize(420, 860), 10, 120.0);
    auto *scroller = new LetterQuickScroller(shortPage.page, shortPage.anchors, shortPage.host, &shortPage.frames);
    shortPage.settle();
    EXPECT_FALSE(scroller->thumbShown());

    // A page not laid out yet: nothing shown, a remeasure after each build.
    ReaderScrollView loose;
    // Declared after the view it watches, so it is destroyed first.
    LetterQuickScroller unlaid(&loose, {}, nullptr);
    const int measured = unlaid.remeasureCount();
    pumpFrame();
    EXPECT_FALSE(unlaid.thumbShown());
    EXPECT_GT(unlaid.remeasureCount(), measured);

    // Unmeasured offsets: the thumb works, no label.
    AidsPage page(QSize(420, 860));
    // The page is settled but this scroller is new, and no frame runs before the query, so it has
    // not measured any anchor yet.
    LetterQuickScroller fresh(page.page, page.anchors, page.host, &page.frames);
    EXPECT_FALSE(fresh.labelForOffset(0).has_value());
}

TEST(LetterIndexSheetTest, ContentsOpensAtTheCurrentRowAndJumps)
{
    ScopedMotionPolicy still(false);
    // The window must come before the page: AidsPage's destructor still uses its view, which is a
    // child of window.page and would be gone if the window were destroyed first.
    NavigatorWindow window(QSize(420, 860));
    AidsPage page(QSize(420, 860), 40, 100.0, window.page);
    page.page->setGeometry(window.page->rect());
    page.settle();

    auto *fab = new LetterIndexFab(page.page, page.anchors, window.page);
    // The button's widget is 10 px larger on each side than the visible button. The last - 1 is
    // there because QRect's bottom is the last row inside it.
    EXPECT_EQ(fab->geometry().adjusted(10, 10, -10, -10).bottomLeft(), QPoint(16, 860 - 16 - 1));

    page.scrollTo(1200.0);
    fab->open();
    pumpFrame();
    auto *sheet = window.navigator.findChild<LetterIndexSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentIndex(), 12);
    EXPECT_EQ(sheet->header()->positionText(), QStringLiteral("13/40"));

    // The sheet does not follow the page.
    page.page->jumpTo(0.0);
    pumpFrame();
    EXPECT_EQ(sheet->header()->positionText(), QStringLiteral("13/40"));

    // A row closes the sheet, runs the jump and scrolls the page.
    sheet->jumpTo(3);
    // These tickers belong to the window and run the sheet's closing. The page's own tickers are
    // not advanced: with motion off, the scroll to row 3 at 300 px happens at once.
    window.frames.advanceInFrames(400ms);
    page.settle();
    EXPECT_EQ(page.jumps, QList<int>({3}));
    EXPECT_DOUBLE_EQ(page.page->pixels(), 300.0);
    EXPECT_FALSE(SheetHost::isSheetOpen(window.page));
}

TEST(LetterIndexSheetTest, UnbuiltAnchorsOpenWithTheFirstRowCurrent)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow window(QSize(420, 860));
    AidsPage page(QSize(420, 860), 40, 100.0, window.page);
    page.page->setGeometry(window.page->rect());
    page.settle();
    // Their keys sit on no row, so no offset can be found for them even with the page at 2000, and
    // the sheet falls back to index 0.
    std::vector<LetterAnchorRef> loose(3);
    for (int i = 0; i < 3; ++i) {
        loose[std::size_t(i)].label = QStringLiteral("Loose %1").arg(i);
    }
    page.scrollTo(2000.0);
    LetterIndexFab fab(page.page, loose, window.page);
    fab.open();
    pumpFrame();
    auto *sheet = window.navigator.findChild<LetterIndexSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentIndex(), 0);
}

TEST(LetterBackToTopFabTest, ShowsPastFiveHundredAndScrollsHome)
{
    ScopedMotionPolicy moving(true);
    AidsPage page(QSize(420, 860));
    auto *button = new LetterBackToTopFab(page.page, 44, 16, page.host, &page.frames);
    // The arguments 44 and 16 are the distances from the right and bottom edges: the 48 px button
    // starts at x = 328 and y = 796.
    EXPECT_EQ(button->geometry().adjusted(10, 10, -10, -10), QRect(420 - 44 - 48, 860 - 16 - 48, 48, 48));
    // While hidden, the button still covers its place on the page, so the mouse has to pass
    // through it to the reader below.
    EXPECT_TRUE(button->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The limit is exclusive: exactly 500 keeps the button hidden, and half a pixel more shows it.
    page.page->jumpTo(500.0);
    EXPECT_FALSE(button->isShown());
    page.page->jumpTo(500.5);
    EXPECT_TRUE(button->isShown());
    EXPECT_FALSE(button->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Scale over 220 ms with an overshoot, opacity over 200 ms.
    page.frames.advance(150ms);
    EXPECT_GT(button->scale(), 0.9);
    // The steps add up: 150 + 50 = 200 ms ends the opacity, and 20 ms more ends the scale at 220
    // ms.
    page.frames.advance(50ms);
    EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
    page.frames.advance(20ms);
    EXPECT_DOUBLE_EQ(button->scale(), 1.0);

    // Only a crossing rebuilds it.
    const int rebuilds = button->rebuildCount();
    page.page->jumpTo(900.0);
    page.page->jumpTo(1500.0);
    EXPECT_EQ(button->rebuildCount(), rebuilds);

    button->toTop();
    page.frames.advance(210ms);
    EXPECT_GT(page.page->pixels(), 0.0);
    page.frames.advance(210ms);
    EXPECT_DOUBLE_EQ(page.page->pixels(), 0.0);
    EXPECT_FALSE(button->isShown());
    // The whole way home costs one rebuild, for the single crossing of 500, however many scroll
    // steps the animation takes.
    EXPECT_EQ(button->rebuildCount(), rebuilds + 1);
}

TEST(LetterBackToTopFabTest, WithoutAnimationsEveryMoveIsImmediate)
{
    ScopedMotionPolicy still(false);
    AidsPage page(QSize(420, 860));
    LetterBackToTopFab button(page.page, 16, 14, page.host, &page.frames);
    page.page->jumpTo(2000.0);
    // No ticker is advanced in this test, so scale and opacity must take their end values within
    // jumpTo itself.
    EXPECT_DOUBLE_EQ(button.scale(), 1.0);
    EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    button.toTop();
    EXPECT_DOUBLE_EQ(page.page->pixels(), 0.0);
    EXPECT_DOUBLE_EQ(button.scale(), 0.0);
}
