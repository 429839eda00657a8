// The atlas's data side: the land outlines built on the UI loop from their decoded JSON, the
// relief file's parse and tile lookup, the selection of a book's and a chapter's places, the
// fit of a view and the pins of a list. Each uses the generated file when the build made
// one ("source" counter 1) and otherwise a synthetic one built here (0): a land file of
// 420 outlines and 60,000 points, a relief of 24 × 20 tiles of 6 KB, an atlas of 1,500
// entities over the 1,189 chapter keys of the canon.
// Budgets: the land's shapes 15 ms on the UI loop (the JSON is parsed on a worker); the
// relief parse 5 ms; `keysIn` 10 µs; a 50-chapter book's selection 2 ms, a chapter's 0.1 ms;
// the fit of 60 points 10 µs; the pins of 100 mentions 20 µs.

#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/application/atlas_view.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "bench_support.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// The canon's chapter counts; the first book is the 50-chapter one the book scope reads.
constexpr int kAtlasBenchChapters[66]
    = {50, 40, 27, 36, 34, 24, 21, 4, 31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31, 12, 8, 66, 52, 5, 48, 12, 14, 3, 9, 1, 4, 7, 3, 3, 3,
        2, 14, 4, 28, 16, 24, 21, 28, 16, 16, 13, 6, 6, 4, 4, 5, 3, 6, 4, 3, 1, 13, 5, 5, 3, 5, 1, 1, 1, 22};
constexpr int kAtlasBenchEntities = 1500;

std::string atlasBenchBook(int book)
{
    return book == 0 ? std::string("genesis") : "book-" + std::to_string(book);
}

QByteArray atlasBenchSyntheticData()
{
    Json entities = Json::array();
    for (int i = 0; i < kAtlasBenchEntities; ++i) {
        Json entity{{"i", "place-" + std::to_string(i)}, {"n", "Place " + std::to_string(i)}, {"s", "A place of the synthetic atlas."}};
        if (i % 10 == 9) {
            entity["k"] = "people";
            entity["h"] = Json{{"la", 30 + i % 7}, {"lo", 34 + i % 5}, {"p", "Somewhere"}, {"r", "A region"}};
        } else if (i % 25 != 0) {
            entity["la"] = 29.0 + (i % 97) * 0.07;
            entity["lo"] = 33.0 + (i % 89) * 0.06;
        }
        entities.push_back(std::move(entity));
    }
    // Six rows a chapter: two of the book's own dozen places, which recur from chapter to
    // chapter, and four spread over the whole list.
    Json chapters = Json::object();
    quint32 spread = 1;
    for (int book = 0; book < 66; ++book) {
        for (int chapter = 1; chapter <= kAtlasBenchChapters[book]; ++chapter) {
            Json rows = Json::array();
            for (int r = 0; r < 6; ++r) {
                spread = spread * 1664525u + 1013904223u;
                const int entity
                    = r < 2 ? (book * 12 + (chapter * 5 + r * 7) % 12) % kAtlasBenchEntities : int((spread >> 8) % kAtlasBenchEntities);
                Json row = Json::array({entity});
                for (int v = 0; v <= r % 3; ++v) {
                    row.push_back(1 + (entity + v * 5) % 30);
                }
                rows.push_back(std::move(row));
            }
            chapters[atlasBenchBook(book) + " " + std::to_string(chapter)] = std::move(rows);
        }
    }
    return QByteArray::fromStdString(Json{{"entities", entities}, {"chapters", chapters}}.dump());
}

QByteArray atlasBenchSyntheticLand()
{
    Json land{{"land", Json::array()}, {"lakes", Json::array()}, {"rivers", Json::array()}, {"majorRivers", Json::array()}};
    const char *keys[] = {"land", "lakes", "rivers", "majorRivers"};
    const int shapes[] = {180, 60, 140, 40};
    const int points = 60000 / 420;
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s < shapes[k]; ++s) {
            Json numbers = Json::array();
            for (int p = 0; p < points; ++p) {
                const double angle = p * 6.283185307 / points;
                numbers.push_back(std::round((30 + s % 20 + std::cos(angle) * 0.8) * 1e4) / 1e4);
                numbers.push_back(std::round((28 + s % 15 + std::sin(angle) * 0.6) * 1e4) / 1e4);
            }
            land[keys[k]].push_back(std::move(numbers));
        }
    }
    return QByteArray::fromStdString(land.dump());
}

