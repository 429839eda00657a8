// The library's rows: the installed view's sections with 50 rows (covers and portraits
// already decoded) at 1400 px in two columns; the Bible audio list of 10 editions with one
// expanded to 66 books, to its first frame and for one book's progress tick (counting the
// rows that repaint); a translation catalogue of 32 rows to its first frame in a 1400 × 900
// window, scrolling as the page does.

#include "bench_first_frame.h"
#include "bench_widget_main.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_manifest_entry.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/picture_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Cover and portrait files, decoded once into the picture loader's cache before timing.
struct BenchPictures
{
    // Asks for all 40 pictures first and only then waits, running the event loop so that finished
    // loads can be reported.
    BenchPictures()
    {
        for (int i = 0; i < 40; ++i) {
            QImage image(120, 160, QImage::Format_RGB32);
            // Steps the hue by 37 degrees, wrapping at 360: picture 9 gets 333, picture 10 gets
            // 10. As 37 and 360 share no factor, the 40 hues are all different.
            image.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
            const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
            image.save(path);
            paths.append(path);
            PictureLoader::instance().request(path, 42);
        }
        QElapsedTimer waited;
        waited.start();
        // The wait is capped at 5 seconds. If pictures are still loading then, the benchmark goes
        // ahead with them undecoded.
        while (waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            bool all = true;
            for (const QString &path : std::as_const(paths)) {
                // Any status but loading counts as finished, so a picture that failed does not
                // hold up the wait. Size 42 has to match the one requested above.
                all = all && PictureLoader::instance().peek(path, 42).status != PictureLoader::Status::loading;
            }
            if (all) {
                break;
            }
        }
    }

    // Deletes its folder when destroyed, so it has to live as long as the paths may still be read.
    QTemporaryDir dir;
    QStringList paths;
};

void BM_InstalledSectionsFiftyRowsTwoColumns(benchmark::State &state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // on an iteration count; the files are written and decoded on the first call only.
    static BenchPictures pictures;
    QList<HymnalManifestEntry> hymnals;
    QList<LetterCollectionManifestEntry> letters;
    QList<ConfessionManifestEntry> creeds;
    for (int i = 0; i < 20; ++i) {
        HymnalManifestEntry hymnal;
        hymnal.id = QStringLiteral("h%1").arg(i);
        hymnal.name = QStringLiteral("Hymnal %1").arg(i);
        hymnal.tradition = QStringLiteral("Reformed");
        hymnal.yearPublished = 1700 + i;
        hymnal.hymnCount = 300 + i;
        hymnal.coverPath = pictures.paths.at(i);
        hymnals.append(hymnal);
        LetterCollectionManifestEntry collection;
        collection.id = QStringLiteral("l%1").arg(i);
        collection.author = QStringLiteral("Author %1").arg(i);
        collection.tradition = QStringLiteral("Puritan");
        collection.period = QStringLiteral("17th century");
        collection.letterCount = 40 + i;
        // Hymnals use pictures 0 to 19 and letters 20 to 39, which is all 40 of them. More rows of
        // either kind need more pictures, or at() runs past the end.
        collection.portraitPath = pictures.paths.at(20 + i);
        letters.append(collection);
    }
    for (int i = 0; i < 10; ++i) {
        ConfessionManifestEntry creed;
        creed.id = QStringLiteral("c%1").arg(i);
        creed.abbreviation = QStringLiteral("C%1").arg(i);
        creed.title = QStringLiteral("Confession %1").arg(i);
        creed.kind = QStringLiteral("Confession");
        creed.tradition = QStringLiteral("Reformed");
        creeds.append(creed);
    }
    const auto remove = [](const QString &) {};
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            auto *view = new QWidget(parent);
            auto *columns = new QHBoxLayout(view);
            columns->setSpacing(16);
            auto *left = new QVBoxLayout;
            auto *right = new QVBoxLayout;
            left->addWidget(makeInstalledHymnsSection(parent, hymnals, {}, remove));
            left->addWidget(makeInstalledCreedsSection(parent, creeds, {}, remove));
            right->addWidget(makeInstalledLettersSection(parent, letters, {}, remove));
            // The columns hold 30 rows on the left and 20 on the right. The stretch takes up the
            // spare height, so the shorter column keeps its rows at the top instead of spreading
            // them.
            left->addStretch(1);
            right->addStretch(1);
            // The sections become children of `view` here, when their column joins the layout set
            // on it.
            columns->addLayout(left, 1);
            columns->addLayout(right, 1);
            return view;
        },
        QSize(1400, 900));
    // Written by hand, not counted: 20 hymnals, 20 letter collections and 10 creeds. Change it
    // along with the loops above.
    state.counters["rows"] = 50;
}
BENCHMARK(BM_InstalledSectionsFiftyRowsTwoColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The book callback captures `this`, so this struct must not be copied or moved, and it must
// outlive any list given its data: a copy of `data` still reads the books of the original.
struct BenchAudioListData
{
    BenchAudioListData()
    {
        for (int b = 0; b < 66; ++b) {
            BibleBookMeta meta;
            meta.id = QStringLiteral("B%1").arg(b);
            meta.name = QStringLiteral("Book %1").arg(b);
            // Chapter counts run from 1 to 50 and start over: book 49 has 50 chapters, book 50 has
            // 1.
            meta.chapterCount = 1 + b % 50;
            books.append(meta);
        }
        for (int i = 0; i < 10; ++i) {
            BibleAudioCatalogEntry entry;
            entry.id = QStringLiteral("ed%1").arg(i);
            entry.translation = entry.id;
            entry.name = QStringLiteral("Edition %1").arg(i);
            entry.reader = QStringLiteral("A. Reader");
            entry.license = QStringLiteral("Public Domain");
            data.entries.append(entry);
        }
        data.booksFor = [this](const QString &) { return books; };
        data.expanded = {QStringLiteral("ed0")};
    }

    QList<BibleBookMeta> books;
    BibleAudioCatalogListData data;
};

void BM_AudioListTenEditionsOneExpandedFirstFrame(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    BibleAudioStorageService storage(&prefs);
    BenchAudioListData rig;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            auto *list = new BibleAudioCatalogList(BibleAudioCatalogListActions(), &storage, nullptr, parent);
            list->setData(rig.data);
            return list;
        },
        QSize(1400, 900));
}
BENCHMARK(BM_AudioListTenEditionsOneExpandedFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the paint events of the rows inside the list.
class PaintCounter : public QObject
{
public:
    // Distinct rows painted, against `paints`, which counts every paint. Two rows painted on each
    // of 1000 ticks give 2 here and 2000 there.
    QSet<QObject *> painted;
    int paints = 0;

protected:
    // Returns false so that the event still reaches the row; returning true would swallow the
    // paint and change what is measured.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
            ++paints;
        }
        return false;
    }
};

