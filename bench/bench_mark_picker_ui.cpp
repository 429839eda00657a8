// The mark editor's first build: a new mark's panel, and an edited circle with its border
// options and three other marks on the text, both built and laid out at 420 px.

#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"

#include "bench_widget_main.h"

#include <QLayout>

#include <benchmark/benchmark.h>

namespace {

// Varies only what the panel's cases differ in: id, type and motion. Colour and selected words are
// the same for each mark, and std::nullopt leaves a mark without an animation.
Markup markOf(const QString &id, MarkupType type, std::optional<MarkupAnimation> motion)
{
    Markup mark;
    mark.id = id;
    mark.type = type;
    mark.color = QStringLiteral("#7C5BD4");
    mark.animation = motion;
    TextSelection selection;
    selection.text = QStringLiteral("For God so loved the world");
    selection.verseIndex = 16;
    mark.selection = selection;
    return mark;
}

// The inputs are filled once, before the loop, so a pass times the panel's construction, layout
// and size hint, and also its destruction, since the panel is a local of the loop body.
void buildPanel(benchmark::State &state, bool editing)
{
    MarkPickerInputs inputs;
    inputs.reference = QStringLiteral("John 3:16");
    inputs.quote = QStringLiteral("For God so loved the world, that he gave his only begotten Son");
    inputs.onSave = [](const MarkDraft &) {};
    inputs.onBack = [] {};
    if (editing) {
        inputs.markup = markOf(QStringLiteral("mark-1"), MarkupType::circle, MarkupAnimation::ants);
        // The edited mark stands first in its own scope, followed by two more. It is read back
        // through the optional, so inputs.markup has to be set before this line.
        inputs.marksInScope = {*inputs.markup, markOf(QStringLiteral("mark-2"), MarkupType::highlight, std::nullopt),
            markOf(QStringLiteral("mark-3"), MarkupType::underline, std::nullopt)};
        inputs.onRemove = [] {};
        inputs.onPreviewAnimation = [](MarkupAnimation) {};
    }
    for (auto _ : state) {
        MarkPickerPanel panel(inputs);
        panel.resize(420, 640);
        // The panel is never shown, so no event would run its layout; activating it by hand puts
        // that work inside the pass.
        panel.layout()->activate();
        benchmark::DoNotOptimize(panel.sizeHint());
    }
}

void BM_MarkPickerFirstBuildNew(benchmark::State &state)
{
    buildPanel(state, false);
}
BENCHMARK(BM_MarkPickerFirstBuildNew)->Unit(benchmark::kMillisecond);

void BM_MarkPickerFirstBuildEditing(benchmark::State &state)
{
    buildPanel(state, true);
}
BENCHMARK(BM_MarkPickerFirstBuildEditing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, BenchSupport::loadReadingFont);
}
