// The drawer's study pages and the library's citation record offscreen: the marks page
// with 2,000 marks, first frame at 1400 × 900 (book names from the generated KJV); the
// notes page with 2,000 notes, its sort and first 25 snippets and its first frame; and the
// record assembled over 200 works (50 commentaries in catalogue and on the device, 50
// letter collections, 50 hymnals, 50 Bible audio editions).

#include "features/letters/domain/drawer_page_rules.h"
#include "features/letters/presentation/screens/drawer_marks_screen.h"
#include "features/letters/presentation/screens/drawer_notes_screen.h"
#include "services/bible/bible_text_source.h"
#include "services/downloads/library_citations.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "shared/state/flag_store.h"

#include "bench_analytics_graph.h"
#include "bench_first_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <benchmark/benchmark.h>

namespace {

// Sets the number of notes and of marks alike. The passage ids below, the two time orders and the
// counter of the marks bench all depend on it.
constexpr int kDrawerBenchRecords = 2000;
constexpr int kDrawerBenchNoteBlocks = 6;

const char *const kDrawerBenchBooks[] = {"genesis", "psalms", "isaiah", "matthew", "john", "romans", "hebrews", "revelation"};

// A note document of a few text blocks, as the editor stores one.
QString drawerBenchNoteContent(int index)
{
    NoteDocument document;
    // Six blocks give each note a body longer than a snippet needs to show, and the note and block
    // numbers make each paragraph different.
    for (int block = 0; block < kDrawerBenchNoteBlocks; ++block) {
        document.blocks.append(NoteBlock::plainText(
            QStringLiteral("Note %1, paragraph %2: for God so loved the world that he gave his only begotten Son.").arg(index).arg(block)));
    }
    return document.encode();
}

BibleStudySnapshot drawerBenchData()
{
    BibleStudySnapshot data;
    for (int i = 0; i < kDrawerBenchRecords; ++i) {
        // A passage of its own for every note: the store merges the notes of one passage.
        const int books = int(std::size(kDrawerBenchBooks));
        // The book changes fastest, then the chapter, then the verse, like the digits of a number.
        // With 8 books, 50 chapters and verses 1 to 5 this gives exactly 2,000 different passages.
        // For i = 1999 it is revelation, chapter 1 + 249 % 50 = 50, verse 1 + 1999 / 400 = 5.
        const QString book = QString::fromLatin1(kDrawerBenchBooks[i % books]);
        const int chapter = 1 + (i / books) % 50;
        const int verse = 1 + i / (books * 50);
        BiblePassage passage;
        passage.id = QStringLiteral("%1_%2_%3").arg(book).arg(chapter).arg(verse);
        passage.reference = BibleReference{book, chapter, verse, std::nullopt};
        data.passages.append(passage);

        StudyNote note;
        note.id = QStringLiteral("note-%1").arg(i);
        // The note points at the passage appended just above, and the two ids have to match for
        // the note to belong to it.
        note.passageId = passage.id;
        note.title = QStringLiteral("Study %1").arg(i);
        note.content = drawerBenchNoteContent(i);
        // Changed in an order other than the stored one, so the sort has work to do.
        note.updatedAt = 1700000000000 + qint64((i * 7919) % kDrawerBenchRecords);
        data.notes.append(note);

        Markup mark;
        mark.id = QStringLiteral("mark-%1").arg(i);
        // Cycles through the values 0 to 13, so the page has to show a mixture of mark types.
        mark.type = MarkupType(i % 14);
        mark.color = QStringLiteral("#E0951F");
        // 104729 shares no factor with 2,000, so each mark gets its own time and the order is
        // scattered: i = 1 lands 729 ms after the base time and i = 3 only 187 ms after it. The
        // largest product is about 209 million, which still fits an int.
        mark.createdAt = 1700000000000 + qint64((i * 104729) % kDrawerBenchRecords);
        mark.bookId = book;
        mark.chapter = chapter;
        // Every fifth mark, 400 in all, has no selection and carries just its book and chapter, so
        // the page also meets marks without a verse or text.
        if (i % 5 != 0) {
            TextSelection selection;
            selection.verseIndex = 1 + i % 15;
            // The range covers one to three verses. For i = 14 it starts at 15 and ends at 17,
            // which is the furthest it reaches.
            selection.verseEndIndex = selection.verseIndex + i % 3;
            selection.text = QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God.");
            mark.selection = selection;
        }
        // A quarter of the marks have a label. Where i is a multiple of 20 the mark has a label
        // but no selection.
        if (i % 4 == 0) {
            mark.label = QStringLiteral("Promise");
        }
        data.markups.append(mark);
    }
    return data;
}

struct DrawerPagesBench
{
    DrawerPagesBench()
        : repository(drawerBenchData())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        // The store is filled before the first screen is built, so the load is not part of a first
        // frame.
        BenchSupport::runToEnd(store.initialize());
        // The KJV is loaded ahead where it was generated, so the marks page does not pay for it in
        // its first frame. Without it the fixture is still complete enough for the notes benches.
        if (BenchSupport::hasGeneratedKjv()) {
            BenchSupport::runToEnd(BenchSupport::generatedBibles().loadBibleData(QStringLiteral("kjv")));
        }
    }

