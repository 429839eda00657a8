/*
 * Checks, through rendered pixels and public getters, how a scroll hint fades the ends of a list,
 * how a pager footer turns clicks into page requests, and how popover carets are drawn and
 * coloured. The scroll tests build a list of red rows on a white page, move it with jumpTo and
 * read the mask stops or a rendered image. The footer test records page requests in a fake
 * controller that starts out detached. The caret test switches the application-wide palette, so it
 * puts the initial one back before it ends.
 */
#include "shared/widgets/scroll_more_hint.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/popover_caret.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/synthetic_rows.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/curves.h"

#include <gtest/gtest.h>

namespace {

// A red list on a white page, so faded edges show as pale pixels.
class RedRow : public ReaderRow
{
public:
    // A fixed height at every width keeps the sums simple: 5 rows take 200 px and fit the
    // fixture's 400 px page, while 40 rows take 1600 px and overflow it.
    double layout(double) override { return 40; }
    void paint(QPainter &painter, const QRectF &rect) override { painter.fillRect(rect, Qt::red); }
};

// The list takes a plain pointer to this source, so the source has to stay alive as long as the
// list may ask it for rows.
class RedSource : public ReaderRowSource
{
public:
    explicit RedSource(int count)
        : count(count)
    { }
    int rowCount() const override { return count; }
    std::unique_ptr<ReaderRow> buildRow(int) override { return std::make_unique<RedRow>(); }
    int count;
};

// A 200 by 400 page with the hint covering all of it. Members are destroyed in reverse order, so
// page, with the hint parented to it, goes before source.
struct HintFixture
{
    explicit HintFixture(int rows, double fade = 24)
        : source(rows)
    {
        // White has full green and the red rows have none, so the green channel alone tells how
        // much of the page shows through a fade.
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, Qt::white);
        page.setPalette(palette);
        list = new ReaderScrollView;
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSources(nullptr, &source);
        hint = new ScrollMoreHint(list, fade, &page);
        hint->setGeometry(0, 0, 200, 400);
        page.resize(200, 400);
        page.show();
        // The tests read stops and extents right after construction, so the layout is forced once
        // the page has its size.
        list->ensureLayout();
    }

    // Writes each mask stop as "position:state", with the position as a fraction of the height.
    // Only an alpha of exactly 0 reads as clear; a partly transparent stop would read as opaque.
    QStringList stops() const
    {
        QStringList list;
        for (const auto &[at, colour] : hint->maskStops()) {
            list << QStringLiteral("%1:%2").arg(at).arg(colour.alpha() == 0 ? "clear" : "opaque");
        }
        return list;
    }

    RedSource source;
    QWidget page;
    ReaderScrollView *list;
    ScrollMoreHint *hint;
};

// Stands in for the real pager: it records the last duration and curve and the pages asked for,
// and moves nothing. It reports no clients until a test sets attached.
class CountingPages : public PageController
{
public:
    bool hasClients() const override { return attached; }
    void animateToPage(int page, int ms, Curve curve) override
    {
        calls << page;
        lastMs = ms;
        lastCurve = curve;
    }
    bool attached = false;
    QList<int> calls;
    int lastMs = 0;
    Curve lastCurve;
};

} // namespace

TEST(ScrollMoreHint, FadesOnlyTheEdgesThatHaveContentBeyondThem)
{
    // With motion off, the chevron's opacity can be checked right after a jump, without waiting
    // for a transition.
    ScopedMotionPolicy motion(false);
    HintFixture shortList(5);
    EXPECT_FALSE(shortList.hint->moreBelow() || shortList.hint->moreAbove());
    EXPECT_TRUE(shortList.stops().isEmpty());
    EXPECT_EQ(shortList.hint->chevronOpacity(), 0.0);

    HintFixture longList(40);
    // The 24 px fade on a 400 px height puts the inner stops at 0.06 and 0.94.
    const QString f = QString::number(24.0 / 400);
    const QString g = QString::number(1 - 24.0 / 400);
    EXPECT_EQ(longList.stops(), (QStringList{"0:opaque", f + ":opaque", g + ":opaque", "1:clear"}));
    EXPECT_EQ(longList.hint->chevronOpacity(), 1.0);
    // The bottom edge really fades into the page; the top does not.
    const QImage shot = TestSupport::renderWidget(&longList.page);
    EXPECT_GT(qGreen(shot.pixel(100, 399)), 200);
    EXPECT_LT(qGreen(shot.pixel(100, 1)), 40);

    longList.list->jumpTo(300);
    EXPECT_EQ(longList.stops(), (QStringList{"0:clear", f + ":opaque", g + ":opaque", "1:clear"}));
    // Stopping 4 px short of the end already counts as the end: the bottom edge turns opaque and
    // the chevron goes, though a few pixels remain.
    longList.list->jumpTo(longList.list->maxScrollExtent() - 4);
    EXPECT_EQ(longList.stops(), (QStringList{"0:clear", f + ":opaque", g + ":opaque", "1:opaque"}));
    EXPECT_EQ(longList.hint->chevronOpacity(), 0.0);

    // An extent beyond 45 % of the height is limited, so the fades never overlap.
    HintFixture wide(40, 300);
    // 300 of 400 px would be 0.75 of the height, so the fade is held at 0.45 and the lower one
    // starts at 1 - 0.45 = 0.55.
    EXPECT_EQ(wide.stops(), (QStringList{"0:opaque", "0.45:opaque", "0.55:opaque", "1:clear"}));
}

