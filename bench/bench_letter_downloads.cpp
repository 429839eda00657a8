// Letters kept offline: the narration queue of a 300-paragraph body whose clips are all on
// the device (budget: 20 ms), a repeated download of that body that finds every clip there
// and fetches nothing (budget: 60 ms), one put into a store of 200 letters that writes the
// whole list (budget: 10 ms), and the downloads sheet's first frame with 200 letters
// (budget: 30 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "features/letters/presentation/widgets/letters_downloads_card.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_audio.h"
#include "services/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// The folder is taken by value because a coroutine keeps its parameters in its own frame. A
// reference could dangle if the task ran after the caller's string was gone.
Task<std::optional<QString>> benchLetterDocumentsAt(QString folder)
{
    co_return folder;
}

// 30 sections of 10 paragraphs.
LetterBody benchLetterBody()
{
    LetterBody body;
    body.id = QStringLiteral("bench-body");
    body.title = QStringLiteral("A long letter");
    body.author = QStringLiteral("Augustine");
    // 30 × 10 gives 300 paragraphs. The record that BenchLetterAudioRig puts into the store
    // repeats that number, so the two must change together.
    for (int s = 1; s <= 30; ++s) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(s);
        for (int p = 0; p < 10; ++p) {
            section.paragraphs.append(QStringLiteral("Paragraph"));
        }
        body.sections.append(section);
    }
    return body;
}

// A body whose every clip lies in its folder, recorded.
struct BenchLetterAudioRig
{
    // `client` is built in the initializer list, before this body runs, and the service last, once
    // everything its deps point to exists. When the constructor returns, files and record are both
    // in place, so even the first timed pass meets a finished download.
    BenchLetterAudioRig()
        : client(backendDeps())
    {
        LetterAudioDownloadDeps deps;
        deps.store = &store;
        deps.backend = BackendReader{&client};
        // The lambda holds its own copy of the path and only forwards it to a plain coroutine
        // function. A lambda that was itself a coroutine would read its capture through the lambda
        // object, which may be gone by the time it resumes.
        deps.documentsDir = [folder = documents.path()] { return benchLetterDocumentsAt(folder); };
        service = std::make_unique<LetterAudioDownloadService>(deps);
        // The folder constant, the clip list and the file names all come from the narration code
        // itself, so the rig puts each file under the name that code gives it.
        const QString folder = documents.path() + QLatin1Char('/') + kLetterAudioFolder + QLatin1Char('/') + body.id;
        QDir().mkpath(folder);
        for (const _Clip &clip : LetterAudioDownloadService::clipsOf(body)) {
            QFile file(folder + QLatin1Char('/') + clip.file());
            if (file.open(QIODevice::WriteOnly)) {
                file.write("mp3");
            }
        }
        // 300 is the number of paragraphs, and 900 is that number times the three bytes written to
        // each file above.
        BenchSupport::runToEnd(store.put(DownloadedLetterAudio{body.id, 300, 900, 1}));
    }

