/*
 * Fits the design frame into three view sizes, fills it with black through the transform and reads
 * pixels back on both sides of its edges. The expected edges come from the transform's own dx, dy
 * and scale, so painting has to agree with those numbers. The bottom is also tied to the view's
 * height and the lift.
 */
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

TEST(SceneTransformPainting, TheDesignFrameCoversTheFittedFrame)
{
    struct Case
    {
        QSize view;
        double lift;
    };
    const Case cases[] = {{{1400, 900}, 24}, {{420, 900}, 0}, {{900, 600}, 0}};
    for (const Case &c : cases) {
        const SceneTransform transform = SceneTransform::fit(QSizeF(c.view), c.lift);
        QImage image(c.view, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            applySceneTransform(painter, transform);
            painter.fillRect(QRectF(0, 0, SceneTransform::kDesignWidth, SceneTransform::kDesignHeight), Qt::black);
        }
        const double left = transform.dx;
        const double right = transform.dx + SceneTransform::kDesignWidth * transform.scale;
        const double top = transform.dy;
        const double bottom = transform.dy + SceneTransform::kDesignHeight * transform.scale;
        // Half coverage or more counts as painted. A point off the image counts as not painted, so
        // the outside probes also pass where an edge lies on the view's border.
        const auto covered = [&image](int x, int y) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
                return false;
            }
            return qAlpha(image.pixel(x, y)) > 127;
        };
        const int midX = int(std::floor((left + right) / 2));
        // Half way down the visible part of the frame: a top above the view counts as 0, and the
        // clamp keeps the row inside the image.
        const int midY
            = std::clamp(int(std::floor((std::max(0.0, top) + std::min(double(c.view.height()), bottom)) / 2)), 0, c.view.height() - 1);
        const auto label = [&c]() { return std::to_string(c.view.width()) + " × " + std::to_string(c.view.height()); };
        // The margins step past partly covered edge pixels: a left edge at 10.4 is probed at 12
        // inside and at 8 outside.
        EXPECT_TRUE(covered(int(std::ceil(left)) + 1, midY)) << label() << " inside the left edge";
        EXPECT_FALSE(covered(int(std::floor(left)) - 2, midY)) << label() << " outside the left edge";
        EXPECT_TRUE(covered(int(std::floor(right)) - 2, midY)) << label() << " inside the right edge";
        EXPECT_FALSE(covered(int(std::ceil(right)) + 1, midY)) << label() << " outside the right edge";
        if (top > 0) {
            EXPECT_TRUE(covered(midX, int(std::ceil(top)) + 1)) << label() << " below the top edge";
            EXPECT_FALSE(covered(midX, int(std::floor(top)) - 2)) << label() << " above the top edge";
        } else {
            EXPECT_TRUE(covered(midX, 0)) << label() << " the frame reaches above the view";
        }
        // The frame's bottom is on the view's bottom edge, or below it by the lift.
        EXPECT_TRUE(covered(midX, c.view.height() - 1)) << label();
        // The lift is in design units, so it is scaled before it is added to a height in pixels.
        EXPECT_NEAR(bottom, c.view.height() + c.lift * transform.scale, 1e-9) << label();
    }
}
