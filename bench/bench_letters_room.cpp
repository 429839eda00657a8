// The letters room's rebuild: what one rebuild derives from the whole library with a
// query set (the shown letters, the tradition counts and order) together with the landing
// values (the letter of the day and the recent-or-featured list), over 2,000 letters
// (budget 2 ms) and 10,000 (budget 10 ms). Nothing is kept between rebuilds, so each
// iteration is one whole rebuild.

#include "bench_support.h"

#include "features/letters/domain/letters_room_rules.h"
#include "services/letters/letter_of_the_day_service.h"
#include "utils/clock.h"

#include <QDateTime>

namespace {

// Letters of 24 writers over six traditions, a third with a recipient, some with a
// description or a year; a few hold "grace".
LetterLibrary benchLettersLibrary(int count)
{
    static const char *const traditions[] = {"Patristic", "Reformed", "Lutheran", "Anglican", "Roman Catholic", "Puritan"};
    LetterLibrary library;
    library.letters.reserve(count);
    for (int i = 0; i < count; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.author = QStringLiteral("Writer %1 of the Church").arg(i % 24);
        letter.tradition = QString::fromLatin1(traditions[(i % 24) % 6]);
        letter.title = i % 97 == 0 ? QStringLiteral("On the Grace of God, letter %1").arg(i)
                                   : QStringLiteral("Letter %1 to the brethren at the church in the city").arg(i);
        if (i % 3 == 0) {
            letter.recipient = QStringLiteral("Bishop of the province %1").arg(i % 50);
        }
        if (i % 5 == 0) {
            letter.description = QStringLiteral("Counsel on patience in affliction and on the peace of the church");
        }
        if (i % 2 == 0) {
            letter.yearWritten = 200 + i % 1500;
        }
        library.letters.append(std::move(letter));
        if (i % 4 == 0) {
            library.topicsByLetter.insert(library.letters.last().id, {QStringLiteral("grace"), QStringLiteral("prayer")});
        }
    }
    return library;
}

void BM_LettersRoomRebuildWithQuery(benchmark::State &state)
{
    const LetterLibrary library = benchLettersLibrary(int(state.range(0)));
    const LetterOfTheDayService letterOfTheDay(&Clock::system());
    const QDateTime now = QDateTime::currentDateTime();
    LettersRoomState room;
    room.query = lettersSearchQuery(QStringLiteral(" Grace "));
    const QStringList recent{QStringLiteral("letter-7"), QStringLiteral("gone"), QStringLiteral("letter-3")};
    BenchSupport::PassTimes times;
    qsizetype shown = 0;
    for (auto _ : state) {
        times.start();
        const LettersRoomDerived derived = deriveLettersRoom(library, room);
        // The landing values too, as the emptied field's next rebuild makes them.
        const LettersLanding landing = lettersLandingValues(
            library, recent, [&](const QList<Letter> &letters) { return letterOfTheDay.letterForDay(letters, now); });
        benchmark::DoNotOptimize(derived);
        benchmark::DoNotOptimize(landing);
        shown = derived.shown.size();
        times.stop();
    }
    state.counters["shown"] = double(shown);
    state.counters["budget_ms"] = state.range(0) <= 2000 ? 2.0 : 10.0;
    times.report(state, "rebuild");
}
BENCHMARK(BM_LettersRoomRebuildWithQuery)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The two halves apart, to see where a rebuild's time goes.
void BM_LettersRoomDeriveOnly(benchmark::State &state)
{
    const LetterLibrary library = benchLettersLibrary(int(state.range(0)));
    LettersRoomState room;
    room.query = lettersSearchQuery(QStringLiteral(" Grace "));
    for (auto _ : state) {
        benchmark::DoNotOptimize(deriveLettersRoom(library, room));
    }
}
BENCHMARK(BM_LettersRoomDeriveOnly)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LettersRoomLetterOfTheDayOnly(benchmark::State &state)
{
    const LetterLibrary library = benchLettersLibrary(int(state.range(0)));
    const LetterOfTheDayService letterOfTheDay(&Clock::system());
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(letterOfTheDay.letterForDay(library.letters, now));
    }
}
BENCHMARK(BM_LettersRoomLetterOfTheDayOnly)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
