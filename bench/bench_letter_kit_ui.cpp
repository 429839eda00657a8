// The letter kit: an author avatar painted once its picture is cached (budget 0.2 ms), a
// 512 × 512 JPEG portrait decoded to 96 px (reported; the loader decodes it once per size),
// one frame of the portrait flight into the reader's masthead (budget 2 ms, with the
// reader's page relaid out and rebuilt during the flight counted: 0 expected) and the
// topic resolution of a letter of ten ids (budget 10 µs, the index of the built-in topics
// made once).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "data/default_topics.h"
#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/domain/letter_topics.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/route.h"
#include "utils/app_paths.h"
#include "utils/ticker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

FileAssetSource &benchLetterAssets()
{
    static FileAssetSource files(FileAssetSource::defaultRoots());
    return files;
}

QByteArray benchPortraitJpeg()
{
    QImage image(512, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 512, 512);
    shade.setColorAt(0, QColor(154, 107, 45));
    shade.setColorAt(1, QColor(40, 30, 60));
    painter.fillRect(image.rect(), shade);
    painter.setBrush(QColor(230, 200, 160));
    painter.drawEllipse(QRectF(156, 96, 200, 250));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A downloaded collection's portrait below a documents folder of its own.
struct BenchPortraitFolder
{
    BenchPortraitFolder()
    {
        AppPaths::setRootForTesting(root.path());
        const QString folder = AppPaths::documents() + QStringLiteral("/letters/bench");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/portrait.jpg");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(benchPortraitJpeg());
    }
    ~BenchPortraitFolder() { AppPaths::setRootForTesting(QString()); }

    QTemporaryDir root;
    QString path;
};

void BM_AvatarPaintWithCachedPicture(benchmark::State &state)
{
    BenchPortraitFolder folder;
    LetterAuthorAvatar avatar(folder.path, Color::rgb(0x9A6B2D), 54, true, nullptr, QStringLiteral("Polycarp"));
    QImage canvas(avatar.size() * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    avatar.render(&canvas); // decodes and caches the picture at this size
    if (!avatar.showsPortrait()) {
        state.SkipWithError("the portrait did not load");
        return;
    }
    const int decodes = PortraitPictures::instance().decodes();
    for (auto _ : state) {
        avatar.render(&canvas);
        benchmark::ClobberMemory();
    }
    state.counters["decodes_while_painting"] = PortraitPictures::instance().decodes() - decodes;
}
BENCHMARK(BM_AvatarPaintWithCachedPicture)->Unit(benchmark::kMicrosecond);

void BM_DecodePortrait512To96(benchmark::State &state)
{
    const QByteArray bytes = benchPortraitJpeg();
    for (auto _ : state) {
        const QImage image = PortraitPictures::decode(bytes, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Through the loader, a hundred avatars of one size decode the file once.
    BenchPortraitFolder folder;
    const int before = PortraitPictures::instance().decodes();
    for (int i = 0; i < 100; ++i) {
        benchmark::DoNotOptimize(PortraitPictures::instance().picture(folder.path, 96).constBits());
    }
    state.counters["loader_decodes_for_100_asks"] = PortraitPictures::instance().decodes() - before;
}
BENCHMARK(BM_DecodePortrait512To96)->Unit(benchmark::kMillisecond);

// The reader's page under the flight: counts its relayouts and the builds of its content.
class BenchReaderPage : public QWidget
{
public:
    int relayouts = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            ++relayouts;
        }
        return QWidget::event(event);
    }
};

void BM_PortraitFlightFrame(benchmark::State &state)
{
    BenchPortraitFolder folder;
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(1400, 900);
    QWidget *list = nullptr;
    navigator.push(new PageRoute([&list](PageRoute &) {
        list = new QWidget;
        return list;
    }));
    navigator.show();
    auto *row = new LetterAuthorAvatar(folder.path, Color::rgb(0x9A6B2D), 54, false, nullptr, QStringLiteral("Polycarp"), list);
    row->move(60, 620);
    row->show();
    QCoreApplication::processEvents();

    BenchSupport::PassTimes times;
    std::vector<double> frameMs;
    int pageRelayouts = 0;
    int pageBuilds = 0;
    int flights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LetterPortraitFlightController::instance().record(LetterPortraitFlight{QStringLiteral("bench"),
            QRectF(QPointF(row->mapToGlobal(QPoint(0, 0))), QSizeF(54, 54)), folder.path, LetterAuthorAvatar::kSquareRadius});
        BenchReaderPage *page = nullptr;
        LetterPortraitTarget *target = nullptr;
        navigator.push(new PageRoute([&](PageRoute &) {
            ++pageBuilds;
            page = new BenchReaderPage;
            page->setAutoFillBackground(true);
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(640, 80, 0, 0);
            target = new LetterPortraitTarget(
                QStringLiteral("bench"), folder.path, Color::rgb(0x9A6B2D), 96, nullptr, QStringLiteral("Polycarp"), page, &frames);
            column->addWidget(target, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            return page;
        }));
        frames.advanceInFrames(400ms);
        QCoreApplication::processEvents(); // the reader's first frame starts the flight
        const int builtBefore = pageBuilds;
        const int relayoutsBefore = page->relayouts;
        state.ResumeTiming();
        while (target->flightOverlay()) {
            times.start();
            const auto began = std::chrono::steady_clock::now();
            frames.advance(16ms);
            QCoreApplication::processEvents(); // paints what the frame dirtied
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            times.stop();
        }
        state.PauseTiming();
        pageRelayouts += page->relayouts - relayoutsBefore;
        pageBuilds -= builtBefore;
        ++flights;
        navigator.pop();
        frames.advanceInFrames(400ms);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    times.report(state, "frame");
    // A busy machine takes the thread away now and then: the 95th percentile tells those
    // frames from the flight's own.
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["frame_p95_ms"] = frameMs[frameMs.size() * 95 / 100];
        state.counters["frames"] = double(frameMs.size());
    }
    state.counters["flights"] = flights;
    state.counters["page_relayouts_during_flights"] = pageRelayouts;
    state.counters["page_builds_during_flights"] = pageBuilds;
}
BENCHMARK(BM_PortraitFlightFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ResolveLetterTopicsOfTenIds(benchmark::State &state)
{
    const QList<Topic> &builtIn = defaultTopics();
    if (builtIn.size() < 12) {
        state.SkipWithError("the built-in topics are missing");
        return;
    }
    // Eight known ids, one repeated and one unknown, spread over the table.
    QStringList ids;
    for (int i = 0; i < 8; ++i) {
        ids.append(builtIn[(i * 61) % builtIn.size()].id);
    }
    ids.append(ids.front());
    ids.append(QStringLiteral("not-a-built-in-topic"));
    benchmark::DoNotOptimize(resolveLetterTopics(ids).size()); // makes the index once
    for (auto _ : state) {
        const QList<Topic> topics = resolveLetterTopics(ids);
        benchmark::DoNotOptimize(topics.size());
    }
}
BENCHMARK(BM_ResolveLetterTopicsOfTenIds)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { AssetSource::setInstance(&benchLetterAssets()); });
}