    // The store below is given the addresses of these preferences and of the repository, so both
    // stay above it in this order.
    MemoryPreferenceStore prefs;
    BibleJsonTextSource text{BenchSupport::generatedBibles()};
    // Any bench's data set handed out as loaded, nothing kept.
    BenchSupport::AnalyticsBenchRepository repository;
    BibleStudyStore store;
    BottomNavVisibilityStore bottomNav;
};

DrawerPagesBench &drawerPages()
{
    // Built on first use and shared by the marks and the notes benches, so 2,000 records are
    // generated and loaded once per process. A bench that changed this store would alter what the
    // others measure.
    static DrawerPagesBench bench;
    return bench;
}

void BM_DrawerMarksFirstFrame(benchmark::State &state)
{
    // The check comes before the fixture is touched, so a skipped run does not build the data set.
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    DrawerPagesBench &bench = drawerPages();
    // The helper calls the lambda for a new screen and passes the parent it should have. Capturing
    // the fixture by reference holds because the fixture is static.
    BenchSupport::benchViewFirstFrame(
        state,
        [&bench](QWidget *parent) {
            DrawerMarksDeps deps;
            deps.study = &bench.store;
            deps.text = &bench.text;
            return new DrawerHighlightsScreen(deps, parent);
        },
        QSize(1400, 900));
    state.counters["marks"] = kDrawerBenchRecords;
}
BENCHMARK(BM_DrawerMarksFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DrawerNotesSortAndFirstSnippets(benchmark::State &state)
{
    // The list is taken once. notesNewestFirst() returns a new list and this one is const, so each
    // pass sorts the same unsorted input and not the result of the pass before.
    const QList<StudyNote> notes = drawerPages().store.currentSnapshot().notes;
    for (auto _ : state) {
        const QList<StudyNote> sorted = notesNewestFirst(notes);
        int characters = 0;
        // Only the first 25 notes are turned into snippets, so their decoding is counted but not
        // that of the other 1,975. The data must hold at least 25 notes for the index to be valid.
        for (int i = 0; i < 25; ++i) {
            // Adding up the lengths uses each snippet, so the work cannot be dropped as having no
            // effect.
            characters += int(noteSnippet(sorted[i].content).size());
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["notes"] = double(notes.size());
}
BENCHMARK(BM_DrawerNotesSortAndFirstSnippets)->Unit(benchmark::kMillisecond);

void BM_DrawerNotesFirstFrame(benchmark::State &state)
{
    DrawerPagesBench &bench = drawerPages();
    // There is no KJV check here, unlike the marks bench, because the notes deps carry no Bible
    // text source.
    BenchSupport::benchViewFirstFrame(
        state,
        [&bench](QWidget *parent) {
            DrawerNotesDeps deps;
            deps.study = &bench.store;
            deps.bottomNav = &bench.bottomNav;
            return new DrawerNotesScreen(deps, parent);
        },
        QSize(1400, 900));
}
BENCHMARK(BM_DrawerNotesFirstFrame)->Unit(benchmark::kMillisecond);

LibraryCitationSources drawerBenchCitationSources()
{
    LibraryCitationSources sources;
    QList<CatalogEntry> commentaries;
    QList<LetterCollectionCatalogEntry> letters;
    QList<HymnalCatalogEntry> hymnals;
    QList<BibleAudioCatalogEntry> audio;
    // One turn adds one work of each of the four kinds, so 50 turns give 200 works.
    for (int i = 0; i < 50; ++i) {
        CatalogEntry commentary;
        commentary.id = QStringLiteral("commentary-%1").arg(i);
        commentary.author = QStringLiteral("Commentator %1").arg(i);
        // The period and the source below have spaces around them, so the record is assembled from
        // text that has not been trimmed.
        commentary.period = QStringLiteral(" 18th century ");
        commentary.source = QStringLiteral("  An Exposition (%1 edition) ").arg(1700 + i);
        commentary.sourceUrl = QStringLiteral("https://www.ccel.org/ccel/%1").arg(i);
        commentaries.append(commentary);
        // The installed entry repeats the id, author and source of the catalogue entry. The same
        // 50 commentaries thus stand in both lists: 250 entries go in, for 200 works.
        CommentaryManifestEntry installed;
        installed.id = commentary.id;
        installed.author = commentary.author;
        installed.source = commentary.source;
        sources.installedCommentaries.append(installed);

        LetterCollectionCatalogEntry collection;
        collection.id = QStringLiteral("letters-%1").arg(i);
        collection.author = QStringLiteral("Father %1").arg(i);
        // The volume runs from 1 to 10, so five collections share each volume while their ids and
        // authors differ.
        collection.source = QStringLiteral("Ante-Nicene Fathers, vol. %1").arg(1 + i % 10);
        letters.append(collection);

        HymnalCatalogEntry hymnal;
        hymnal.id = QStringLiteral("hymnal-%1").arg(i);
        hymnal.name = QStringLiteral("Hymnal %1").arg(i);
        hymnal.tradition = QStringLiteral("Reformed");
        hymnal.hymnCount = 100 + i;
        hymnal.yearPublished = 1850 + i;
        hymnals.append(hymnal);

        BibleAudioCatalogEntry edition;
        edition.id = QStringLiteral("audio-%1").arg(i);
        edition.name = QStringLiteral("Audio %1").arg(i);
        edition.license = QStringLiteral("Public domain");
        edition.reader = QStringLiteral("Reader %1").arg(i);
        audio.append(edition);
    }
    // The catalogues are filled as local lists and handed over whole, while the installed
    // commentaries were appended to the result directly.
    sources.commentaryCatalog = commentaries;
    sources.letterCatalog = letters;
    sources.hymnalCatalog = hymnals;
    sources.audioCatalog = audio;
    return sources;
}

void BM_LibraryCitationsAssemble(benchmark::State &state)
{
    // Built once outside the loop, so a pass covers the assembly and not the making of its input.
    const LibraryCitationSources sources = drawerBenchCitationSources();
    for (auto _ : state) {
        const LibraryCitations record = assembleLibraryCitations(sources);
        benchmark::DoNotOptimize(record.shelves.size());
    }
    // Four kinds of 50 works each. The number is written out, so it has to follow any change to
    // the loop that builds the sources.
    state.counters["works"] = 200;
}
BENCHMARK(BM_LibraryCitationsAssemble)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
