/*
 * Paints a single pulse on an empty image and measures which rows it touched, to check when each
 * kind shows and how high it reaches. A case passes a kind and an age in seconds and compares the
 * first and last touched row with its bounds.
 */
#include "features/living_scene/presentation/widgets/scene_pulse.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// The design rows the pulse touched, on a 430 × 932 frame at scale 1.
std::pair<int, int> scenePulseRows(ScenePulseKind kind, double age)
{
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the scan below counts any alpha above 0 as paint.
    image.fill(Qt::transparent);
    SceneTransform transform;
    transform.size = QSizeF(430, 932);
    QPainter painter(&image);
    paintScenePulse(painter, transform, kind, age);
    painter.end();
    // Stays -1 when nothing was painted, which is how the cases tell an empty frame.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(ScenePulse, MistAndSweepLieOverTheLandForTheirLifetime)
{
    struct Case
    {
        ScenePulseKind kind;
        double age;
        bool painted;
        int top;
    };
    // The life is open at both ends for the ages tried: nothing shows at 0, before 0 or at exactly
    // 2.3 s.
    const Case cases[] = {
        {ScenePulseKind::wrong, 0, false, 0},
        {ScenePulseKind::wrong, 0.5, true, 560},
        {ScenePulseKind::wrong, 2.3, false, 0},
        {ScenePulseKind::correct, -0.1, false, 0},
        {ScenePulseKind::correct, 0.5, true, 430},
        {ScenePulseKind::correct, 2.3, false, 0},
    };
    for (const Case &c : cases) {
        const auto [first, last] = scenePulseRows(c.kind, c.age);
        EXPECT_EQ(first >= 0, c.painted) << int(c.kind) << " at " << c.age;
        if (c.painted) {
            EXPECT_GE(first, c.top) << int(c.kind);
            EXPECT_LE(last, 931);
        }
    }
}
