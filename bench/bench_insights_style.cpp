// A book style file the size of Psalms (150 chapters, eight word classes; made here: the
// style assets are not generated yet) decoded as the UI loop does, a style index of 66
// books, one painted chapter band of 150 chapters at 700 × 92, and the whole Voice card
// built for that book.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/style_card.h"
#include "services/assets/asset_source.h"
#include "services/insights/book_style.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Both the rate tables and the file's class list take their ids from here, so every rate has a
// class with the same id.
const char *const kStyleBenchClasses[] = {"noun", "verb", "adj", "adv", "pron", "prep", "conj", "part"};

Json styleBenchRates(int seed)
{
    Json rates = Json::object();
    for (int i = 0; i < 8; ++i) {
        // Spreads the rates between 40.25 and 299.25, the same on every run. Seed 1 with class 2
        // gives (13 + 58) % 260 = 71, so 111.25. The quarter makes every number a true decimal for
        // the decoder to read.
        rates[kStyleBenchClasses[i]] = 40.0 + (seed * 13 + i * 29) % 260 + 0.25;
    }
    return rates;
}

QByteArray styleBenchPsalms()
{
    Json file = Json::object();
    file["book"] = "psalms";
    file["name"] = "Psalms";
    file["testament"] = "ot";
    file["tokens"] = 42960;
    file["verses"] = 2461;
    Json chapters = Json::array();
    for (int n = 1; n <= 150; ++n) {
        // Values vary by chapter but stay in range: shift runs from 0 to 9.9 (chapter 3 gives 111
        // % 100 = 11, so 1.1), and every ninth chapter has the low poetry share.
        chapters.push_back(Json{{"n", n}, {"tokens", 200 + n * 3}, {"verses", 6 + n % 20}, {"shift", (n * 37 % 100) / 10.0}, {"aramaic", 0},
            {"poetry", n % 9 == 0 ? 0.3 : 0.95}, {"profile", styleBenchRates(n)}});
    }
    file["chapters"] = chapters;
    file["wordsPerVerse"] = 17.46;
    file["eligible"] = true;
    file["minTokens"] = 1000;
    Json classes = Json::array();
    for (const char *id : kStyleBenchClasses) {
        classes.push_back(Json{{"id", id}, {"label", std::string(id) + " words"}});
    }
    file["classes"] = classes;
    // Seeds 0, 1 and 2 keep the three tables in order, since none of their sums reaches 260. Each
    // class's median is 13 above the profile and its maximum 13 above that: noun has 40.25, 53.25
    // and 66.25.
    file["profile"] = styleBenchRates(0);
    file["median"] = styleBenchRates(1);
    file["max"] = styleBenchRates(2);
    file["vocabulary"] = Json{{"lemmas", 2650}, {"hapaxShare", 0.41}, {"lemmasPer1000", 61.7}};
    file["nearest"] = Json::array({Json{{"book", "lam"}, {"name", "Lamentations"}}, Json{{"book", "prov"}, {"name", "Proverbs"}}});
    file["farthest"] = Json{{"book", "num"}, {"name", "Numbers"}};
    return QByteArray::fromStdString(file.dump());
}

QByteArray styleBenchIndex()
{
    Json books = Json::array();
    for (int i = 0; i < 66; ++i) {
        // Both coordinates stay within -1 to 1: i % 11 is at most 10, and 10 / 5.0 - 1 = 1. The
        // divisors must be floating point, or the positions would collapse to whole numbers. Every
        // fifth book, starting with book 0, is not eligible.
        books.push_back(Json{{"id", "book" + std::to_string(i)}, {"name", "Book " + std::to_string(i)},
            {"group", "g" + std::to_string(i % 7)}, {"tokens", 5000 + i}, {"eligible", i % 5 != 0}, {"x", (i % 11) / 5.0 - 1},
            {"y", (i % 7) / 3.0 - 1}, {"nearest", Json::array({"book1", "book2", "book3"})}});
    }
    Json index = Json::object();
    index["testaments"] = Json{{"ot", Json{{"label", "Old Testament"}, {"books", books}}}};
    index["minTokens"] = 1000;
    index["groups"] = Json{{"g0", "Law"}, {"g1", "History"}};
    return QByteArray::fromStdString(index.dump());
}

void BM_BookStyleDecodePsalms(benchmark::State &state)
{
    const QByteArray bytes = styleBenchPsalms();
    for (auto _ : state) {
        // Starts from the raw bytes each time, so the JSON parse is timed together with the
        // conversion to the record.
        benchmark::DoNotOptimize(BookStyle::fromJson(parseJson(bytes)));
    }
}
BENCHMARK(BM_BookStyleDecodePsalms)->Unit(benchmark::kMillisecond);

void BM_StyleIndexDecode(benchmark::State &state)
{
    const QByteArray bytes = styleBenchIndex();
    for (auto _ : state) {
        benchmark::DoNotOptimize(StyleIndex::fromJson(parseJson(bytes)));
    }
}
BENCHMARK(BM_StyleIndexDecode)->Unit(benchmark::kMillisecond);

void BM_StyleChapterBandFrame(benchmark::State &state)
{
    const BookStyle style = BookStyle::fromJson(parseJson(styleBenchPsalms()));
    StyleChapterBand band(style.chapters, {});
    QImage canvas(700, 92, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // Clears the last frame before the pass timer starts, so the fill counts in the loop's
        // time but not in "frame".
        canvas.fill(Qt::transparent);
        passes.start();
        QPainter painter(&canvas);
        band.paintBand(painter, QSizeF(700, 92));
        // Ending the painter before the timer stops puts any drawing work it still has to finish
        // into the frame's figure.
        painter.end();
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_StyleChapterBandFrame)->Unit(benchmark::kMillisecond);

void BM_StyleCardPsalms(benchmark::State &state)
{
    // Serves the file from memory, so no generated asset is needed. The loads and the providers
    // below point back to what is declared before them; this order destroys them first.
    FakeAssetSource assets;
    assets.add(QStringLiteral("assets/insights/style/psalms.json"), styleBenchPsalms());
    BookStyleLoads loads(&assets);
    InsightsProvidersDeps deps;
    deps.styles = &loads;
    InsightsProviders providers(deps);
    // The record is read once for the run; the card is built from it each time.
    BenchSupport::runToEnd([](SharedFuture<std::optional<BookStyle::Ptr>> f) -> Task<std::optional<BookStyle::Ptr>> {
        // The lambda captures nothing, and the future is a parameter held in the coroutine's
        // frame, so suspending here relies on no state of the lambda itself.
        co_return co_await f;
    }(providers.bookStyleProvider(QStringLiteral("psalms"))));
    for (auto _ : state) {
        StyleCard card(&providers, InsightsScope{QStringLiteral("psalms"), std::nullopt}, QStringLiteral("150 chapters"));
        // Asking for the size hint makes the card work out its layout at this point. The card is
        // never shown, so the figure covers building, sizing and destroying it, without painting.
        card.resize(740, card.sizeHint().height());
        benchmark::DoNotOptimize(card.band());
    }
}
BENCHMARK(BM_StyleCardPsalms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
