// Merging a pulled study snapshot into a large local one: 10,000 notes, 10,000 markups
// and 2,000 passages, the remote side holding a newer copy of every tenth note, some
// records the device lacks and deletions of others.

#include "bench_figures.h"
#include "services/sync/snapshot_merge.h"

#include <benchmark/benchmark.h>

namespace {

// The two sides of one merge and the deletions that go with them. Both benchmarks read one shared
// instance as const, so each pass starts from the same input.
struct Pair
{
    BibleStudySnapshot local;
    BibleStudySnapshot remote;
    // Markups are listed by id; a topic taken off a passage is listed as passage id, space, topic
    // id, such as "john_1_1 topic-hope".
    RemoteDeletedIds deleted;
};

// Splitting i into a chapter and one of 30 verses keeps the ids unique: 31 gives john_2_2 and 1999
// gives john_67_20, past the real book's 21 chapters.
BiblePassage passage(int i)
{
    BiblePassage value;
    value.id = QStringLiteral("john_%1_%2").arg(i / 30 + 1).arg(i % 30 + 1);
    value.reference = BibleReference{QStringLiteral("John"), i / 30 + 1, i % 30 + 1, std::nullopt};
    value.text = QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God.");
    return value;
}

// For one i the two sides differ in updatedAt alone. With 10,000 notes each of the 2,000 passages
// carries five: notes 0, 2000, 4000, 6000 and 8000 share john_1_1.
StudyNote note(int i, qint64 updatedAt)
{
    StudyNote value;
    value.id = QStringLiteral("note-%1").arg(i);
    value.passageId = passage(i % 2000).id;
    value.title = QStringLiteral("Note");
    value.content = QStringLiteral("{\"v\":1,\"blocks\":[]}");
    value.topicIds = {QStringLiteral("topic-grace")};
    value.createdAt = 1700000000000 + i;
    value.updatedAt = updatedAt;
    return value;
}

Markup markup(int i)
{
    Markup value;
    value.id = QStringLiteral("mark-%1").arg(i);
    value.color = QStringLiteral("#FFEB3B");
    value.createdAt = 1700000000000 + i;
    value.bookId = QStringLiteral("john");
    value.chapter = i % 21 + 1;
    value.selection = TextSelection{0, 12, QStringLiteral("In the beginning"), i % 30, std::nullopt, 0, 3, std::nullopt};
    return value;
}

// Built on the first call and kept for the rest of the run. The benchmarks call it before their
// loops, so the building is not timed.
const Pair &data()
{
    static const Pair pair = [] {
        Pair p;
        for (int i = 0; i < 2000; ++i) {
            p.local.passages.append(passage(i));
            // Leaves out passages 0, 20, 40 and so on, so the remote side holds 1,900 of the
            // 2,000.
            if (i % 20 != 0) {
                p.remote.passages.append(passage(i));
            }
            p.local.passageTopics.insert(passage(i).id, {QStringLiteral("topic-grace"), QStringLiteral("topic-hope")});
        }
        for (int i = 0; i < 10000; ++i) {
            p.local.notes.append(note(i, 1000));
            // Notes 0, 10, 20 and so on are newer remotely (2000 against 1000); the other 9,000
            // tie.
            p.remote.notes.append(note(i, i % 10 == 0 ? 2000 : 1000));
            p.local.markups.append(markup(i));
            p.remote.markups.append(markup(i));
        }
        for (int i = 10000; i < 10100; ++i) {
            p.remote.notes.append(note(i, 1500));
            p.remote.markups.append(markup(i));
        }
        for (int i = 0; i < 200; ++i) {
            // Runs from mark-0 to mark-1393 in steps of seven, ids that both sides hold.
            p.deleted.markups.insert(QStringLiteral("mark-%1").arg(i * 7));
            p.deleted.passageTopics.insert(passage(i).id + QStringLiteral(" topic-hope"));
        }
        return p;
    }();
    return pair;
}

void BM_MergeAndCompare(benchmark::State &state)
{
    const Pair &pair = data();
    for (auto _ : state) {
        // The merged snapshot lives for one pass, so freeing it is part of the measured time.
        const BibleStudySnapshot merged = mergeSnapshots(&pair.deleted, pair.local, pair.remote);
        const bool changed = snapshotHasChanges(pair.local, merged);
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_MergeAndCompare)->Unit(benchmark::kMillisecond);

// A pull that brought nothing new: the common case on every resume.
void BM_MergeUnchanged(benchmark::State &state)
{
    const Pair &pair = data();
    for (auto _ : state) {
        // No deletions, and the same snapshot on both sides.
        const BibleStudySnapshot merged = mergeSnapshots(nullptr, pair.local, pair.local);
        const bool changed = snapshotHasChanges(pair.local, merged);
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_MergeUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runPlainBenchmarks(argc, argv);
}