// Fading into a colour, the edge is that colour, opaque: what lies under the list (the
// white page here, the reader under a popup) never shows through the fade.
TEST(ScrollMoreHint, AFadeColourVeilsTheEdgesOpaquelyInsteadOfClearingThem)
{
    ScopedMotionPolicy motion(false);
    HintFixture longList(40);
    longList.hint->setFadeColour(Qt::blue);
    TestSupport::pumpEvents();
    const QImage shot = TestSupport::renderWidget(&longList.page);
    // Beside the chevron: the last line is the colour, with no white of the page in it.
    const QColor last(shot.pixel(30, 399));
    EXPECT_GT(last.blue(), 240);
    EXPECT_EQ(last.green(), 0);
    EXPECT_EQ(QColor(shot.pixel(30, 1)), QColor(Qt::red)) << "nothing above: the top is not veiled";
    EXPECT_EQ(QColor(shot.pixel(30, 200)), QColor(Qt::red));
    // Half way into the fade the list and the colour meet.
    const QColor half(shot.pixel(30, 400 - 12));
    // 12 px is half of the 24 px fade, so red and blue should each be near half strength; the
    // bound of 60 leaves room for rounding and the shape of the gradient. Any green would be the
    // white page showing through.
    EXPECT_GT(half.red(), 60);
    EXPECT_GT(half.blue(), 60);
    EXPECT_EQ(half.green(), 0);
}

TEST(PagerNavFooter, ShowsThePositionAndPagesOnlyWhenAttached)
{
    ScopedMotionPolicy motion(true);
    CountingPages pages;
    PagerNavFooter single(&pages, 0, 1);
    EXPECT_EQ(single.positionText(), QStringLiteral("1 / 1"));
    // With a single page there is nowhere to go, so the buttons are not created and both getters
    // return null. Callers must check before using them.
    EXPECT_FALSE(single.previousButton());
    EXPECT_FALSE(single.nextButton());

    // Index 7 is past the end of 5 pages and is brought back to the last one, hence "5 / 5" with
    // only the previous button enabled. The disabled next button carries no tooltip even though
    // one was set.
    PagerNavFooter footer(&pages, 7, 5);
    footer.setTooltips(QStringLiteral("Previous commentary"), QStringLiteral("Next commentary"));
    EXPECT_EQ(footer.positionText(), QStringLiteral("5 / 5"));
    EXPECT_TRUE(footer.previousButton()->isEnabled());
    EXPECT_FALSE(footer.nextButton()->isEnabled());
    EXPECT_EQ(footer.previousButton()->toolTip(), QStringLiteral("Previous commentary"));
    EXPECT_TRUE(footer.nextButton()->toolTip().isEmpty());

    footer.setIndex(0);
    EXPECT_FALSE(footer.previousButton()->isEnabled());
    // A click while no view is attached is dropped, not queued, and does not advance the index:
    // the next click, once attached, still asks for page 1 and is the only call recorded.
    footer.nextButton()->click();
    EXPECT_TRUE(pages.calls.isEmpty());
    pages.attached = true;
    footer.nextButton()->click();
    EXPECT_EQ(pages.calls, (QList<int>{1}));
    EXPECT_EQ(pages.lastMs, 260);
    // The curve is compared by its values at three points along the way.
    for (double t : {0.2, 0.5, 0.8}) {
        EXPECT_DOUBLE_EQ(pages.lastCurve.transform(t), Curves::easeOutCubic().transform(t));
    }

    footer.setPositionLabel(QStringLiteral("Calvin"));
    EXPECT_EQ(footer.positionText(), QStringLiteral("Calvin"));
    auto *dots = new QWidget;
    // The footer becomes the parent of the widget it is given, so it also deletes it; dots must
    // not be deleted separately.
    single.setCentre(dots);
    EXPECT_EQ(dots->parentWidget(), &single);
    EXPECT_FALSE(single.previousButton());
}

TEST(PopoverCaret, StrokesOnlyTheSlantedSidesAndKeepsItsColours)
{
    // The palette has to be set before the caret is made, because the caret takes its colours at
    // construction.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    PopoverCaretUp up;
    const QColor fill = toQColor(AppColors::surface());
    const QColor outline = toQColor(AppColors::border());
    // A big caret shows the strokes plainly.
    QImage image(200, 90, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PopoverCaretUp::paintCaret(painter, QSizeF(200, 90), QColor(Qt::white), QColor(Qt::black));
    painter.end();
    // The tip is at the top centre and the base along the bottom. The left side runs from (0, 90)
    // to (100, 0), so it passes x = 50 at about y = 45, where the dark stroke is expected. The
    // base row stays white because it has no stroke, and (10, 5) lies outside the triangle.
    EXPECT_EQ(image.pixelColor(100, 89), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 45), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(50, 44).lightness(), 128);
    EXPECT_EQ(qAlpha(image.pixel(10, 5)), 0);

    // A theme change does not reach a caret already made.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    EXPECT_EQ(up.fill(), fill);
    EXPECT_EQ(up.outline(), outline);
    const QImage shot = TestSupport::renderWidget(&up);
    EXPECT_EQ(shot.pixelColor(10, 8), fill);
    EXPECT_EQ(PopoverCaretUp().fill(), toQColor(AppColors::surface()));
    AppColors::resetToInitial();

    PopoverCaretDown down(Qt::red);
    EXPECT_EQ(down.size(), QSize(20, 10));
    down.setColour(Qt::blue);
    // The downward caret has its wide side at the top, so a pixel near the top centre is well
    // inside the fill.
    EXPECT_EQ(TestSupport::renderWidget(&down).pixelColor(10, 1), QColor(Qt::blue));
}
