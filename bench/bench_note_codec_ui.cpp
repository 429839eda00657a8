// The note codec: a note of 20,000 characters of KJV prose with 30 Bible embeds and
// mixed formatting (bold, italic, links, highlights, headings, lists) opened into a
// document laid out 700 px wide with its cards (budget 40 ms), and saved back to stored
// content (budget 8 ms, as it runs after every pause in typing); and the moderation
// payload of a 2 MB, 4000 × 3000 JPEG (budget 200 ms), decoded at 768 px wide.

#include "features/study/presentation/widgets/note_embed_builder.h"
#include "features/study/presentation/widgets/note_image_pipeline.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "services/study/note_delta.h"

#include "bench_note_content.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<QTextDocument> openNoteCodecDocument(NoteEmbedBuilder &builder)
{
    std::unique_ptr<QTextDocument> document = editorDocumentFromContent(BenchSupport::noteBenchContent());
    NoteEmbedBuilder::registerOn(document.get(), &builder);
    document->setTextWidth(700);
    document->documentLayout()->documentSize();
    return document;
}

void BM_NoteOpen(benchmark::State &state)
{
    NoteEmbedBuilder builder(nullptr, QStringLiteral("Cardo"), 400);
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        std::unique_ptr<QTextDocument> document = openNoteCodecDocument(builder);
        benchmark::DoNotOptimize(document->pageCount());
        times.stop();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    times.report(state, "open");
    std::unique_ptr<QTextDocument> document = openNoteCodecDocument(builder);
    state.counters["chars"] = document->characterCount();
    state.counters["blocks"] = document->blockCount();
}
BENCHMARK(BM_NoteOpen)->Unit(benchmark::kMillisecond);

void BM_NoteSave(benchmark::State &state)
{
    NoteEmbedBuilder builder(nullptr, QStringLiteral("Cardo"), 400);
    std::unique_ptr<QTextDocument> document = openNoteCodecDocument(builder);
    BenchSupport::PassTimes times;
    qsizetype saved = 0;
    for (auto _ : state) {
        times.start();
        const QString content = contentFromEditorDocument(*document);
        times.stop();
        saved = content.size();
        benchmark::DoNotOptimize(saved);
    }
    times.report(state, "save");
    state.counters["stored_chars"] = double(saved);
    state.counters["ops"] = double(noteTextDocumentDelta(*document).size());
}
BENCHMARK(BM_NoteSave)->Unit(benchmark::kMillisecond);

// A photograph-like 4000 × 3000 JPEG of about 2 MB: smooth light with fine grain.
const QByteArray &noteCodecPhoto()
{
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(11);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = int(random.bounded(24));
                line[x] = qRgb(40 + (x * 150) / 4000 + grain, 70 + (y * 120) / 3000 + grain, 110 + grain);
            }
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 80);
        return jpeg;
    }();
    return bytes;
}

void BM_NoteImagePayload(benchmark::State &state)
{
    const QByteArray &photo = noteCodecPhoto();
    BenchSupport::PassTimes times;
    NoteImagePayload payload;
    for (auto _ : state) {
        times.start();
        payload = BenchSupport::runToEnd(prepareNoteImagePayload(photo, QStringLiteral("jpg")));
        times.stop();
    }
    times.report(state, "payload");
    state.counters["jpeg_mb"] = double(photo.size()) / (1024.0 * 1024.0);
    state.counters["png_width"] = QImage::fromData(QByteArray::fromBase64(payload.base64.toLatin1()), "PNG").width();
}
BENCHMARK(BM_NoteImagePayload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
