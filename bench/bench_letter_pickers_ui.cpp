// The letter pickers: the picker's filter over 10,000 letters with one tradition chosen and
// a query (budget 5 ms a build), the picker's first frame with 25 rows over an installed
// collection of 200 letters (budget 20 ms: made, loaded from the data service's cached
// library, laid out and painted at 390 × 844), and the preview sheet of a 300-paragraph
// letter shown (budget 40 ms: made, its body read, laid out and painted at 420 × 860).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/letter_picker_screen.h"
#include "shared/widgets/letter_preview_sheet.h"
#include "utils/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each field follows from the index, so two calls with the same count give equal lists. The
// Patristic letters are the multiples of four, whose titles all name Rome, so "Carthage" reaches
// them only through the author: letter-4 has it, while letter-28, also a multiple of seven, is by
// Ignatius and does not.
QList<Letter> benchLetters(int count)
{
    static const char *const traditions[] = {"Patristic", "Reformation", "Puritan", "Reformed"};
    QList<Letter> letters;
    for (int i = 0; i < count; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title
            = QStringLiteral("Epistle %1 to the brethren at %2").arg(i).arg(i % 2 ? QStringLiteral("Carthage") : QStringLiteral("Rome"));
        letter.author = i % 7 ? QStringLiteral("Cyprian of Carthage") : QStringLiteral("Ignatius of Antioch");
        letter.tradition = QString::fromUtf8(traditions[i % 4]);
        // Years run from 250 to 299 and then repeat: letter-49 gets 299, letter-50 gets 250 again.
        letter.yearWritten = 250 + i % 50;
        letters.append(letter);
    }
    return letters;
}

// An installed collection of `count` letters, the first with `paragraphs` paragraphs,
// below an app folder of its own.
struct BenchLetterLibrary
{
    // Members are built in the order they are declared below, so prefs exists before storage and
    // downloads take its address, and both of those exist before data takes theirs. Reordering the
    // declarations would break that.
    BenchLetterLibrary(int count, int paragraphs)
        : storage(LetterStorageDeps{&prefs})
        , downloads(&prefs)
        , data(LetterDataDeps{&storage, &downloads, nullptr})
    {
        // The root has to be set before documents() is asked for a path, or the folder would be
        // made under whichever root was in force until then.
        AppPaths::setRootForTesting(root.path());
        const QString folder = AppPaths::documents() + QStringLiteral("/letters/bench");
        QDir().mkpath(folder);
        Json rows = Json::array();
        for (const Letter &letter : benchLetters(count)) {
            Json paras = Json::array();
            // rows is empty only while the first letter is being built, so that letter alone gets
            // `paragraphs`: (200, 1) makes 200 letters of one paragraph, (1, 300) a single letter
            // of 300.
            for (int p = 0; p < (rows.empty() ? paragraphs : 1); ++p) {
                paras.push_back("Cyprian to the presbyters and deacons, his brethren, greeting. I have learned, dearest brethren, that the "
                                "tribulation you bear is borne with a faith that does not waver, and I give thanks to God for it.");
            }
            rows.push_back(Json{{"id", ss(letter.id)}, {"title", ss(letter.title)}, {"author", ss(letter.author)},
                {"tradition", ss(letter.tradition)}, {"year_written", *letter.yearWritten},
                {"body",
                    Json{{"id", ss(letter.id)}, {"title", ss(letter.title)}, {"author", ss(letter.author)},
                        {"sections", Json::array({Json{{"id", "1"}, {"label", "Chapter 1"}, {"paragraphs", paras}}})}}}});
        }
        QFile file(folder + QStringLiteral("/index.compact.json"));
        file.open(QIODevice::WriteOnly);
        file.write(toJsonBytes(Json{{"letters", rows}}));
        // Closing writes out what QFile still buffers, so the index is complete on disk before its
        // path is handed to install.
        file.close();
        LetterCollectionManifestEntry entry;
        entry.id = QStringLiteral("bench");
        entry.author = QStringLiteral("Cyprian");
        entry.dataPath = file.fileName();
        BenchSupport::runToEnd(storage.install(entry));
        // value(0) gives a default-made Letter if the catalogue comes back empty, where plain
        // indexing would be out of range.
        first = BenchSupport::runToEnd(data.loadCatalog()).letters.value(0);
    }
    // A destructor's body runs before its members go, so the app root has left the temporary
    // folder by the time root deletes it.
    ~BenchLetterLibrary() { AppPaths::setRootForTesting(QString()); }

    // Declared first and therefore destroyed last: the folder outlasts the services that were set
    // up over it.
    QTemporaryDir root;
    MemoryPreferenceStore prefs;
    LetterStorageService storage;
    DownloadedLettersStore downloads;
    LetterDataService data;
    Letter first;
};

void BM_FilterTenThousandLetters(benchmark::State &state)
{
    const QList<Letter> letters = benchLetters(10000);
    const QStringList chosen{QStringLiteral("Patristic")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(filterPickerLetters(letters, QStringLiteral("carthage"), chosen));
    }
}
BENCHMARK(BM_FilterTenThousandLetters)->Unit(benchmark::kMillisecond);

void BM_PickerFirstFrameTwentyFiveRows(benchmark::State &state)
{
    BenchLetterLibrary library(200, 1);
    QImage canvas(390, 844, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LetterPickerDeps deps;
        deps.letters = &library.data;
        deps.storage = &library.storage;
        LetterPickerScreen page(QStringLiteral("Pick a letter to attach this verse to."), deps);
        page.resize(390, 844);
        page.show();
        // Nothing else turns the event loop here, so the benchmark does it until the letters are
        // in; rendering earlier would time the loading state instead of the rows.
        while (page.loading()) {
            QCoreApplication::processEvents();
        }
        page.render(&canvas);
        // Confirms that the frame just timed held a page of 25 out of the 200 letters.
        // SkipWithError marks the run as failed but does not leave the loop, hence the break.
        if (page.shownTitles().size() != 25) {
            state.SkipWithError("the picker did not show 25 rows");
            break;
        }
    }
}
BENCHMARK(BM_PickerFirstFrameTwentyFiveRows)->Unit(benchmark::kMillisecond);

void BM_PreviewSheetThreeHundredParagraphs(benchmark::State &state)
{
    BenchLetterLibrary library(1, 300);
    QImage canvas(420, 860, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        _LetterPreviewSheetBody sheet(library.first, library.data);
        sheet.resize(420, 860);
        sheet.show();
        while (sheet.loading()) {
            QCoreApplication::processEvents();
        }
        // One more turn delivers the events posted as loading ended, before the sheet is painted.
        QCoreApplication::processEvents();
        sheet.render(&canvas);
        // The expected count is the 300 paragraphs and one further row.
        if (sheet.textRowCount() != 301) {
            state.SkipWithError("the preview did not read the 300 paragraphs");
            break;
        }
    }
}
BENCHMARK(BM_PreviewSheetThreeHundredParagraphs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
