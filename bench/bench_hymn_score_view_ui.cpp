// The score views' costs on the built-in sample hymn: one cursor frame at 1400 × 900 as the
// view repaints it, where the cursor was and is (the background, the stage card with its
// shadow, the cached page image, the stanza marks, the cursor column, needle and lit heads,
// with the pictures the view keeps across frames), budget 1 ms; drawing the whole page again for a new zoom (what the worker
// does while the old image is shown scaled), budget 50 ms; one note roll frame with warm
// text and picture caches (as the view paints every frame but the first), budget 2 ms.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/hymns/application/hymn_score_geometry.h"
#include "features/hymns/application/hymn_score_svg.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"
#include "features/hymns/presentation/widgets/hymn_score_page.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "services/hymns/hymn_score_map.h"
#include "services/hymns/hymn_score_playback.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <limits>
#include <optional>

namespace {

QByteArray scoreBenchSample(const char *name)
{
    for (const QString &root : BenchSupport::generatedAssets().roots()) {
        QFile file(root + QStringLiteral("/assets/hymns/sample/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly)) {
            return file.readAll();
        }
    }
    return QByteArray();
}

void BM_CursorFrameOverTheCachedPage(benchmark::State &state)
{
    const std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(scoreBenchSample("tismid.scoremap.json"));
    const std::optional<QByteArray> svg = sanitizedHymnScoreSvg(scoreBenchSample("tismid.svg"));
    if (!map || !svg) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    const QSize frame(1400, 900);
    // The page's picture and the cursor's pictures are what the view holds while it plays.
    BenchSupport::AddedMemory memory;
    const double scale = HymnScoreGeometry::fitScale(*map, frame.width(), std::numeric_limits<double>::infinity());
    const QImage page = HymnScorePage::render(*svg, QSize(frame.width(), int(map->height() * scale)), 1.0, Qt::white);
    QImage target(frame, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(0x0D, 0x1B, 0x2A));
    double fraction = 0.37;
    std::optional<HymnScoreCursorPainter> previous;
    HymnScoreCursorPictures pictures;
    HymnScoreStage::CardPictures cards;
    for (auto _ : state) {
        fraction = fraction > 0.9 ? 0.05 : fraction + 0.0013;
        HymnScoreCursorPainter::Inputs inputs;
        inputs.map = map;
        inputs.bar = HymnScorePlayback::resolve(*map, fraction);
        inputs.verse = 2;
        inputs.scale = scale;
        inputs.accent = QColor(0x00, 0xD4, 0xAA);
        inputs.pictures = &pictures;
        HymnScoreCursorPainter cursor(std::move(inputs));
        // As the view repaints: only where the cursor was and is, each layer in turn.
        // As the view asks for it: the update rectangle is whole pixels.
        const QRectF dirty = ((previous ? previous->cursorBounds() : QRectF()) | cursor.cursorBounds()).toAlignedRect();
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(dirty);
        painter.fillRect(dirty, QColor(0x0D, 0x1B, 0x2A));
        if (const std::optional<QRectF> card = HymnScoreGeometry::stageRect(*map, HymnScoreGeometry::stageSystem(*map, fraction), scale)) {
            HymnScoreStage::paintCard(painter, *card, QColor(0x00, 0xD4, 0xAA), QColor(0x1B, 0x26, 0x3B), cards);
        }
        painter.drawImage(dirty, page, dirty);
        cursor.paint(painter, dirty);
        painter.end();
        previous = std::move(cursor);
        benchmark::DoNotOptimize(target.constBits());
        memory.shown(state);
    }
    memory.exclude(target.sizeInBytes());
    memory.report(state);
}
BENCHMARK(BM_CursorFrameOverTheCachedPage)->Unit(benchmark::kMicrosecond);

void BM_PageRenderedAtANewZoom(benchmark::State &state)
{
    const std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(scoreBenchSample("tismid.scoremap.json"));
    const std::optional<QByteArray> svg = sanitizedHymnScoreSvg(scoreBenchSample("tismid.svg"));
    if (!map || !svg) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    const double width = double(state.range(0));
    const QSize pixels(int(width), int(map->height() * width / map->width()));
    for (auto _ : state) {
        const QImage page = HymnScorePage::render(*svg, pixels, 1.0, Qt::white);
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_PageRenderedAtANewZoom)->Arg(900)->Arg(1400)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_NoteRollFrameWithWarmCaches(benchmark::State &state)
{
    const std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(scoreBenchSample("tismid.scoremap.json"));
    if (!map || !map->roll() || !map->passMs()) {
        state.SkipWithError("no generated sample hymn");
        return;
    }
    const HymnNoteRoll &roll = *map->roll();
    const int typical = NoteRollGeometry::typicalNoteMs(roll);
    const double pxPerMs = NoteRollGeometry::pxPerMs(typical);
    NoteRollTextCache texts;
    texts.setFontFamily(QFont().family());
    const NoteRollGeometry::LyricPlan plan = NoteRollGeometry::lyricPlan(
        roll, pxPerMs, [&texts](const QString &text) { return texts.get(text, Qt::white, 700, 14).size.width(); });
    const QMap<int, QString> lyrics = roll.syllablesFor(2);
    const QMap<int, LyricLabelPlace> places = plan.places.value(2);
    const NoteRollColors colors = NoteRollColors::from(Color::rgb(0x00D4AA), Color::rgb(0x00A88A), Color::rgb(0x0D1B2A));
    NoteRollLayerCache layers;
    QImage target(QSize(900, 340), QImage::Format_ARGB32_Premultiplied);
    double progress = 0;
    for (auto _ : state) {
        progress = progress > 1 ? 0 : progress + 0.0017;
        const HymnNoteRollPainter frame(HymnNoteRollPainter::Inputs{&roll, NoteRollGeometry::nowMs(progress, double(*map->passMs())),
            pxPerMs, NoteRollGeometry::beatMs(map->bpm(), typical), &lyrics, &places, plan.rows, &colors, &texts, &layers});
        QPainter painter(&target);
        frame.paint(painter, QSizeF(target.size()));
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_NoteRollFrameWithWarmCaches)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
