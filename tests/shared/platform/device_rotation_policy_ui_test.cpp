/*
 * The orientations a device may turn to follow from its display sizes and the landscape unlock,
 * and a policy object passes them to the platform through a callback. The pure choice is tested
 * from a table, then the metrics taken from a real widget, then the policy's requests as the view
 * and the unlock change.
 */
#include "shared/platform/device_rotation_policy.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using O = DeviceOrientation;

TEST(DeviceOrientationTest, ShortestSideDecidesTheList)
{
    // Lists compare by order as well as content, so the sequence matters.
    const QList<O> all{O::portraitUp, O::landscapeLeft, O::portraitDown, O::landscapeRight};
    const QList<O> phoneUnlocked{O::portraitUp, O::landscapeLeft, O::landscapeRight};
    const QList<O> upright{O::portraitUp};
    struct Case
    {
        DisplayMetrics metrics;
        bool unlocked;
        QList<O> expected;
    };
    // The limit is 600 on the shorter side: 599 by 1000 is upright only, 1000 by 600 allows all
    // four even while locked. A single display outweighs the view, as the 2000 by 2000 view in the
    // first row shows. With the first field false, even 1000 by 1000 stays upright.
    const Case cases[] = {
        {{true, {QSizeF(599, 1000)}, QSizeF(2000, 2000)}, false, upright},
        {{true, {QSizeF(599, 1000)}, QSizeF()}, true, phoneUnlocked},
        {{true, {QSizeF(1000, 600)}, QSizeF()}, false, all},
        // Several displays: the view's size decides.
        {{true, {QSizeF(1920, 1080), QSizeF(1280, 1024)}, QSizeF(500, 900)}, false, upright},
        {{true, {QSizeF(1920, 1080), QSizeF(1280, 1024)}, QSizeF(800, 600)}, false, all},
        // A missing or empty side counts as unknown.
        {{true, {}, QSizeF(0, 900)}, true, phoneUnlocked},
        {{false, {QSizeF(1000, 1000)}, QSizeF()}, false, upright},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(preferredDeviceOrientations(c.metrics, c.unlocked), c.expected);
    }
}

TEST(DeviceOrientationTest, ScreenSizesAreTakenAsLogicalPixels)
{
    QWidget view;
    view.resize(300, 200);
    const DisplayMetrics metrics = DisplayMetrics::current(&view);
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    // QScreen reports device-independent pixels, so the size must not be scaled by the pixel ratio
    // again.
    EXPECT_EQ(metrics.displays.first(), QSizeF(QGuiApplication::primaryScreen()->size()));
    EXPECT_EQ(metrics.view, QSizeF(300, 200));
}

TEST(DeviceRotationPolicyTest, RequestsOnlyAChangedList)
{
    QWidget view;
    view.resize(1200, 800);
    QList<QList<O>> requests;
    DeviceRotationPolicy policy(&view, [&](const QList<O> &orientations) { requests.append(orientations); });
    // Constructing the policy already sends one request; the assertion also guards first() below.
    ASSERT_EQ(requests.size(), 1);
    const QList<O> first = requests.first();

    view.resize(1000, 700);
    view.resize(1100, 720);
    PhoneLandscapeUnlocked::instance().setValue(true);
    // The unlock is a shared instance, so it is set back to false here for whatever runs later.
    PhoneLandscapeUnlocked::instance().setValue(false);
    // The offscreen display is at least 600 wide and high, so nothing above changes the list.
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(policy.lastRequested(), first);

    // A platform that refuses does not stop the policy.
    DeviceRotationPolicy refusing(&view, [](const QList<O> &) { throw std::runtime_error("unsupported"); });
    // The exception stays inside the policy, and the refused list still counts as the last one
    // requested.
    EXPECT_EQ(refusing.lastRequested(), first);
}
