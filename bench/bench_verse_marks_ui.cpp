// The user's marks under load: the decorations of one verse under 19 marks of every kind
// (what each verse build pays), and painting a full 1280 × 800 viewport of prose whose
// every word lies under a mark (washes, rules, boxes and circles, one selected).

#include "shared/verse_text/verse_mark_decorations.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hanging_indent_flow.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times two stages of showing marks on verse text, both fed by one sample verse. The first
// benchmark builds a list of marks and the verse's tokens once, then computes the decorations
// again in each round. The second builds paragraphs whose words carry mark spans directly, lays
// them out before the timing starts, and then repaints them into one image. Since the spans are
// made by hand there, its figure holds no cost of deriving decorations from marks.
const QString kVerse = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
                                      "should not perish, but have everlasting life.");

constexpr MarkupType kTypes[] = {MarkupType::highlight, MarkupType::underline, MarkupType::box, MarkupType::circle,
    MarkupType::doubleUnderline, MarkupType::strike, MarkupType::doubleBox, MarkupType::ink, MarkupType::bold, MarkupType::italic};

// Steps through kTypes by index, so 19 marks use the first nine types twice and the last, italic,
// once. The table has ten entries and fill follows the parity of the index, so a type keeps its
// fill: box, at 2 and 12, is filled both times, circle, at 3 and 13, neither time.
QList<Markup> chapterMarks(int count)
{
    QList<Markup> marks;
    for (int i = 0; i < count; ++i) {
        Markup mark;
        mark.id = QStringLiteral("mark-%1").arg(i);
        mark.type = kTypes[i % std::size(kTypes)];
        mark.color = QStringLiteral("#E0951F");
        // Falls as the index grows, so the list runs from the newest mark to the oldest.
        mark.createdAt = 1000 - i;
        mark.translationId = QStringLiteral("kjv");
        mark.fill = i % 2 == 0;
        TextSelection selection;
        selection.verseIndex = 16;
        // Neighbouring marks overlap: mark 3 runs from word 3 to 7 and mark 4 from 4 to 8. The
        // last of the 19 ends at 22, inside the verse's 25 words.
        selection.startWordIndex = i % 20;
        selection.endWordIndex = i % 20 + 4;
        mark.selection = selection;
        marks.append(mark);
    }
    return marks;
}

void BM_VerseMarkDecorations(benchmark::State &state)
{
    const QList<Markup> marks = chapterMarks(19);
    QList<VerseMarkToken> tokens;
    for (const QString &token : splitVerseTokens(kVerse)) {
        tokens.append(VerseMarkToken{token, isVerseWordToken(token)});
    }
    // The scope holds pointers to both lists, so they must outlive the loop. Its translation and
    // the 16 match what chapterMarks writes into each mark.
    const VerseMarkScope scope{&marks, QStringLiteral("kjv"), 16, 36, &tokens};
    VerseMarkLook look;
    look.selectedMarkId = QStringLiteral("mark-3");
    for (auto _ : state) {
        benchmark::DoNotOptimize(verseMarkDecorations(scope, look, [] { return VerseMarkTextMetrics{15.0, 18.0}; }));
    }
}
BENCHMARK(BM_VerseMarkDecorations)->Unit(benchmark::kMicrosecond);

void BM_PaintMarkedViewport(benchmark::State &state)
{
    const FlowStyle text = std::make_shared<FlowTextStyle>(fontPx(18, QFont(QStringLiteral("Cardo"))), QColor(0x22, 0x22, 0x22), 1.6);
    const double space = text->runs().advance(QStringLiteral(" "));
    constexpr VerseMarkSpanKind kinds[] = {
        VerseMarkSpanKind::wash, VerseMarkSpanKind::rule, VerseMarkSpanKind::box, VerseMarkSpanKind::circle, VerseMarkSpanKind::doubleRule};
    QList<HangingIndentFlow> flows;
    double height = 0;
    int markId = 0;
    // Adds paragraphs of four verses until their laid-out height reaches the image's 800 pixels;
    // the last one may run past the lower edge.
    while (height < 800) {
        QList<FlowItem> items;
        for (int verse = 0; verse < 4; ++verse) {
            const QStringList words = splitVerseTokens(kVerse);
            for (int i = 0; i < words.size(); ++i) {
                if (isVerseWhiteSpaceToken(words[i])) {
                    items.append(FlowItem::space(space));
                    continue;
                }
                FlowItem item = FlowItem::token(words[i], text, i);
                // A new mark every three tokens.
                if (i % 3 == 0) {
                    ++markId;
                }
                VerseMarkSpanInfo span;
                span.id = QString::number(markId);
                // The kind follows from the id, so words sharing a mark share its look: mark 7
                // gives 7 % 5 = 2, a box, and is also the selected, animated one.
                span.kind = kinds[markId % std::size(kinds)];
                span.paint = span.kind == VerseMarkSpanKind::wash ? Color::rgb(0xE0951F).withOpacity(0.24) : Color::rgb(0x4A6FA5);
                span.metrics = VerseMarkTextMetrics{text->baseline() + 1, 18};
                span.selected = markId == 7;
                span.animation = span.selected ? MarkupAnimation::ants : MarkupAnimation::none;
                item.marks.append(span);
                items.append(item);
            }
            items.append(FlowItem::space(6));
        }
        flows.append(HangingIndentFlow());
        flows.last().setItems(items);
        height += flows.last().layout(1200);
    }
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Part of the timed work, and needed: without it the translucent washes would pile up from
        // round to round.
        image.fill(Qt::white);
        QPainter painter(&image);
        double top = 0;
        for (const HangingIndentFlow &flow : flows) {
            flow.paint(painter, QPointF(40, top));
            top += flow.size().height();
        }
    }
    state.SetLabel(QStringLiteral("%1 marks").arg(markId).toStdString());
}
BENCHMARK(BM_PaintMarkedViewport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
