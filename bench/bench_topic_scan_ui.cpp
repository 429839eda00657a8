// The topic scan's book picker: its first frame, 66 book chips in 8 divisions.

#include "bench_widget_main.h"

#include "features/topics/domain/topic_scan_scope.h"
#include "features/topics/presentation/widgets/topic_scan_book_picker.h"

#include <QImage>
#include <QPainter>

namespace {

// The picker is made anew in each pass, so construction and layout are timed along with the paint;
// one picker kept across passes would measure repaints instead.
void BM_BookPickerFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        TopicScanBookPicker picker(TopicScanScope::allBookIds());
        picker.resize(640, 765);
        QImage frame(picker.size(), QImage::Format_ARGB32_Premultiplied);
        picker.render(&frame);
        // Passing the pixels on keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BookPickerFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
