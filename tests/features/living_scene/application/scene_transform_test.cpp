#include "features/living_scene/application/scene_transform.h"

#include <gtest/gtest.h>

#include <QHash>

TEST(SceneTransform, FitsTheDesignFrameToTheView)
{
    const SceneTransform exact = SceneTransform::fit(QSizeF(430, 932), 0);
    EXPECT_DOUBLE_EQ(exact.scale, 1);
    EXPECT_DOUBLE_EQ(exact.dx, 0);
    EXPECT_DOUBLE_EQ(exact.dy, 0);

    const SceneTransform lifted = SceneTransform::fit(QSizeF(430, 932), 24);
    EXPECT_DOUBLE_EQ(lifted.scale, 1);
    EXPECT_DOUBLE_EQ(lifted.dy, 24);
    EXPECT_EQ(lifted.lift, 24);

    // 332 design units fill 36 % of the height of a wide window.
    const SceneTransform wide = SceneTransform::fit(QSizeF(1400, 900), 24);
    const double scale = 0.36 * 900 / 332;
    EXPECT_DOUBLE_EQ(wide.scale, scale);
    EXPECT_DOUBLE_EQ(wide.dx, (1400 - 430 * scale) / 2);
    EXPECT_DOUBLE_EQ(wide.dy, 900 - 932 * scale + 24 * scale);

    // A narrow view is held by its width.
    const SceneTransform narrow = SceneTransform::fit(QSizeF(215, 932), 0);
    EXPECT_DOUBLE_EQ(narrow.scale, 0.5);
    EXPECT_DOUBLE_EQ(narrow.dx, 0);

    for (const QSizeF size : {QSizeF(0, 900), QSizeF(900, 0), QSizeF(-5, 900), QSizeF(900, -1)}) {
        const SceneTransform none = SceneTransform::fit(size, 24);
        EXPECT_EQ(none.scale, 1) << size.width() << " × " << size.height();
        EXPECT_EQ(none.dx, 0);
        EXPECT_EQ(none.dy, 0);
        EXPECT_EQ(none.lift, 24);
        EXPECT_EQ(none.size, size);
    }
}

TEST(SceneTransform, ReachesTheViewsEdgesInDesignUnits)
{
    // Twice as wide as tall: the frame is centred, so as much shows left of 0 as right of 430.
    const SceneTransform wide = SceneTransform::fit(QSizeF(1200, 600), 0);
    const QRectF viewport = wide.designViewport();
    EXPECT_GT(wide.extendRight(), 0);
    EXPECT_NEAR(-viewport.left(), viewport.right() - 430, 1e-9);
    EXPECT_NEAR(viewport.right(), 430 + wide.extendRight(), 1e-9);
    EXPECT_NEAR(viewport.width() * wide.scale, 1200, 1e-9);
    // The frame stands on the bottom edge: the top of the view is above design y 0.
    EXPECT_NEAR(viewport.top(), -wide.dy / wide.scale, 1e-9);
    EXPECT_NEAR(viewport.bottom(), 932, 1e-9);
    EXPECT_NEAR(viewport.height() * wide.scale, 600, 1e-9);

    // A lift pushes the frame's bottom below the view: nothing shows under y 932, and the
    // bottom margin is never negative. The right margin is not clamped.
    const SceneTransform lifted = SceneTransform::fit(QSizeF(1200, 600), 40);
    EXPECT_EQ(lifted.extendBottom(), 0);
    EXPECT_NEAR(lifted.designViewport().bottom(), 932, 1e-9);
    const SceneTransform empty = SceneTransform::fit(QSizeF(0, 0), 0);
    EXPECT_EQ(empty.extendBottom(), 0);
    EXPECT_EQ(empty.extendRight(), -430);

    // Taller than the frame at full width: a margin below when the frame is lifted upward.
    const SceneTransform raised = SceneTransform::fit(QSizeF(430, 932), -20);
    EXPECT_NEAR(raised.extendBottom(), 20, 1e-9);
}

TEST(SceneTransform, EqualTransformsHashAlike)
{
    const SceneTransform a = SceneTransform::fit(QSizeF(800, 600), 24);
    const SceneTransform b = SceneTransform::fit(QSizeF(800, 600), 24);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, SceneTransform::fit(QSizeF(800, 600), 0));
    EXPECT_NE(a, SceneTransform::fit(QSizeF(801, 600), 24));
}
