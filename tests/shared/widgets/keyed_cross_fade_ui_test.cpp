// A cross-fade that keeps the views it shows hands them back hidden instead of deleting
// them, and one given back fades in again taking taps; by default views that leave go.

#include "shared/platform/motion_policy.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "utils/ticker.h"

#include "ui_test_support.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QWidget *crossFadeView(int height)
{
    auto *view = new QWidget;
    view->setFixedHeight(height);
    return view;
}

} // namespace

TEST(KeyedCrossFade, ViewsThatLeaveAreDeletedOrKeptHidden)
{
    ScopedMotionPolicy motion(true);
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps);
        ManualTickerProvider frames;
        KeyedCrossFade fade({}, nullptr, &frames);
        fade.setKeepsViews(keeps);
        fade.resize(300, 200);
        fade.show();
        const QPointer<QWidget> a = crossFadeView(40);
        const QPointer<QWidget> b = crossFadeView(60);
        fade.setContent(a, QStringLiteral("a"));
        fade.setContent(b, QStringLiteral("b"));
        // Half way, a leaving view takes no taps.
        frames.advance(100ms);
        EXPECT_TRUE(a->testAttribute(Qt::WA_TransparentForMouseEvents));
        frames.advanceInFrames(200ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bool(a), keeps);
        if (!keeps) {
            continue;
        }
        EXPECT_TRUE(a->isHidden());
        EXPECT_EQ(a->parentWidget(), &fade);

        // Given back, it fades in and takes taps again while the other is kept.
        EXPECT_TRUE(fade.setContent(a, QStringLiteral("a")));
        EXPECT_TRUE(fade.isSwitching());
        frames.advanceInFrames(250ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fade.current(), a);
        EXPECT_TRUE(a->isVisible());
        EXPECT_FALSE(a->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(fade.heightForWidth(300), 40);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isHidden());

        // The same key again, and a clear, delete nothing the caller keeps.
        EXPECT_FALSE(fade.setContent(b, QStringLiteral("a")));
        fade.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(a && b);
        EXPECT_EQ(fade.current(), nullptr);
        EXPECT_TRUE(a->isHidden());
    }
}