void BM_AudioListOneBookProgressTick(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    MemoryPreferenceStore prefs;
    BibleAudioStorageService storage(&prefs);
    BenchAudioListData rig;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *list = new BibleAudioCatalogList(BibleAudioCatalogListActions(), &storage, nullptr, &window);
    column->addWidget(list);
    window.resize(1400, 900);
    // A working copy that the ticks change, while the rig's data keeps its starting state.
    BibleAudioCatalogListData data = rig.data;
    // The key joins edition and book with a colon. B1 belongs to ed0, the one expanded edition, so
    // it has a row to repaint.
    data.bookProgress = {{QStringLiteral("ed0:B1"), 0.1}};
    data.editionProgress = {{QStringLiteral("ed0"), 0.01}};
    list->setData(data);
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    QList<QWidget *> rows;
    // The filter sits on the rows that exist now. A row created by a later setData would go
    // uncounted, so the figures hold only as long as a tick updates rows in place.
    for (QWidget *child : list->findChildren<QWidget *>()) {
        if (child->objectName() == QLatin1String("BibleAudioBookRow")
            || child->objectName() == QLatin1String("BibleAudioTranslationHeader")) {
            child->installEventFilter(&counter);
            rows.append(child);
        }
    }
    // The first frame's paints are not the tick's.
    window.repaint();
    QCoreApplication::processEvents();
    // Starts the count from zero once the setup paints have been delivered.
    counter.painted.clear();
    counter.paints = 0;
    double fraction = 0.1;
    int ticks = 0;
    for (auto _ : state) {
        // Moves on by 0.001 a tick and returns to 0.1 after reaching 0.99, about 890 ticks later.
        // The value differs on every tick, so setData never gets the same progress twice running.
        fraction = fraction >= 0.99 ? 0.1 : fraction + 0.001;
        data.bookProgress[QStringLiteral("ed0:B1")] = fraction;
        // One book out of 66 is in progress, so the edition stands at a 66th of the book's share:
        // 0.5 gives about 0.0076.
        data.editionProgress[QStringLiteral("ed0")] = fraction / 66;
        list->setData(data);
        // Paints what the tick marked dirty, as the event loop would.
        QCoreApplication::processEvents();
        ++ticks;
    }
    // The row whose ring moved and its edition's header, nothing else: about two row paints
    // a tick.
    state.counters["row_paints_per_tick"] = ticks ? double(counter.paints) / ticks : 0.0;
    state.counters["rows_painted"] = double(counter.painted.size());
    state.counters["rows_watched"] = double(rows.size());
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_AudioListOneBookProgressTick)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TranslationCatalogThirtyTwoRowsFirstFrame(benchmark::State &state)
{
    BibleDownloadStore store;
    // Holds addresses of the catalogue's own entries, not copies, so the lists they come from must
    // outlive the rows.
    QList<const BibleTranslation *> shown;
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        shown.append(&translation);
    }
    for (const BibleTranslation &translation : bibleEditionTranslations()) {
        shown.append(&translation);
    }
    // Trims from the end, so edition translations go before reading ones. With fewer than 32 in
    // total nothing is cut, and the counter below reports the real number.
    while (shown.size() > 32) {
        shown.removeLast();
    }
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            // As the catalogue page shows them: the note, then the rows in a scrolling column.
            auto *page = new QWidget(parent);
            auto *outer = new QVBoxLayout(page);
            outer->setContentsMargins(0, 0, 0, 0);
            outer->addWidget(translationOfflineNote(page));
            auto *scroll = new QScrollArea(page);
            // Lets the scroll area size the column to its viewport, so the rows fill the width.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto *view = new QWidget;
            auto *column = new QVBoxLayout(view);
            column->setContentsMargins(0, 0, 0, 24);
            column->setSpacing(0);
            for (const BibleTranslation *translation : shown) {
                column->addWidget(new BibleTranslationRow(
                    *translation, store, [] {}, nullptr, view));
            }
            column->addStretch(1);
            // The scroll area takes ownership of the column, which was made without a parent. Its
            // layout must already be set by now for the content to show and be sized properly.
            scroll->setWidget(view);
            outer->addWidget(scroll, 1);
            return page;
        },
        QSize(1400, 900));
    state.counters["rows"] = double(shown.size());
}
BENCHMARK(BM_TranslationCatalogThirtyTwoRowsFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