QByteArray atlasBenchSyntheticRelief()
{
    constexpr int cols = 24;
    constexpr int rows = 20;
    constexpr int tileBytes = 6 * 1024;
    Json table = Json::array();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            table.push_back(Json::array({c, r, (r * cols + c) * tileBytes, tileBytes}));
        }
    }
    const QByteArray header = QByteArray::fromStdString(Json{{"west", 20}, {"north", 45}, {"tile", 1.5}, {"ppd", 120}, {"apron", 4},
        {"cols", cols}, {"rows", rows}, {"tiles", table}}.dump());
    QByteArray file("ATR1");
    char length[4];
    qToLittleEndian<quint32>(quint32(header.size()), length);
    file.append(length, 4);
    file += header;
    file += QByteArray(cols * rows * tileBytes, '\x5a');
    return file;
}

// The generated file at `path`, else the synthetic one; `generated` says which.
QByteArray atlasBenchFile(const QString &path, QByteArray (*synthetic)(), bool *generated)
{
    if (const auto bytes = BenchSupport::generatedAssets().read(path)) {
        *generated = true;
        return *bytes;
    }
    *generated = false;
    return synthetic();
}

struct AtlasBenchInput
{
    QByteArray bytes;
    bool generated = false;
};

const AtlasBenchInput &atlasBenchLandFile()
{
    static const AtlasBenchInput input = [] {
        AtlasBenchInput in;
        in.bytes = atlasBenchFile(AtlasAssets::kLandAsset, atlasBenchSyntheticLand, &in.generated);
        return in;
    }();
    return input;
}

const AtlasBenchInput &atlasBenchReliefFile()
{
    static const AtlasBenchInput input = [] {
        AtlasBenchInput in;
        in.bytes = atlasBenchFile(AtlasAssets::kReliefAsset, atlasBenchSyntheticRelief, &in.generated);
        return in;
    }();
    return input;
}

struct AtlasBenchData
{
    std::shared_ptr<const AtlasData> data;
    bool generated = false;
};

const AtlasBenchData &atlasBenchData()
{
    static const AtlasBenchData loaded = [] {
        AtlasBenchData out;
        const QByteArray bytes = atlasBenchFile(AtlasAssets::kDataAsset, atlasBenchSyntheticData, &out.generated);
        out.data = std::make_shared<const AtlasData>(AtlasData::fromJson(parseJsonObject(bytes)));
        return out;
    }();
    return loaded;
}

// The book with the most chapters up to 50 and one of its chapters with rows.
AtlasScope atlasBenchBookScope(const AtlasData &data)
{
    QString best;
    qsizetype count = 0;
    for (auto it = data.books().begin(); it != data.books().end(); ++it) {
        const qsizetype chapters = it.value().size();
        if (chapters <= 50 && (chapters > count || (chapters == count && it.key() < best))) {
            best = it.key();
            count = chapters;
        }
    }
    return AtlasScope{best};
}

