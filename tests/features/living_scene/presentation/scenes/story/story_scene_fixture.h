#pragma once

// Painting a story scene's layers into an image as the living scene view stacks them, for
// the pixel probes and grabs of the story scene tests.

#include "features/living_scene/presentation/scenes/scene.h"

#include <QImage>
#include <QPainter>

namespace StoryFixture {

enum Layers : unsigned { back = 1, landA = 2, glow = 4, landB = 8, front = 16, all = 31 };

inline SceneInputs inputs(int beat, QSet<int> missed = {})
{
    SceneInputs in;
    in.state.beat = beat;
    in.state.missed = std::move(missed);
    in.state.answered = beat;
    return in;
}

inline SceneFrame frame(QSize size, Color background, double time = 0, bool animate = false)
{
    SceneFrame f;
    f.transform = SceneTransform::fit(QSizeF(size), 0);
    f.background = background;
    f.time = time;
    f.animate = animate;
    return f;
}

// The layers asked for over a transparent image, antialiased like the view.
inline QImage paint(const Scene &scene, const SceneValues &values, const SceneFrame &frame, unsigned layers = all)
{
    QImage image(frame.transform.size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (layers & back) {
        scene.paintBack(painter, values, frame);
    }
    if (layers & landA) {
        scene.paintLandA(painter, values, frame);
    }
    if (layers & glow) {
        scene.paintGlow(painter, values, frame);
    }
    if (layers & landB) {
        scene.paintLandB(painter, values, frame);
    }
    if (layers & front) {
        scene.paintFront(painter, values, frame);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

inline bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The largest difference of one channel between two colours.
inline int channelGap(QRgb one, QRgb two)
{
    return std::max({std::abs(qRed(one) - qRed(two)), std::abs(qGreen(one) - qGreen(two)), std::abs(qBlue(one) - qBlue(two)),
        std::abs(qAlpha(one) - qAlpha(two))});
}

} // namespace StoryFixture
