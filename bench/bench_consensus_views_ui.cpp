// The commentator comparison's views at the sizes a comparison meets: one paint of the
// senses rose at 220 px, and a disagreement card of eight voices with 3,000-character
// commentaries opened (each voice's evidence found) and laid out; the comparison body of
// twelve voices with six agreements and four disagreements built finished, and a streamed
// partial applied to it in place; fifty partials in one event rebuilding once; the
// analysis panel opened on a passage whose voices are at hand and switched among three
// passages; a range comparison taking a roster of twelve voices with a partial.

#include "bench_widget_main.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"
#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"
#include "features/bible/presentation/widgets/commentary/consensus_rose.h"
#include "models/commentary_entry.h"
#include "services/commentary/commentary_voice.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/queued_rebuild.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Repeats a 90-character sentence until the text reaches 3,000 characters, which takes 34 copies
// or 3,060 characters, and ends each text with its own digit so that no two are equal. The quotes
// in the disagreement benchmark are words of this sentence and must stay in it to be found.
QList<CommentaryVoice> consensusBenchVoices()
{
    const QString sentence = QStringLiteral("The shepherd leads his flock beside still waters and restores the weary soul in his care. ");
    QString text;
    while (text.size() < 3000) {
        text += sentence;
    }
    QList<CommentaryEntry> entries;
    for (int k = 0; k < 8; ++k) {
        CommentaryEntry entry;
        entry.id = QStringLiteral("bench-%1").arg(k);
        entry.author = QStringLiteral("Commentator %1").arg(QChar(u'A' + k));
        entry.text = text + QString::number(k);
        entry.book = QStringLiteral("Psalms");
        entry.chapter = 23;
        entry.verse = 1;
        entries.append(entry);
    }
    return groupCommentaryVoices(entries);
}

void BM_ConsensusRosePaint(benchmark::State &state)
{
    const ConsensusRosePaint paint{{{QStringLiteral("literal"), 5}, {QStringLiteral("poetic"), 3}, {QStringLiteral("typological"), 2},
                                       {QStringLiteral("prophetic"), 1}},
        QStringLiteral("poetic"), 1.0, AppColors::border(), AppColors::surface()};
    QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without the clearing, each pass would blend the rose over the one before. It counts in
        // the measured time, as does the painter's set-up.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintConsensusRose(painter, QSizeF(220, 220), paint);
    }
}
BENCHMARK(BM_ConsensusRosePaint)->Unit(benchmark::kMicrosecond);

void BM_ConsensusDisagreementCardOpened(benchmark::State &state)
{
    const QList<CommentaryVoice> voices = consensusBenchVoices();
    ConsensusDisagreement disagreement;
    disagreement.question = QStringLiteral("Who is the shepherd?");
    ConsensusSide first{QStringLiteral("The Lord of Israel"), {1, 2, 3, 4}, {}};
    ConsensusSide second{QStringLiteral("Christ the good shepherd"), {5, 6, 7, 8}, {}};
    for (int k = 1; k <= 8; ++k) {
        (k <= 4 ? first : second).quotes.insert(k, QStringLiteral("restores the weary soul in his care"));
    }
    disagreement.sides = {first, second};
    const ConsensusVoiceLookup sense = [](int) { return std::optional<QString>(QStringLiteral("literal")); };
    const ConsensusVoiceLookup reading = [](int) { return std::optional<QString>(); };
    ScopedMotionPolicy still(false);
    for (auto _ : state) {
        ConsensusDisagreementCard card(disagreement, voices, sense, reading, true);
        // heightForWidth gives -1 for a widget whose height does not depend on its width, hence
        // the 800 px fallback. A positive height is asked for twice, and both calls are timed.
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 800);
        benchmark::DoNotOptimize(card.sizeHint());
    }
}
BENCHMARK(BM_ConsensusDisagreementCardOpened)->Unit(benchmark::kMillisecond);

// The twelve texts are the same 468 characters, so only id and author tell the entries apart. They
// hold the words that consensusBodyResult quotes for voice 1.
QList<CommentaryVoice> consensusBodyVoices()
{
    QList<CommentaryEntry> entries;
    for (int k = 0; k < 12; ++k) {
        CommentaryEntry entry;
        entry.id = QStringLiteral("body-%1").arg(k);
        entry.author = QStringLiteral("Commentator %1").arg(QChar(u'A' + k));
        entry.text = QStringLiteral("The shepherd leads his flock beside still waters and restores the weary soul. ").repeated(6);
        entry.book = QStringLiteral("Psalms");
        entry.chapter = 23;
        entry.verse = 1;
        entries.append(entry);
    }
    return groupCommentaryVoices(entries);
}