void BM_AtlasLandShapes(benchmark::State &state)
{
    const AtlasBenchInput &file = atlasBenchLandFile();
    // Parsed once, as the worker hands it back; only the build runs on the UI loop.
    const Json decoded = parseJsonObject(file.bytes);
    qsizetype shapes = 0;
    for (auto _ : state) {
        const AtlasLand land = AtlasLand::fromJson(decoded);
        shapes = land.land.size() + land.lakes.size() + land.rivers.size() + land.majorRivers.size();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = double(shapes);
    state.counters["bytes"] = double(file.bytes.size());
    state.counters["source"] = file.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasLandShapes)->Unit(benchmark::kMillisecond);

void BM_AtlasReliefParse(benchmark::State &state)
{
    const AtlasBenchInput &file = atlasBenchReliefFile();
    qsizetype tiles = 0;
    for (auto _ : state) {
        const auto relief = AtlasRelief::parse(file.bytes, AtlasTileDecoder());
        tiles = relief ? relief->table().size() : 0;
        benchmark::DoNotOptimize(tiles);
    }
    if (tiles == 0) {
        state.SkipWithError("the relief file did not parse");
    }
    state.counters["tiles"] = double(tiles);
    state.counters["bytes"] = double(file.bytes.size());
    state.counters["source"] = file.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasReliefParse)->Unit(benchmark::kMillisecond);

// The tiles of the atlas card's 600 × 250 map at its default view.
void BM_AtlasReliefKeysIn(benchmark::State &state)
{
    const AtlasBenchInput &file = atlasBenchReliefFile();
    const auto relief = AtlasRelief::parse(file.bytes, AtlasTileDecoder());
    if (!relief) {
        state.SkipWithError("the relief file did not parse");
        return;
    }
    const AtlasView view = AtlasView::defaultView();
    const QSizeF size(600, 250);
    const double west = view.west(size);
    const double east = west + view.span * (size.width() / size.height()) / std::cos(view.lat * std::numbers::pi / 180);
    qsizetype keys = 0;
    for (auto _ : state) {
        keys = relief->keysIn(west, view.lat - view.span / 2, east, view.north()).size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = double(keys);
    state.counters["source"] = file.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasReliefKeysIn)->Unit(benchmark::kMicrosecond);

void BM_AtlasSelectBook(benchmark::State &state)
{
    const AtlasBenchData &loaded = atlasBenchData();
    const AtlasScope scope = atlasBenchBookScope(*loaded.data);
    qsizetype mentions = 0;
    for (auto _ : state) {
        const AtlasSelection selection = selectAtlas(*loaded.data, scope);
        mentions = selection.places.size() + selection.peoples.size();
        benchmark::DoNotOptimize(mentions);
    }
    state.counters["chapters"] = double(loaded.data->chaptersOf(scope.book).size());
    state.counters["mentions"] = double(mentions);
    state.counters["source"] = loaded.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasSelectBook)->Unit(benchmark::kMillisecond);

void BM_AtlasSelectChapter(benchmark::State &state)
{
    const AtlasBenchData &loaded = atlasBenchData();
    AtlasScope scope = atlasBenchBookScope(*loaded.data);
    const QList<int> chapters = loaded.data->chaptersOf(scope.book);
    scope.chapter = chapters.isEmpty() ? 1 : chapters[chapters.size() / 2];
    qsizetype mentions = 0;
    for (auto _ : state) {
        const AtlasSelection selection = selectAtlas(*loaded.data, scope);
        mentions = selection.places.size() + selection.peoples.size();
        benchmark::DoNotOptimize(mentions);
    }
    state.counters["mentions"] = double(mentions);
    state.counters["source"] = loaded.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasSelectChapter)->Unit(benchmark::kMicrosecond);

void BM_AtlasFitView(benchmark::State &state)
{
    QList<AtlasLatLng> points;
    for (int i = 0; i < 60; ++i) {
        points.append(AtlasLatLng{29.5 + (i * 37 % 60) * 0.08, 33.8 + (i * 23 % 60) * 0.05});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitAtlasView(points, 2.4));
    }
}
BENCHMARK(BM_AtlasFitView)->Unit(benchmark::kMicrosecond);

void BM_AtlasEntityPins(benchmark::State &state)
{
    const AtlasBenchData &loaded = atlasBenchData();
    QList<AtlasMention> mentions;
    for (int i = 0; i < 100 && i < loaded.data->entities().size(); ++i) {
        mentions.append(AtlasMention{loaded.data->entities()[i * 7 % loaded.data->entities().size()], {1, 2}, true});
    }
    qsizetype pins = 0;
    for (auto _ : state) {
        pins = atlasEntityPins(mentions, 3).size();
        benchmark::DoNotOptimize(pins);
    }
    state.counters["mentions"] = double(mentions.size());
    state.counters["pins"] = double(pins);
    state.counters["source"] = loaded.generated ? 1 : 0;
}
BENCHMARK(BM_AtlasEntityPins)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
