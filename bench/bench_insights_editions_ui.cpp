// The Editions card's body: built and laid out for eight shown verses and four editions
// with the translators' notes and twelve unit rows, and a switch between the matrix and the
// family map once the map has been built.

#include "bench_widget_main.h"

#include "features/insights/presentation/widgets/edition_witnesses_section.h"

#include <QCoreApplication>

namespace {

// Four Hebrew editions of a 26-verse chapter, eight verses contested, two units at each of
// six verses, and notes at two.
std::shared_ptr<const EditionWitnesses> benchEditions()
{
    auto comparison = std::make_shared<EditionWitnesses>();
    comparison->bookId = QStringLiteral("ruth");
    comparison->chapter = 1;
    comparison->baseEdition = QStringLiteral("wlc");
    const char *const ids[] = {"wlc", "miqra", "aleppo", "local"};
    for (int verse = 1; verse <= 26; ++verse) {
        comparison->verses << verse;
    }
    // Row 0 is the base edition. The e > 0 test keeps it agreeing everywhere, so every difference
    // belongs to rows 1 to 3.
    for (int e = 0; e < 4; ++e) {
        EditionWitness row;
        row.id = QString::fromLatin1(ids[e]);
        row.abbreviation = row.id.toUpper();
        row.name = row.id + QStringLiteral(" edition");
        for (int verse = 1; verse <= 26; ++verse) {
            // The parity spreads the differences over verses 1 to 8: rows 1 and 3 differ at the
            // odd verses and row 2 at the even ones. Verse 3 with e = 1 gives 4 % 2 == 0 and
            // differs, while verse 9 and later agree in every row. Text and reading kind both
            // follow this flag, so they can't contradict each other.
            const bool own = e > 0 && verse <= 8 && (verse + e) % 2 == 0;
            row.texts.insert(verse, QStringLiteral("וַיְהִי בִּימֵי שְׁפֹט הַשֹּׁפְטִים %1%2").arg(verse).arg(own ? QStringLiteral(" אַחֵר") : QString()));
            row.readings.insert(verse, own ? WitnessReading::differs : WitnessReading::agrees);
        }
        comparison->rows.append(row);
    }
    QString units;
    for (int verse = 1; verse <= 6; ++verse) {
        units += QStringLiteral(
            R"("%1":[{"base":"אִם","with":["Qere"],"alt":[{"text":"–","with":["Ketiv"]}]},{"base":"כִּי","with":["Qere"],"alt":[{"text":"כי","with":["Ketiv"]}]}],)")
                     .arg(verse);
    }
    // Each verse's entry ends with a comma. The last one has to go, or the object it is put into
    // below would not be valid JSON.
    units.chop(1);
    comparison->readings = BookReadings::parse(QStringLiteral(R"({"source":"oshb","units":{"1":{%1}}})").arg(units));
    const BsbTextBasis bsb = BsbTextBasis::parse(QStringLiteral(R"({"books":{"ruth":{"1":{
        "2":[{"kind":"departs","follows":"LXX","english":"to me","note":"LXX; MT and SP read <i>to her</i>"}],
        "7":[{"kind":"variant","note":"Some manuscripts read otherwise"}]}}}})"));
    comparison->textBasis = ChapterTextBasis::of({bsb}, QStringLiteral("ruth"), 1, comparison->verses);
    return comparison;
}

void BM_BuildingTheEditionsBody(benchmark::State &state)
{
    const std::shared_ptr<const EditionWitnesses> comparison = benchEditions();
    QWidget page;
    page.resize(560, 1400);
    page.show();
    for (auto _ : state) {
        auto *body = new EditionsBody(comparison, 1, comparison->verses, {}, &page);
        // A widget without height-for-width answers -1, so the size hint's height is used then.
        // The body is given its full height because grab() paints just the widget's own rectangle.
        body->resize(560, body->heightForWidth(560) > 0 ? body->heightForWidth(560) : body->sizeHint().height());
        body->show();
        benchmark::DoNotOptimize(body->grab());
        // Deleting the body and draining the events it leaves behind stay outside the measured
        // time. Without the drain, that work could run during a later pass.
        state.PauseTiming();
        delete body;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildingTheEditionsBody)->Unit(benchmark::kMillisecond);

void BM_SwitchingMatrixAndFamilyMap(benchmark::State &state)
{
    const std::shared_ptr<const EditionWitnesses> comparison = benchEditions();
    EditionsBody body(comparison, 1, comparison->verses);
    body.resize(560, 1400);
    body.show();
    // The map is built and painted once before the loop, so its first construction isn't timed.
    // The flag below starts at true to match, which makes the first timed pass a real change, back
    // to the matrix.
    body.chooseFamilyMap(true);
    benchmark::DoNotOptimize(body.grab());
    bool map = true;
    for (auto _ : state) {
        map = !map;
        body.chooseFamilyMap(map);
        benchmark::DoNotOptimize(body.grab());
    }
}
BENCHMARK(BM_SwitchingMatrixAndFamilyMap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
