/*
 * Scrolls a plain scroll bar and a ReaderScrollView towards their ends and checks at which point
 * the watcher attached by watchReadToEnd fires. A fake clock is moved two minutes on first; then
 * stops at 200 px and at 100 px before the end bracket the distance that counts as read. The
 * review service's delight count is read only after posted events have run.
 */
#include "shared/widgets/read_to_end_scroll_watch.h"

#include "shared/widgets/reader_scroll_view.h"
#include "utils/clock.h"

#include "test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ReadToEndScrollWatch, CountsScrollsOfTheShownReader)
{
    FakeClock clock;
    AppReviewService review;
    QScrollArea area;
    auto *page = new QLabel;
    page->setFixedSize(300, 3000);
    area.setWidget(page);
    area.resize(320, 400);
    QScrollBar *bar = area.verticalScrollBar();
    ReadToEndWatcher *watcher = watchReadToEnd(bar, AppReviewTrigger::letterReadToEnd, ReadToEndWatcherDeps{&clock, &review});
    clock.advance(2min);

    // Hidden, the reader's scrolls do not count.
    area.show();
    area.hide();
    bar->setValue(bar->maximum());
    EXPECT_FALSE(watcher->hasFired());

    area.show();
    // A 3000 px page in a view at most 400 px high leaves at least 2600 px of range.
    ASSERT_GE(bar->maximum(), 600);
    bar->setValue(bar->maximum() - 200);
    EXPECT_FALSE(watcher->hasFired());
    bar->setValue(bar->maximum() - 100);
    EXPECT_TRUE(watcher->hasFired());
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);
    // A second trip to the end must leave the count at 1.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);
}

namespace {

// A blank row of a fixed height.
class TallRow : public ReaderRow
{
public:
    // Four such rows make 4000 px, far more than the 400 px view.
    double layout(double) override { return 1000; }
    void paint(QPainter &, const QRectF &) override { }
};

} // namespace

TEST(ReadToEndScrollWatch, CountsScrollsOfAShownReaderScrollView)
{
    FakeClock clock;
    AppReviewService review;
    FunctionRowSource rows([] { return 4; }, [](int) { return std::make_unique<TallRow>(); });
    ReaderScrollView view;
    view.setSources(nullptr, &rows);
    view.resize(320, 400);
    ReadToEndWatcher *watcher = watchReadToEnd(&view, AppReviewTrigger::confessionReadToEnd, ReadToEndWatcherDeps{&clock, &review});
    EXPECT_EQ(watcher->parent(), &view);
    clock.advance(2min);

    view.show();
    view.ensureLayout();
    ASSERT_GE(view.maxScrollExtent(), 600);
    view.jumpTo(view.maxScrollExtent() - 200);
    EXPECT_FALSE(watcher->hasFired());
    view.jumpTo(view.maxScrollExtent() - 100);
    EXPECT_TRUE(watcher->hasFired());
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);
}
