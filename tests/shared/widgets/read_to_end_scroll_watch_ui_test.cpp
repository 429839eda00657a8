#include "shared/widgets/read_to_end_scroll_watch.h"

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
    ASSERT_GE(bar->maximum(), 600);
    bar->setValue(bar->maximum() - 200);
    EXPECT_FALSE(watcher->hasFired());
    bar->setValue(bar->maximum() - 100);
    EXPECT_TRUE(watcher->hasFired());
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    EXPECT_EQ(review.delightCount(), 1);
}
