// The scene choice of a trivia round: the recipe catalogue's two maps on first use, the
// scene of every chapter of the canon in both themes, and a recipe's beat labels.
// Budgets: both maps (with the ten lists they join) built on first use 0.5 ms; the scenes
// of all 1,189 chapters in the light and the dark theme 3 ms in all; one recipe's beat
// labels 1 µs.

#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/scene_resolver.h"
#include "services/bible_canon.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>

namespace {

const QList<CanonBook> &sceneChoiceCanon()
{
    static const QList<CanonBook> books = [] {
        BibleCanon canon({&BenchSupport::generatedAssets()});
        try {
            return BenchSupport::runToEnd(canon.books());
        } catch (const std::exception &) {
            return QList<CanonBook>();
        }
    }();
    return books;
}

QStringList sceneChoiceIds()
{
    QStringList ids;
    for (const CanonBook &book : sceneChoiceCanon()) {
        ids.append(book.id);
    }
    return ids;
}

// Registered first, so that it sees the process's first use of the catalogue.
void BM_RecipeMapsFirstUse(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(recipeForChapter(QStringLiteral("exodus"), 12));
        state.counters["first_use_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["recipes"] = double(kBookRecipes().size() + kChapterRecipes().size());
}
BENCHMARK(BM_RecipeMapsFirstUse)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The two map builds alone, over lists already made.
void BM_RecipeMapsBuild(benchmark::State &state)
{
    for (auto _ : state) {
        RecipeMap books = buildBookRecipeMap();
        RecipeMap chapters = buildChapterRecipeMap();
        benchmark::DoNotOptimize(books);
        benchmark::DoNotOptimize(chapters);
    }
}
BENCHMARK(BM_RecipeMapsBuild)->Unit(benchmark::kMicrosecond);

// Every chapter in both themes through one resolver, as a walk over the canon would.
void BM_ForChapterWholeCanon(benchmark::State &state)
{
    if (sceneChoiceCanon().isEmpty()) {
        state.SkipWithError("the build generated no canon");
        return;
    }
    const SceneResolver resolver(sceneChoiceIds());
    int specs = 0;
    for (auto _ : state) {
        specs = 0;
        for (const CanonBook &book : sceneChoiceCanon()) {
            for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
                for (bool dark : {false, true}) {
                    const std::optional<SceneSpec> spec = resolver.forChapter(book.id, chapter, dark);
                    specs += spec.has_value();
                    benchmark::DoNotOptimize(spec);
                }
            }
        }
    }
    state.counters["specs"] = specs;
}
BENCHMARK(BM_ForChapterWholeCanon)->Unit(benchmark::kMillisecond);

// The same walk with a fresh resolver for each resolution, as the trivia session makes one.
void BM_ForChapterWholeCanonFreshResolvers(benchmark::State &state)
{
    if (sceneChoiceCanon().isEmpty()) {
        state.SkipWithError("the build generated no canon");
        return;
    }
    const QStringList ids = sceneChoiceIds();
    for (auto _ : state) {
        for (const CanonBook &book : sceneChoiceCanon()) {
            for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
                for (bool dark : {false, true}) {
                    const SceneResolver resolver(ids);
                    benchmark::DoNotOptimize(resolver.forChapter(book.id, chapter, dark));
                }
            }
        }
    }
}
BENCHMARK(BM_ForChapterWholeCanonFreshResolvers)->Unit(benchmark::kMillisecond);

void BM_BeatLabels(benchmark::State &state)
{
    const auto recipe = recipeForChapter(QStringLiteral("genesis"), 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(recipe->beatLabels());
    }
}
BENCHMARK(BM_BeatLabels)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
