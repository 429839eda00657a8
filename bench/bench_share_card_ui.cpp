// The share card's export: each style drawn at 1080 × 1080 (the parchment with its
// blurred speckles on its own), and the PNG encoding of a finished card.

#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/share_card/presentation/share_card_preview.h"

#include "bench_widget_main.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

// One verse serves every style and the PNG encoding, so the styles' times differ by the drawing
// and not by the length of the text.
ShareCardContent john316()
{
    ShareCardContent content;
    content.text = QStringLiteral(
        "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have "
        "everlasting life.");
    content.reference = QStringLiteral("John 3:16");
    content.translation = QStringLiteral("KJV");
    return content;
}

void renderStyle(benchmark::State &state, ShareCardStyle style)
{
    const ShareCardContent content = john316();
    // The values are matched to the fields of ShareCardConfig by position, so reordering those
    // fields changes what is drawn. The last value is 4 for the illuminated style and 0 for the
    // others.
    const ShareCardConfig config{
        style, QStringLiteral("navy"), QStringLiteral("EB Garamond"), style == ShareCardStyle::illuminated ? 4 : 0};
    for (auto _ : state) {
        QImage image = renderShareCardImage(content, config);
        // constBits() reads the pixels without detaching the image, so no copy is added to the
        // measured time.
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RenderStudio(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::studio);
}
void BM_RenderParchment(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::parchment);
}
void BM_RenderMargin(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::margin);
}
void BM_RenderStained(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::stained);
}
void BM_RenderIlluminated(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::illuminated);
}
void BM_RenderMinimal(benchmark::State &state)
{
    renderStyle(state, ShareCardStyle::minimal);
}
BENCHMARK(BM_RenderStudio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderParchment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMargin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStained)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderIlluminated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMinimal)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State &state)
{
    // Drawn once before the loop, with the default configuration, so that the passes time the
    // encoding alone.
    const QImage image = renderShareCardImage(john316(), ShareCardConfig{});
    for (auto _ : state) {
        // A new array each pass makes every encoding grow its output from empty. It is declared
        // before the buffer that writes into it, and so outlives it.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The fonts are handed over as a callback because Qt's font database needs a QGuiApplication,
    // and none exists yet at this point.
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { ensureShareCardFonts(); });
}
