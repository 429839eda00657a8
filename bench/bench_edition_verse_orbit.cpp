// A verse's variants graph: built for six units of three readings each, and the verse's
// card with both tinted views (the Greek and its aligned English) built and laid out.

#include "bench_widget_main.h"

#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/presentation/widgets/edition_verse_views.h"
#include "shared/state/app_colors.h"

#include <QLayout>

namespace {

EditionVerseOrbitInput verseBenchInput()
{
    // Twelve words for six units of two words each: unit u takes words 2u and 2u + 1. A seventh
    // unit would read past the end of the list.
    const QStringList words{QStringLiteral("ἐν"), QStringLiteral("ἀρχῇ"), QStringLiteral("ἦν"), QStringLiteral("ὁ"),
        QStringLiteral("λόγος"), QStringLiteral("καὶ"), QStringLiteral("πρὸς"), QStringLiteral("τὸν"), QStringLiteral("θεόν"),
        QStringLiteral("οὗτος"), QStringLiteral("πάντα"), QStringLiteral("δι’")};
    EditionVerseOrbitInput input;
    input.reference = QStringLiteral("1:1");
    input.verseText = words.join(QLatin1Char(' '));
    input.baseLabel = QStringLiteral("SBL");
    input.baseIsSbl = true;
    input.palette = editionMapPalette(true);
    input.witnessColor = AppColors::textSecondary();
    const QStringList sigla{
        QStringLiteral("WH"), QStringLiteral("Treg"), QStringLiteral("NA28"), QStringLiteral("RP"), QStringLiteral("NIV")};
    // Held through a pointer to a non-const object while it is being filled, and given to the
    // input only when it is complete.
    auto english = std::make_shared<EditionVerseEnglish>();
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("bsb");
    alignment.translationId = QStringLiteral("niv");
    // Even positions are words and odd ones are spaces, so the tokens run word0, space, word2 and
    // so on up to word22. The flag marks the even ones as words.
    for (int i = 0; i < 24; ++i) {
        alignment.english.append(
            AlignedEnglishToken{i % 2 ? QStringLiteral(" ") : QStringLiteral("word%1").arg(i), i % 2 == 0, std::nullopt});
    }
    english->alignment = alignment;
    for (int u = 0; u < 6; ++u) {
        // The three readings take neighbouring sigla, wrapping at five, so a unit does not name
        // one witness twice. For u = 4 they are NIV, WH and Treg.
        input.units.append(VariationUnit{words.at(u * 2) + QLatin1Char(' ') + words.at(u * 2 + 1), {sigla.at(u % 5)},
            {AltReading{QStringLiteral("–"), {sigla.at((u + 1) % 5)}, std::nullopt},
                AltReading{QStringLiteral("+ δὲ"), {sigla.at((u + 2) % 5)}, QStringLiteral("but")}}});
        UnitEnglish unit;
        unit.baseEnglish = QStringLiteral("word%1").arg(u * 4);
        // The alternatives stand in the same order as the two readings of the unit above: first
        // the omission, then the addition with its English word.
        unit.alternatives = {AlternativeEnglish{ReadingKind::omission, std::nullopt, {}},
            AlternativeEnglish{ReadingKind::addition, QStringLiteral("but"), {}}};
        // These are token positions, and both are even, so they fall on words and not on spaces.
        // The last unit has 20 and 22, still inside the 24 tokens. The base English names the
        // first of the two.
        unit.englishWords = {u * 4, u * 4 + 2};
        english->units.append(unit);
    }
    input.english = english;
    return input;
}

void BM_BuildingASixUnitVerseGraph(benchmark::State &state)
{
    const EditionVerseOrbitInput input = verseBenchInput();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildEditionVerseOrbit(input));
    }
}
BENCHMARK(BM_BuildingASixUnitVerseGraph)->Unit(benchmark::kMicrosecond);

void BM_LayingOutTheVerseCard(benchmark::State &state)
{
    const EditionVerseOrbitInput input = verseBenchInput();
    const auto graph = buildEditionVerseOrbit(input);
    // The graph must contain the node "v", since the lookup is dereferenced without a check. The
    // two callbacks do nothing, as the bench does not click.
    const OrbitCardScope scope{*graph->byId(QStringLiteral("v")), std::nullopt, [] {}, [](const QString &) {}};
    for (auto _ : state) {
        // Built and laid out at 420 px (painting it is not counted).
        EditionVerseOrbitCard card(scope, graph, false, input.english);
        // A widget whose height does not depend on its width reports no positive height here, so
        // the size hint stands in for it.
        const int height = card.heightForWidth(420) > 0 ? card.heightForWidth(420) : card.sizeHint().height();
        card.resize(420, height);
        // Activating the layout places the child views at once; otherwise that would wait for an
        // event loop, which does not run here.
        card.layout()->activate();
        benchmark::DoNotOptimize(card.tintedVerse()->height());
    }
}
BENCHMARK(BM_LayingOutTheVerseCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
