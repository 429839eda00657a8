/*
 * Feeds made-up connection kinds into a fake source and checks when the offline pill appears,
 * where it sits and how it animates. A change travels from the source through the service and the
 * store to the banner, which also depends on the router's current screen. The first test hosts the
 * banner in the root overlay with motion off; the second builds it alone on a ticker moved by
 * hand, so that a half-finished switch can be inspected.
 */
#include "shared/widgets/connectivity_banner.h"

#include "app/app_root_overlay.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

TEST(ConnectivityBanner, ShowsOfflineAwayFromTheReaderAndStaysDismissedUntilOnlineAgain)
{
    // No frame is advanced in this test, so with motion off each switch has to be complete when
    // the call returns.
    ScopedMotionPolicy motion(false);
    auto *source = new FakeConnectivitySource;
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    StackRouter router(QStringLiteral("/bible?book=john&chapter=3"));
    auto *page = new QWidget;
    AppRootOverlay root(&router, &store, page);
    root.resize(1000, 700);
    root.show();
    ConnectivityBanner *banner = root.banner();
    EXPECT_FALSE(banner->isPillShown());

    // Offline on the reader: nothing; on another screen: the pill.
    source->setKinds(QList<ConnectionKind>{});
    EXPECT_FALSE(banner->isPillShown());
    router.go(QStringLiteral("/library"));
    EXPECT_TRUE(banner->isPillShown());
    EXPECT_EQ(ConnectivityBanner::offlineText(), QStringLiteral("Offline — changes save on this device"));
    // Bottom centre, 90 px above the bottom edge.
    EXPECT_EQ(banner->geometry().bottom(), 700 - 90 - 1);
    EXPECT_EQ(banner->geometry().left(), (1000 - banner->width()) / 2);
    EXPECT_EQ(page->geometry(), root.rect());

    // Dismissed, it stays hidden across screens while the device stays offline.
    ASSERT_TRUE(banner->closeButton()->isVisible());
    banner->closeButton()->click();
    EXPECT_FALSE(banner->isPillShown());
    router.go(QStringLiteral("/topics"));
    router.push(QStringLiteral("/settings"));
    EXPECT_FALSE(banner->isPillShown());

    // Online again re-arms it for the next time the device goes offline.
    source->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    EXPECT_FALSE(banner->isPillShown());
    EXPECT_FALSE(banner->isDismissed());
    // A list holding only `none` counts as offline, just like the empty list above.
    source->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    EXPECT_TRUE(banner->isPillShown());
}

TEST(ConnectivityBanner, SwitchesOverTwoHundredTwentyMilliseconds)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    auto *source = new FakeConnectivitySource;
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    StackRouter router(QStringLiteral("/library"));
    ConnectivityBanner banner(&router, &store, nullptr, &frames);
    banner.resize(banner.sizeHint());
    banner.show();

    source->setKinds(QList<ConnectionKind>{});
    // The shown flag flips before any frame has run; only progress() takes time.
    EXPECT_TRUE(banner.isPillShown());
    frames.advance(std::chrono::milliseconds(110));
    // 110 ms is half of 220. The open bounds leave the easing curve free to change.
    EXPECT_GT(banner.progress(), 0.0);
    EXPECT_LT(banner.progress(), 1.0);
    // Half-way it takes no clicks.
    EXPECT_TRUE(banner.testAttribute(Qt::WA_TransparentForMouseEvents));
    frames.advance(std::chrono::milliseconds(110));
    EXPECT_DOUBLE_EQ(banner.progress(), 1.0);
    EXPECT_FALSE(banner.testAttribute(Qt::WA_TransparentForMouseEvents));
}
