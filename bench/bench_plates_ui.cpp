// The plate views over pictures already decoded (no artwork data ships: the thumbnails are
// painted here into a plates pack folder of a temporary profile): a frame of an inline
// block of two cards unfolding, a thumbnail's paint and the picture loader's hit.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/plates/presentation/widgets/inline_plate_block.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "services/asset_packs/asset_packs.h"
#include "shared/widgets/picture_loader.h"
#include "utils/animation_controller.h"
#include "utils/app_paths.h"
#include "utils/ticker.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace {

// Two plates whose thumbnails lie in the installed pack of a temporary profile.
QList<PlateEntry> benchPlatesOnDisk()
{
    // Runs once per process, so the benchmarks share one temporary profile. The root must be set
    // before the pack folder is asked for below, or the path would belong to another profile.
    static QTemporaryDir *root = [] {
        auto *dir = new QTemporaryDir;
        AppPaths::setRootForTesting(dir->path());
        return dir;
    }();
    Q_UNUSED(root);
    QList<PlateEntry> plates;
    const QString packDir = AssetPacks::packDir(*packById(QStringLiteral("plates")));
    for (int i = 0; i < 2; ++i) {
        PlateEntry plate;
        plate.ref = QStringLiteral("Genesis 1:%1").arg(i + 1);
        plate.bookId = QStringLiteral("genesis");
        plate.chapter = 1;
        plate.verse = i + 1;
        plate.title = QStringLiteral("The creation of the light, plate %1").arg(i);
        plate.artist = QStringLiteral("Painter");
        plate.dateText = QStringLiteral("c. 1650");
        plate.medium = QStringLiteral("oil on canvas");
        plate.culture = QStringLiteral("Dutch");
        plate.source = QStringLiteral("met");
        plate.sourceId = QString::number(i);
        // The thumbnail's path comes from the entry, so it is asked for after the entry's fields
        // have been filled.
        const QString file = packDir + QLatin1Char('/') + plate.thumbAsset();
        // QImage::save does not create folders, so the path leading to the file is made first.
        QDir().mkpath(QFileInfo(file).path());
        QImage image(800, 600, QImage::Format_RGB32);
        // The red channel is 128 for the first plate and 168 for the second, so the two pictures
        // differ.
        image.fill(QColor(0x80 + 40 * i, 0x60, 0x40));
        image.save(file);
        plates.append(plate);
    }
    return plates;
}

// Asks until every picture of `sources` is decoded.
void benchWarmPictures(const QStringList &sources, int width)
{
    // Tries at most 200 times with a 10 ms pause, about two seconds in all, and then returns even
    // if a picture is still not decoded.
    for (int tries = 0; tries < 200; ++tries) {
        bool ready = true;
        for (const QString &source : sources) {
            // Once one picture is not ready, the && skips the requests for those after it in this
            // round.
            ready = ready && PictureLoader::instance().request(source, width).status == PictureLoader::Status::ready;
        }
        if (ready) {
            return;
        }
        // A nested event loop rather than a sleep, so that finished decodes can be delivered to
        // this thread during the pause.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void BM_InlinePlateBlockUnfoldFrame(benchmark::State &state)
{
    const QList<PlateEntry> plates = benchPlatesOnDisk();
    // Time moves when advance() is called and not with the clock, so each iteration is one 16 ms
    // step of the animation, however long the paint takes. At 260 ms an unfolding takes about
    // seventeen steps.
    ManualTickerProvider ticker;
    auto motion = std::make_shared<InlinePlateMotion>(ticker, 260ms, true);
    const InlinePlateBlock block(plates, motion, 1.0);
    QStringList sources;
    for (const PlateEntry &plate : plates) {
        sources.append(AssetPacks::installedFile(plate.thumbAsset()).value_or(QString()));
    }
    // Warms the pictures at the width the block itself reports, so that the frames find them
    // already decoded.
    benchWarmPictures(sources, block.decodeWidth());
    // 520 wide for a block of 480 painted at x = 20, which leaves 20 on each side.
    QImage frame(520, 1400, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Closes and reopens a block that has finished unfolding, so the loop keeps measuring
        // frames in motion instead of a block at rest.
        if (motion->controller().isCompleted()) {
            motion->setExpanded(false);
            motion->setExpanded(true);
        }
        ticker.advance(16ms);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        // The height is asked for inside the timed pass, because it changes while the block
        // unfolds and a real frame needs it too.
        const double height = block.height(480);
        block.paint(painter, QPointF(20, 0), 480);
        painter.end();
        benchmark::DoNotOptimize(height);
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_InlinePlateBlockUnfoldFrame)->Unit(benchmark::kMillisecond);

void BM_PlateThumbCachedPaint(benchmark::State &state)
{
    const QList<PlateEntry> plates = benchPlatesOnDisk();
    PlateThumb thumb(plates.first(), 200.0);
    thumb.resize(480, 200);
    benchWarmPictures({thumb.source()}, PlateThumb::decodeWidth(thumb.devicePixelRatioF()));
    // The thumbnail was created before its picture was decoded. Setting the entry again gives it
    // the chance to take the picture that is now ready.
    thumb.setEntry(plates.first());
    QImage target(480, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        thumb.render(&target);
    }
    // Shows whether the timed paint drew the picture: 1 if so, 0 if the thumbnail was painted
    // without it.
    state.counters["image"] = thumb.showsImage() ? 1 : 0;
}
BENCHMARK(BM_PlateThumbCachedPaint)->Unit(benchmark::kMillisecond);

void BM_PictureLoaderHit(benchmark::State &state)
{
    const QList<PlateEntry> plates = benchPlatesOnDisk();
    const QString source = AssetPacks::installedFile(plates.first().thumbAsset()).value_or(QString());
    // Warms the same source at the same width of 720 that the loop asks for, so the loop times a
    // lookup and not a decode.
    benchWarmPictures({source}, 720);
    for (auto _ : state) {
        PictureLoader::Picture picture = PictureLoader::instance().request(source, 720);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_PictureLoaderHit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
