// The analysis word maps and their teaser: one frame of the interpretive map preview at
// 400 × 190.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/study/presentation/widgets/analysis/interpretive_previews.h"

#include <QImage>
#include <QPainter>

namespace {

void BM_InterpretiveMapPreviewFrame400x190(benchmark::State &state)
{
    QImage image(400, 190, QImage::Format_ARGB32_Premultiplied);
    double pulse = 0;
    for (auto _ : state) {
        pulse = pulse >= 1 ? 0 : pulse + 0.01;
        image.fill(Qt::black);
        QPainter painter(&image);
        InterpretiveMapPreviewLayer::paintMap(painter, QSizeF(400, 190), pulse);
    }
}
BENCHMARK(BM_InterpretiveMapPreviewFrame400x190)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