    // Runs while the rig is still being constructed, so it may touch only members declared above
    // `client`. It uses `secrets`, which is.
    SupabaseClient::Deps backendDeps()
    {
        SupabaseClient::Deps deps;
        deps.secrets = &secrets;
        // Never asked: every clip is on disk.
        deps.config = BackendConfig{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key")};
        return deps;
    }

    // Declaration order carries the dependencies: `secrets` before `client`, `prefs` before
    // `store`, and `service` last, so that it is destroyed first. `documents` outlives the
    // service, and its folder is removed with it.
    LetterBody body = benchLetterBody();
    QTemporaryDir documents;
    MemorySecretStore secrets;
    SupabaseClient client;
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore store{&prefs};
    std::unique_ptr<LetterAudioDownloadService> service;
};

void BM_LetterQueueOfADownloadedBody(benchmark::State &state)
{
    BenchLetterAudioRig rig;
    qsizetype local = 0;
    for (auto _ : state) {
        const QStringList queue = BenchSupport::runToEnd(rig.service->resolveQueue(rig.body));
        // A clip on disk is queued as an absolute path, which starts with a slash, while a web
        // address starts with its scheme. With every clip found the count is 300. The counting
        // itself is part of the timed pass.
        local = std::count_if(queue.begin(), queue.end(), [](const QString &source) { return source.startsWith(QLatin1Char('/')); });
        benchmark::DoNotOptimize(local);
    }
    state.counters["local_files"] = double(local);
}
BENCHMARK(BM_LetterQueueOfADownloadedBody)->Unit(benchmark::kMillisecond);

void BM_LetterRepeatedDownloadFetchesNothing(benchmark::State &state)
{
    BenchLetterAudioRig rig;
    bool recorded = false;
    for (auto _ : state) {
        // Only whether a value came back is kept, so the counter shows 1 when the last pass ended
        // with a record and 0 when it did not.
        recorded = BenchSupport::runToEnd(rig.service->download(rig.body, 2)).has_value();
        benchmark::DoNotOptimize(recorded);
    }
    state.counters["recorded"] = recorded ? 1 : 0;
}
BENCHMARK(BM_LetterRepeatedDownloadFetchesNothing)->Unit(benchmark::kMillisecond);

// The result depends on `i` alone, so calling it again with the same number gives an equal letter
// under the same id.
DownloadedLetter benchDownloadedLetter(int i)
{
    const std::string id = "letter-" + std::to_string(i);
    Json sections = Json::array();
    for (int s = 0; s < 6; ++s) {
        sections.push_back(Json{{"id", "s" + std::to_string(s)},
            {"paragraphs",
                Json::array({"Grace to you and peace from God the Father, and from the Lord Jesus Christ.",
                    "We give thanks to God always for you all, making mention of you in our prayers."})}});
    }
    DownloadedLetter letter;
    letter.raw = Json{{"id", id}, {"title", "Letter " + std::to_string(i) + " to the church at Philippi"}, {"author", "Polycarp"},
        {"tradition", "Early Church"}, {"body", Json{{"id", id}, {"title", "T"}, {"author", "Polycarp"}, {"sections", sections}}}};
    // Taken from the serialized JSON, so it has to be set after `raw` is complete.
    letter.sizeBytes = qint64(letter.raw.dump().size());
    // The index serves as the time, which gives each letter a different one, rising in the order
    // they are put in.
    letter.downloadedAtMs = i;
    return letter;
}

void BM_LetterPutIntoAStoreOf200(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    DownloadedLettersStore store(&prefs);
    BenchSupport::runToEnd(store.initialize());
    for (int i = 0; i < 200; ++i) {
        BenchSupport::runToEnd(store.put(benchDownloadedLetter(i)));
    }
    // Letter 100 is already in the store, so each put replaces it and the list keeps its length. A
    // new id in each pass would make the list grow and later passes slower. The counter shows
    // whether the store stayed at 200.
    const DownloadedLetter replaced = benchDownloadedLetter(100);
    for (auto _ : state) {
        BenchSupport::runToEnd(store.put(replaced));
    }
    state.counters["letters"] = double(store.count());
}
BENCHMARK(BM_LetterPutIntoAStoreOf200)->Unit(benchmark::kMillisecond);

void BM_LetterDownloadsSheetFirstFrameWith200(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    DownloadedLettersStore store(&prefs);
    BenchSupport::runToEnd(store.initialize());
    for (int i = 0; i < 200; ++i) {
        BenchSupport::runToEnd(store.put(benchDownloadedLetter(i)));
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        // The sheet is made afresh in each pass and never shown: grab() lays it out and paints it
        // directly, so building the sheet is part of the frame measured here.
        _LettersDownloadsSheet sheet(LettersDownloadsDeps{&store, nullptr});
        sheet.resize(390, 720);
        const QPixmap frame = sheet.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        times.stop();
        // Leftover events are handled after the stop, while the sheet still exists. They and the
        // sheet's destruction count in the benchmark's own time but not in first_frame, so
        // first_frame is the figure to hold against the budget.
        QCoreApplication::processEvents();
    }
    times.report(state, "first_frame");
}
BENCHMARK(BM_LetterDownloadsSheetFirstFrameWith200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