// Twelve readings, six agreements and four disagreements; `growth` lengthens the summary
// as a stream does.
CommentaryConsensus consensusBodyResult(int growth = 0)
{
    CommentaryConsensus consensus;
    consensus.summary = QStringLiteral("They read the shepherd as the Lord's care for his people. ") + QString(growth, QLatin1Char('x'));
    const QStringList senses{QStringLiteral("literal"), QStringLiteral("poetic"), QStringLiteral("typological")};
    // k % 3 deals the senses out evenly: voice 1 gets poetic, 2 typological, 3 literal, four
    // voices to each in the end.
    for (int k = 1; k <= 12; ++k) {
        consensus.voices.append({k, {senses[k % 3]}, QStringLiteral("Reads the verse as the Lord's keeping of the flock.")});
    }
    for (int a = 0; a < 6; ++a) {
        consensus.agreements.append({QStringLiteral("Point %1 they share on the shepherd.").arg(a), {1, 2, 3, 4, 5, 6, 7},
            {{1, QStringLiteral("restores the weary soul")}}});
    }
    for (int d = 0; d < 4; ++d) {
        consensus.disagreements.append({QStringLiteral("Question %1?").arg(d),
            {ConsensusSide{QStringLiteral("The Lord of Israel"), {1, 2, 3}, {}}, ConsensusSide{QStringLiteral("Christ"), {4, 5, 6}, {}}}});
    }
    return consensus;
}

// Carries a body's state from one update to the next. Reusing one instance measures updates in
// place; a new one per pass measures a build from nothing.
struct ConsensusBodyBench
{
    ConsensusBodyBench()
    {
        column = new QVBoxLayout(&host);
        host.resize(420, 4000);
        host.show();
    }
    // Takes the consensus by value, so a caller can pass a const result again on the next pass.
    // The same keep goes in each time and links one update to the next.
    void apply(bool running, CommentaryConsensus consensus)
    {
        ConsensusResultInputs inputs;
        inputs.running = running;
        inputs.consensus = std::move(consensus);
        inputs.voices = voices;
        placeConsensusPieces(column, consensusResult(inputs, &keep));
        // Lays the column out at once; a posted layout request would wait for the event loop and
        // fall outside the timed call.
        column->activate();
    }

    QList<CommentaryVoice> voices = consensusBodyVoices();
    QWidget host;
    QVBoxLayout *column;
    // Declared after host, so it is destroyed first, while the host's widgets still exist.
    ConsensusBodyKeep keep;
};

// Each pass starts with an empty column and an empty keep. Its time also holds the grouping of the
// twelve voices and the host's showing and destruction.
void BM_ConsensusBodyBuiltFinished(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    const CommentaryConsensus consensus = consensusBodyResult();
    for (auto _ : state) {
        ConsensusBodyBench body;
        body.apply(false, consensus);
        benchmark::DoNotOptimize(body.host.sizeHint());
    }
}
BENCHMARK(BM_ConsensusBodyBuiltFinished)->Unit(benchmark::kMillisecond);

void BM_ConsensusBodyPartialApplied(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    ConsensusBodyBench body;
    // Fills the column before the loop, so the passes time updates to a body already there.
    body.apply(true, consensusBodyResult());
    int growth = 0;
    for (auto _ : state) {
        // Growth runs from 1 to 39 and then falls to 0, so the summary stays short however many
        // passes run. Making the partial is timed too.
        body.apply(true, consensusBodyResult(++growth % 40));
    }
}
BENCHMARK(BM_ConsensusBodyPartialApplied)->Unit(benchmark::kMillisecond);

