// A commentator card's text body as the verse sheet opens it: the Treasury of David on
// Psalm 119:1 (the longest entry shipped, about 1.4 million characters) to its first
// painted frame at 420 px, the longest the UI loop is then held while the rest lays out,
// and what it keeps resident; a Matthew Henry card of six entries (Matthew 5, as the
// range sheet shows it); and switching the wording of a two-work card.

#include "bench_commentary_texts.h"
#include "bench_widget_main.h"

#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "services/commentary/commentary_text.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextDocument>
#include <QTimer>

namespace {

// The entries the study store gives for an installed index on verses `from`…`to`.
QList<CommentaryEntry> benchCardEntries(const QString &id, const QString &book, int chapter, int from, int to)
{
    const CommentaryCompactIndex *index = BenchSupport::generatedCommentary(id);
    QList<CommentaryEntry> entries;
    if (!index) {
        return entries;
    }
    for (int verse = from; verse <= to; ++verse) {
        int n = 0;
        for (const CommentaryCompactEntry &passage : index->passages(book, chapter, verse)) {
            CommentaryEntry entry;
            entry.id = QStringLiteral("%1-%2-%3-%4").arg(id).arg(chapter).arg(verse).arg(++n);
            entry.author = index->author;
            entry.work = passage.work;
            entry.text = passage.text;
            entry.book = book;
            entry.chapter = chapter;
            entry.verse = verse;
            entry.period = index->period;
            entry.source = index->source;
            entry.sourceUrl = index->sourceUrl;
            entries.append(entry);
        }
    }
    return entries;
}

CommentaryVoiceBody::Inputs benchCardInputs(const QList<CommentaryEntry> &entries)
{
    CommentaryVoiceBody::Inputs inputs;
    inputs.voice = groupCommentaryVoices(entries).first();
    inputs.sanitize = sanitizeCommentaryText;
    inputs.expanded = true;
    inputs.onToggleExpanded = [] {};
    return inputs;
}

void BM_TreasuryPsalm119CardFirstFrame(benchmark::State &state)
{
    const QList<CommentaryEntry> entries = benchCardEntries(QStringLiteral("tdavid"), QStringLiteral("Psalms"), 119, 1, 1);
    if (entries.isEmpty()) {
        state.SkipWithError("the commentaries were not generated (packs/commentaries)");
        return;
    }
    double longestStallMs = 0;
    double residentGrowthMb = 0;
    double textShownMs = 0;
    for (auto _ : state) {
        const double before = BenchSupport::residentMb();
        QElapsedTimer opened;
        opened.start();
        auto *body = new CommentaryVoiceBody(benchCardInputs(entries));
        body->resize(420, 600);
        body->show();
        benchmark::DoNotOptimize(body->grab());
        state.SetIterationTime(opened.nsecsElapsed() / 1e9);

        // The text is cleaned on a worker and then laid out in steps on the loop: when its
        // first screen is painted, and the longest gap between two ticks of a 4 ms timer
        // over the next two seconds.
        QElapsedTimer since;
        since.start();
        qint64 last = 0;
        double longest = 0;
        bool textShown = false;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!textShown && body->textBody()) {
                textShown = true;
                benchmark::DoNotOptimize(body->grab());
                textShownMs = std::max(textShownMs, opened.nsecsElapsed() / 1e6);
                // The grab stands for the paint the loop would do; it is not a stall.
                last = since.elapsed();
                return;
            }
            const qint64 now = since.elapsed();
            longest = std::max(longest, double(now - last));
            last = now;
        });
        tick.start(4);
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        longestStallMs = std::max(longestStallMs, longest);
        residentGrowthMb = std::max(residentGrowthMb, BenchSupport::residentMb() - before);
        delete body;
        QCoreApplication::processEvents();
    }
    state.counters["text_shown_ms"] = textShownMs;
    state.counters["longest_stall_ms"] = longestStallMs;
    state.counters["resident_growth_mb"] = residentGrowthMb;
    state.counters["characters"] = double(entries.first().text.size());
}
BENCHMARK(BM_TreasuryPsalm119CardFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_MatthewHenrySixVerseCard(benchmark::State &state)
{
    // Matthew Henry writes on runs of verses: the first six of Matthew 5 (1, 3, 13, …).
    const QList<CommentaryEntry> entries = benchCardEntries(QStringLiteral("mhcc"), QStringLiteral("Matthew"), 5, 1, 48).mid(0, 6);
    if (entries.size() < 6) {
        state.SkipWithError("the commentaries were not generated (packs/commentaries)");
        return;
    }
    for (auto _ : state) {
        CommentaryVoiceBody body(benchCardInputs(entries));
        body.resize(420, 600);
        benchmark::DoNotOptimize(body.grab());
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_MatthewHenrySixVerseCard)->Unit(benchmark::kMillisecond);

void BM_SwitchingTheWordingOfATwoWorkCard(benchmark::State &state)
{
    const QString latin = QStringLiteral("Scimus autem quoniam diligentibus Deum omnia cooperantur in bonum, viz. his qui secundum "
                                         "propositum vocati sunt sancti. ")
                              .repeated(12);
    const QString english = QStringLiteral("We know that all things work together for good to those who love God, to those who are "
                                           "called according to his purpose. ")
                                .repeated(12);
    QList<CommentaryEntry> entries;
    for (const auto &[work, text] : {std::pair{QStringLiteral("Original (Latin)"), latin},
             std::pair{QStringLiteral("Modern (AI translation)"), english}}) {
        CommentaryEntry entry;
        entry.id = work;
        entry.author = QStringLiteral("Thomas Aquinas");
        entry.work = work;
        entry.text = text;
        entry.book = QStringLiteral("Romans");
        entry.chapter = 8;
        entry.verse = 28;
        entries.append(entry);
    }
    CommentaryVoiceBody body(benchCardInputs(entries));
    body.resize(420, 600);
    body.show();
    benchmark::DoNotOptimize(body.grab());
    bool original = false;
    for (auto _ : state) {
        original = !original;
        body.setVariant(original ? CommentaryTranslationVariant::original : CommentaryTranslationVariant::modern);
        benchmark::DoNotOptimize(body.grab());
        // The replaced text view goes on the next turn of the loop.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchingTheWordingOfATwoWorkCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
