// The confession emblem: one emblem of 68 px painted once its mark's tinted rendering is
// cached (budget: 0.5 ms), and the 512 px narration seal of the largest mark (budget: 50 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/presentation/widgets/confession_artwork.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "services/assets/asset_source.h"

#include <QImage>
#include <QPainter>

namespace {

FileAssetSource &benchEmblemAssets()
{
    static FileAssetSource files(FileAssetSource::defaultRoots());
    return files;
}

void BM_EmblemPaint68(benchmark::State &state)
{
    AssetSource::setInstance(&benchEmblemAssets());
    ConfessionMeta meta;
    meta.id = QStringLiteral("westminster-confession");
    meta.title = QStringLiteral("Westminster Confession of Faith");
    ConfessionEmblem emblem(meta, 68);
    if (!emblem.shownArt()) {
        state.SkipWithError("the emblem marks are not among the assets");
        return;
    }
    QImage canvas(emblem.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    emblem.render(&canvas); // the first paint renders and caches the tinted mark
    for (auto _ : state) {
        emblem.render(&canvas);
        benchmark::ClobberMemory();
    }
    AssetSource::setInstance(nullptr);
}
BENCHMARK(BM_EmblemPaint68)->Unit(benchmark::kMicrosecond);

void BM_PaintSealOfTheLargestMark(benchmark::State &state)
{
    // The largest mark file stands in for the one that takes longest to draw.
    QByteArray largest;
    QString largestName;
    for (const char *id : {"apostles-creed", "nicene-creed", "athanasian-creed", "chalcedonian-definition",
             "belgic-confession", "luthers-small-catechism", "scots-confession", "thirty-nine-articles",
             "canons-of-dort", "french-confession", "first-london-baptist-confession",
             "second-london-baptist-confession", "westminster-confession", "irish-articles", "savoy-declaration",
             "consensus-tigurinus"}) {
        const auto art = confessionEmblemArtFor(QString::fromUtf8(id));
        const auto bytes = benchEmblemAssets().read(art->asset);
        if (bytes && bytes->size() > largest.size()) {
            largest = *bytes;
            largestName = art->asset;
        }
    }
    if (largest.isEmpty()) {
        state.SkipWithError("the emblem marks are not among the assets");
        return;
    }
    qsizetype png = 0;
    for (auto _ : state) {
        png = ConfessionArtworkResolver::_paintSeal(largest).size();
        benchmark::DoNotOptimize(png);
    }
    state.SetLabel(largestName.toStdString());
    state.counters["png_KB"] = double(png) / 1024.0;
}
BENCHMARK(BM_PaintSealOfTheLargestMark)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
