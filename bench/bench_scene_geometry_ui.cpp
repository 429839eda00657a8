// The living scenes' building blocks, at the sizes their painters use every frame: parsing
// a scene's path data (a ridge of curves and the 82-point river polygon), a repeated path
// lookup, dashes stroked along a 300-unit contour, a cached and a fresh six-stop gradient,
// and a cached faded colour.

#include "features/living_scene/application/dash_pattern.h"
#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/stroke_dashes.h"
#include "features/living_scene/presentation/scenes/svg_path_data.h"

#include "bench_widget_main.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A smooth closed polygon of 82 points, as a river's outline is written.
QString sceneBenchRiverPolygon()
{
    QString data;
    constexpr int points = 82;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi * i / points;
        const double x = 215 + 190 * std::cos(t) + 14 * std::sin(3 * t);
        const double y = 760 + 46 * std::sin(t) + 9 * std::cos(5 * t);
        data += QStringLiteral("%1%2,%3 ").arg(QChar(i == 0 ? u'M' : u'L')).arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
    }
    data += u'Z';
    return data;
}

// A ridge of the far land as painters write it: relative cubics across the frame, about
// 1.5 KB of text.
QString sceneBenchRidge()
{
    QString data = QStringLiteral("M-120,640 ");
    for (int i = 0; i < 60; ++i) {
        const double rise = 6 + (i * 7) % 11;
        data += QStringLiteral("c%1,-%2 %3,-%4 %5,%6 ").arg(4.5).arg(rise).arg(9.25).arg(rise + 2.5).arg(17.0).arg((i % 3) - 1);
    }
    data += QStringLiteral("L560,932 L-120,932 Z");
    return data;
}

void BM_SceneGeometryParse(benchmark::State &state)
{
    const QString data = state.range(0) == 0 ? sceneBenchRiverPolygon() : sceneBenchRidge();
    for (auto _ : state) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        const SvgPathDataParse parse = appendSvgPathData(data, path);
        benchmark::DoNotOptimize(parse);
        benchmark::DoNotOptimize(path.elementCount());
    }
    state.counters["chars"] = double(data.size());
}
BENCHMARK(BM_SceneGeometryParse)->Arg(0)->Arg(1)->ArgName("ridge")->Unit(benchmark::kMicrosecond);

void BM_SceneGeometryPathLookup(benchmark::State &state)
{
    // The string a painter passes every frame; a text in a buffer not seen before costs the
    // hash of its 1.5 KB once (about 0.6 µs) and then this.
    const QString data = sceneBenchRidge();
    SceneGeometry::path(data);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&SceneGeometry::path(data));
    }
    state.counters["chars"] = double(data.size());
}
BENCHMARK(BM_SceneGeometryPathLookup)->Unit(benchmark::kNanosecond);

void BM_StrokeDashes(benchmark::State &state)
{
    // 300 units, straight (curved=0) or a gently curving current of 308 units (curved=1),
    // an 81.5-unit pattern, antialiased, at the scale of a 1400 × 900 window. Nearly all of
    // the time is Qt stroking the dashes; the walk and the pieces cost about 1 µs.
    const std::vector<PolylineContour> contours = SceneGeometry::metrics(
        state.range(0) ? QStringLiteral("M60,700 C140,690 220,720 300,700 S340,690 358,700") : QStringLiteral("M60,700 L360,700"));
    const PolylineContour &contour = contours.front();
    const DashPattern pattern{{18, 24, 9, 30.5}, 42, 2.2, 0.8};
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(490, -10);
    painter.scale(0.976, 0.976);
    QPen pen(QColor(255, 255, 255, 200), 2);
    pen.setCapStyle(Qt::RoundCap);
    double phase = 0;
    for (auto _ : state) {
        strokeDashes(painter, contour, pattern, pen, phase);
        phase += 0.7;
    }
    state.counters["length"] = contour.length();
    state.counters["points"] = double(contour.points().size());
}
BENCHMARK(BM_StrokeDashes)->Arg(0)->Arg(1)->ArgName("curved")->Unit(benchmark::kMicrosecond);

std::vector<Color> sceneBenchSixColours()
{
    return {
        Color::rgb(0xF3E9E3), Color::rgb(0xF1DED6), Color::rgb(0xEFD2C4), Color::rgb(0xEEC7B2), Color::rgb(0xF9CFA6), Color::rgb(0xF3E2D6)};
}

void BM_GradientBuildCached(benchmark::State &state)
{
    const LinearSpec spec = LinearSpec::vertical(sceneBenchSixColours(), {0, 0.2, 0.45, 0.7, 0.9, 1}, 0, 932);
    spec.build(0.8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&spec.build(0.8));
    }
}
BENCHMARK(BM_GradientBuildCached)->Unit(benchmark::kNanosecond);

void BM_GradientBuildSixStops(benchmark::State &state)
{
    const LinearSpec spec = LinearSpec::vertical(sceneBenchSixColours(), {0, 0.2, 0.45, 0.7, 0.9, 1}, 0, 932);
    // Two opacities in turn: every call builds.
    bool high = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&spec.build(high ? 0.8 : 0.6));
        high = !high;
    }
}
BENCHMARK(BM_GradientBuildSixStops)->Unit(benchmark::kMicrosecond);

void BM_FadedColorsCached(benchmark::State &state)
{
    const FadedColors faded(0.12);
    const std::vector<Color> colours = sceneBenchSixColours();
    faded.all(colours);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(faded.of(colours[i]));
        i = (i + 1) % colours.size();
    }
}
BENCHMARK(BM_FadedColorsCached)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