// Fifty partials of one frame: the rebuilds the queue lets through.
void BM_ConsensusBodyFiftyPartialsOneFrame(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    ConsensusBodyBench body;
    int rebuilds = 0;
    int growth = 0;
    // Reads growth when it runs, not when it is requested: if the first fifty requests merge into
    // one run, growth is 50 and the summary gains 50 % 40 = 10 characters. The callback names
    // rebuild itself, so it must not run before that object is constructed.
    QueuedRebuild rebuild(&body.host, [&] {
        rebuild.ran();
        ++rebuilds;
        body.apply(true, consensusBodyResult(growth % 40));
    });
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            ++growth;
            rebuild.request();
        }
        QCoreApplication::processEvents();
    }
    // 1 means that the fifty requests of a pass led to a single rebuild, 50 that none were merged.
    state.counters["rebuilds_per_frame"] = double(rebuilds) / double(state.iterations());
}
BENCHMARK(BM_ConsensusBodyFiftyPartialsOneFrame)->Unit(benchmark::kMillisecond);

// A passage's voices at hand, as the ten-minute cache gives them.
ConsensusPanelDeps consensusPanelBenchDeps(CommentaryConsensusService *consensus)
{
    ConsensusPanelDeps deps;
    // Grouped once and captured by value, so the loader stays valid after this function returns
    // and answers each call from the same list.
    const QList<CommentaryVoice> voices = consensusBodyVoices();
    deps.loadVoices = [voices](const ConsensusPassage &) {
        Promise<QList<CommentaryVoice>> ready;
        ready.setValue(voices);
        return ready.future();
    };
    deps.consensus = consensus;
    return deps;
}

CommentaryConsensusPanel::Config consensusPanelBenchConfig(int passages)
{
    CommentaryConsensusPanel::Config config;
    for (int k = 1; k <= passages; ++k) {
        config.passages.append(ConsensusPassage{QStringLiteral("Psalms 23:%1").arg(k), QStringLiteral("psalms"), 23, k, k});
    }
    return config;
}

void BM_ConsensusPanelOpenedToFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    MemoryPreferenceStore prefs;
    // prefs is declared before the service and the service before the panel, so each outlives the
    // object that was given a pointer to it.
    CommentaryConsensusService consensus(CommentaryConsensusDeps{&prefs, nullptr});
    for (auto _ : state) {
        // The dependencies are made anew for each panel, so the time includes grouping the twelve
        // voices again.
        CommentaryConsensusPanel panel(consensusPanelBenchConfig(1), nullptr, consensusPanelBenchDeps(&consensus));
        panel.resize(480, 1200);
        panel.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(panel.view());
    }
}
BENCHMARK(BM_ConsensusPanelOpenedToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ConsensusPanelChipSwitched(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    MemoryPreferenceStore prefs;
    CommentaryConsensusService consensus(CommentaryConsensusDeps{&prefs, nullptr});
    CommentaryConsensusPanel panel(consensusPanelBenchConfig(3), nullptr, consensusPanelBenchDeps(&consensus));
    panel.resize(480, 1200);
    panel.show();
    QCoreApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        // Goes 1, 2, 0 and round again, so two passes in a row do not press the same chip.
        next = (next + 1) % 3;
        QWidget *chip = panel.chips().value(next);
        const QPointF centre(chip->width() / 2.0, chip->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, centre, chip->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, chip->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so events on the stack will do; postEvent would
        // take ownership of them.
        QCoreApplication::sendEvent(chip, &press);
        QCoreApplication::sendEvent(chip, &release);
        QCoreApplication::processEvents();
    }
    // Follows the passes when every click takes effect: after 100 passes the last chip pressed is
    // 100 % 3 = 1.
    state.counters["chosen_last"] = panel.index();
}
BENCHMARK(BM_ConsensusPanelChipSwitched)->Unit(benchmark::kMillisecond);

// A range comparison's voices arrive with a partial: the body built afresh for them.
void BM_RangeConsensusRosterAndPartialApplied(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    ConsensusBodyBench body;
    const CommentaryConsensus partial = consensusBodyResult();
    for (auto _ : state) {
        // Puts the body back to no voices and an empty result, then makes the new roster, all off
        // the clock. Without the reset, the second pass would find the first one's voices in place
        // and no longer measure their arrival.
        state.PauseTiming();
        body.voices.clear();
        body.apply(true, CommentaryConsensus{});
        body.voices = consensusBodyVoices();
        state.ResumeTiming();
        body.apply(true, partial);
    }
}
BENCHMARK(BM_RangeConsensusRosterAndPartialApplied)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
