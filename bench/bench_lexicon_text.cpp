// The lexicon text clean-up over every entry of the built-in BDB Hebrew lexicon: the
// normalisation and the sense-outline recogniser a definition goes through when it is
// shown, and the styled runs of its rich text. Besides the library's time per pass, each
// reports the mean per entry and the slowest entry (its number in the label).

#include "bench_support.h"

#include "features/lexicon/domain/lexicon_outline.h"
#include "features/lexicon/domain/lexicon_rich_text_runs.h"
#include "features/lexicon/domain/lexicon_text_cleanup.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using BenchSupport::generatedAssets;

const QString kBdbAsset = QStringLiteral("assets/lexicons/hebrew-bdb.json");

// Every entry's number and definition, in the asset's order.
const QList<std::pair<QString, QString>> &bdbDefinitions()
{
    static const QList<std::pair<QString, QString>> definitions = [] {
        QList<std::pair<QString, QString>> list;
        if (!generatedAssets().exists(kBdbAsset)) {
            return list;
        }
        const Json table = parseJson(AssetPacks::readBytes(kBdbAsset, &generatedAssets()));
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto definition = it->find("definition");
            if (definition != it->end() && definition->is_string()) {
                list.append({QString::fromStdString(it.key()), QString::fromStdString(definition->get<std::string>())});
            }
        }
        return list;
    }();
    return definitions;
}

// Runs `work` on every definition once per pass, timing each entry. An entry's figure is
// its fastest pass, so that a pass the machine interrupted does not name the slowest entry.
void measureEveryBdbEntry(benchmark::State &state, const std::function<void(const QString &)> &work)
{
    const QList<std::pair<QString, QString>> &definitions = bdbDefinitions();
    if (definitions.isEmpty()) {
        state.SkipWithError("the built-in BDB lexicon was not generated");
        return;
    }
    // One pass first, so that the expressions' one-time compilation counts for no entry.
    for (const auto &entry : definitions) {
        work(entry.second);
    }
    std::vector<double> fastestUs(std::size_t(definitions.size()), std::numeric_limits<double>::max());
    for (auto _ : state) {
        for (qsizetype i = 0; i < definitions.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            work(definitions.at(i).second);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            fastestUs[std::size_t(i)] = std::min(fastestUs[std::size_t(i)], us);
        }
    }
    double totalUs = 0;
    std::size_t slowest = 0;
    for (std::size_t i = 0; i < fastestUs.size(); ++i) {
        totalUs += fastestUs[i];
        if (fastestUs[i] > fastestUs[slowest]) {
            slowest = i;
        }
    }
    const auto &[number, definition] = definitions.at(qsizetype(slowest));
    state.counters["entries"] = double(definitions.size());
    state.counters["all_entries_ms"] = totalUs / 1000;
    state.counters["mean_entry_us"] = totalUs / double(fastestUs.size());
    state.counters["slowest_entry_us"] = fastestUs[slowest];
    state.SetLabel("slowest " + number.toStdString() + " (" + std::to_string(definition.size()) + " chars)");
    state.SetItemsProcessed(state.iterations() * definitions.size());
}

void BM_LexiconNormalizeAndOutlineEveryBdbEntry(benchmark::State &state)
{
    measureEveryBdbEntry(state, [](const QString &definition) {
        benchmark::DoNotOptimize(normalizeLexiconHtml(definition));
        benchmark::DoNotOptimize(parseLexiconOutline(definition));
    });
}
BENCHMARK(BM_LexiconNormalizeAndOutlineEveryBdbEntry)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LexiconRichTextRunsEveryBdbEntry(benchmark::State &state)
{
    const LexiconTextStyle style{Color::rgb(0x222222), 14, 400, false, 1.45};
    measureEveryBdbEntry(
        state, [&style](const QString &definition) { benchmark::DoNotOptimize(lexiconRichTextRuns(definition, style, true)); });
}
BENCHMARK(BM_LexiconRichTextRunsEveryBdbEntry)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
