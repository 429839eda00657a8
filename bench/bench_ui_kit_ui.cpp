// The shared kit's costly paints: the stained-glass texture rendered once and drawn from
// the cache, and one frame of the turning rainbow ring with its glow.

#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/stained_glass_band.h"

#include "bench_widget_main.h"

#include <QPainter>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

namespace {

// Draws into offscreen images to time the glass texture with and without its cache, and the ring
// at two pixel ratios. The texture benchmarks share this tint and the size 360, so their times can
// be compared.
const Color kTint = Color::rgb(0x4B2922);

void BM_StainedGlassTextureRender(benchmark::State &state)
{
    // The seed rises with each iteration (7, 8, 9), so no texture is asked for twice.
    int seed = 7;
    for (auto _ : state) {
        QImage image = renderStainedGlassTexture(kTint, seed++, 360);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StainedGlassTextureRender)->Unit(benchmark::kMillisecond);

void BM_StainedGlassTextureCachedDraw(benchmark::State &state)
{
    QImage target(360, 360, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.setOpacity(0.3);
    // Fills the cache before the loop with the same tint, seed and size; otherwise the first
    // iteration would include a render.
    stainedGlassTexture(kTint, 7, 360);
    for (auto _ : state) {
        const QPixmap texture = stainedGlassTexture(kTint, 7, 360);
        painter.drawPixmap(0, 0, texture);
    }
}
BENCHMARK(BM_StainedGlassTextureCachedDraw)->Unit(benchmark::kMicrosecond);

void BM_RingFramePillWithGlow(benchmark::State &state)
{
    const double ratio = double(state.range(0));
    // At ratio 2 the image is 680 × 200 pixels, while the painter still works in 340 × 100 units.
    QImage target(QSize(340, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    GradientRingPainter ring;
    GradientRingSpec spec;
    spec.colors = rainbowRingColors();
    spec.radius = 999;
    spec.width = 2;
    spec.glow = 4;
    spec.edgeColor = Color::rgb(0xFFFFFF).withOpacity(0.35);
    double rotation = 0;
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        // Leaves 20 units around the 300 × 60 ring for its glow: 300 + 2 × 20 = 340.
        painter.translate(20, 20);
        spec.rotation = rotation;
        // Each frame gets a new rotation, adding up to 1 after 225 frames and growing on from
        // there.
        rotation += 1.0 / 225.0;
        ring.paint(painter, QSizeF(300, 60), spec);
    }
}
BENCHMARK(BM_RingFramePillWithGlow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
