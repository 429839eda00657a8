// The analysis result views on their hot paths: the senses radar painted at 400 × 280, the
// tinted spans of a 3,000-character passage with 20 phrases carved, one frame of the verse
// card's wash over 120 words, and a streamed interpretive part fed to the highlight stack.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/study/application/analysis/interpretive_display.h"
#include "features/study/application/analysis/reference_result_display.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

// John 3 of the KJV joined, cut to `length` characters.
QString analysisBenchPassage(int length)
{
    QString text;
    for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("john"), 3)) {
        text += verse.text + QLatin1Char(' ');
    }
    // The joined chapter is cut first and trimmed after, so a cut that falls on a space loses it
    // and the text may be a little shorter than `length`. A chapter shorter than `length` comes
    // back whole, without its last joining space.
    return text.left(length).trimmed();
}

// `count` phrases of four words each, every other one overlapping the next.
QList<ReferenceHighlight> analysisBenchPhrases(const QString &text, int count)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList keys{"verbal", "theme", "typology", "doctrine"};
    QList<ReferenceHighlight> phrases;
    // Dividing by `count + 1` keeps the last phrase clear of the end: 420 words and 20 phrases
    // give a step of 20, and the last phrase starts near word 378. The lower bound of 1 keeps the
    // starts moving when there are fewer words than phrases.
    const int step = std::max<int>(1, int(words.size()) / (count + 1));
    for (int i = 0; i < count; ++i) {
        const int at = i * step + (i % 2 ? -2 : 0);
        // With a step of 1 the second phrase would start at 1 - 2 = -1, so the start is held at 0.
        // The keys go round in order, so phrase 4 has the key of phrase 0.
        phrases.append({words.mid(std::max(0, at), 4).join(QLatin1Char(' ')), keys.at(i % keys.size())});
    }
    return phrases;
}

InterpretiveWeight analysisBenchPartial(int senses)
{
    // The order matters, since a partial takes its senses from the front: three senses leave out
    // the allegorical one and add up to 92 percent, four add up to 100.
    const QList<SenseWeight> all{{"literal", "Literal / Historical", 55, "God's love given in the Son."},
        {"typological", "Typological", 25, "The serpent lifted up."}, {"symbolic", "Symbolic", 12, "The world."},
        {"allegorical", "Allegorical", 8, "The soul's ascent."}};
    InterpretiveWeight weight;
    weight.senses = all.mid(0, senses);
    // The highlights are the same for every count. Their keys are those of the first three senses,
    // so with three or four senses each highlight has its sense in the record.
    weight.highlights = {{"so loved the world", "literal"}, {"only begotten Son", "typological"}, {"everlasting life", "symbolic"}};
    return weight;
}

void BM_SensesRadarPaint400x280(benchmark::State &state)
{
    InterpretiveWeight weight = analysisBenchPartial(4);
    SensesRadarView radar(InterpretiveDisplay::radarRows(&weight), true);
    QImage image(400, 280, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Cleared in each pass, or the translucent parts would be painted over those of the pass
        // before and grow denser.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        radar.paintRadar(painter, QSizeF(400, 280));
    }
}
BENCHMARK(BM_SensesRadarPaint400x280)->Unit(benchmark::kMicrosecond);

void BM_RwSpansCarve3000Chars20Phrases(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QString text = analysisBenchPassage(3000);
    const QList<ReferenceHighlight> phrases = analysisBenchPhrases(text, 20);
    // The colour is looked up by key while the spans are made, so the cost of the lookup is part
    // of the measured time.
    const RwColorOf colorOf = [](const QString &key) { return referenceDimensionColor(key); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(rwSpans(text, phrases, colorOf, RwOverlap::carve));
    }
}
BENCHMARK(BM_RwSpansCarve3000Chars20Phrases)->Unit(benchmark::kMicrosecond);

void BM_RwAnimatedVerseCardFrame120Words(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ScopedMotionPolicy animated(true);
    // This clock moves only when the benchmark advances it, so every pass is one step of 16 ms
    // however long the painting takes.
    ManualTickerProvider frames;
    QString text = analysisBenchPassage(2000);
    // 2,000 characters are taken first to have words to spare, then the first 120 are joined
    // again. `mid` would accept a shorter text without complaint, which is why the card's own word
    // count is reported below.
    text = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 120).join(QLatin1Char(' '));
    RwAnimatedVerseCard card(QStringLiteral("John 3"), text, nullptr, &frames);
    card.resize(420, card.heightForWidth(420));
    card.show();
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frames.advance(16ms);
        QPainter painter(&image);
        card.paintCard(painter);
    }
    state.counters["words"] = card.wordCount();
}
BENCHMARK(BM_RwAnimatedVerseCardFrame120Words)->Unit(benchmark::kMicrosecond);

void BM_InterpretiveStreamedPartRebuild(benchmark::State &state)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    const QString text = QStringLiteral(
        "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but "
        "have everlasting life.");
    InterpretiveWeight partial = analysisBenchPartial(3);
    InterpretiveHighlightStack stack(
        text, partial, InterpretiveDisplay::sensePercents(partial), true, new QLabel(QStringLiteral("Body")), nullptr, nullptr, &frames);
    stack.resize(420, 600);
    stack.show();
    int senses = 3;
    for (auto _ : state) {
        // Alternate between three and four senses so every pass changes the legend.
        senses = senses == 3 ? 4 : 3;
        // The first pass goes from three senses to four, the next back to three. The partial is
        // built again inside the pass, so its small cost is in the figure, as is that of the size
        // hint.
        partial = analysisBenchPartial(senses);
        stack.setRecord(partial, InterpretiveDisplay::sensePercents(partial), true);
        benchmark::DoNotOptimize(stack.sizeHint());
    }
}
BENCHMARK(BM_InterpretiveStreamedPartRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
