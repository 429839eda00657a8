// The why sheet: its first frame over fake operations that answer at once, the confession
// lookups of three references of five verses against the built-in library (set
// VELLUMAR_ASSET_ROOT to <build>/generated-assets when the bench build has none of its
// own), and the voices of two commentaries' entries on a verse.

#include "bench_widget_main.h"

#include "features/review/presentation/widgets/quiz_why_sheet.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

namespace {

// Runs a task to its end from plain code. It turns the event loop while it waits, for up to 20 s,
// because a blocking wait on this thread would also hold up any step of the task that needs that
// loop. The value is copied out of the shared future.
template<typename T>
T benchWhyRun(Task<T> task)
{
    SharedFuture<T> future = share(std::move(task));
    QElapsedTimer clock;
    clock.start();
    while (!future.isReady() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return *settledValue(future);
}

CommentaryEntry benchWhyEntry(const QString &author, const QString &work, int i)
{
    CommentaryEntry entry;
    entry.author = author;
    entry.work = work;
    // The two entries get texts of different length: i = 0 repeats the sentence 8 times and i = 1
    // repeats it 9 times.
    entry.text = QString(QStringLiteral("In the beginning was the Word, and the Word was with God. ")).repeated(8 + i % 5);
    entry.book = QStringLiteral("John");
    entry.chapter = 1;
    entry.verse = 1;
    return entry;
}

// Every operation is a coroutine that returns without waiting for anything, so no disk or network
// time enters the results and what remains is the cost of the sheet and the loader. The library
// benchmark replaces one of these operations and keeps the rest.
QuizWhyLoader benchWhyFakeLoader()
{
    QuizWhyLoader loader;
    loader.chapterLines = [](QuizVerseRef ref) -> Task<QuizWhyLines> {
        QuizWhyLines lines;
        // One line for each verse asked for, so John 3:16-18 gives three lines with the same text.
        for (int v : ref.numbers()) {
            lines.append({v, QStringLiteral("For God so loved the world, that he gave his only begotten Son.")});
        }
        co_return lines;
    };
    loader.documentsForVerse = [](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
        ConfessionDocument document;
        document.meta.id = QStringLiteral("wcf");
        document.meta.abbreviation = QStringLiteral("WCF");
        document.meta.title = QStringLiteral("Westminster Confession of Faith");
        ConfessionSection section;
        section.id = QStringLiteral("11-1");
        section.label = QStringLiteral("XI.1");
        section.title = QStringLiteral("Of Justification");
        ConfessionChapter chapter;
        chapter.sections = {section};
        document.chapters = {chapter};
        // The same match comes back for any verse. The section named as the match is also the one
        // inside the document's only chapter, so the two agree.
        co_return QList<ConfessionDocumentMatch>{{document, {section}}};
    };
    loader.commentariesForVerse = [](QuizVerseRef) -> Task<QList<CommentaryEntry>> {
        co_return QList<CommentaryEntry>{benchWhyEntry(QStringLiteral("Matthew Henry"), QStringLiteral("Commentary"), 0),
            benchWhyEntry(QStringLiteral("Charles Spurgeon"), QStringLiteral("Treasury of David"), 1)};
    };
    // Answers that there is no such section.
    loader.loadSection = [](QString, QString) -> Task<std::optional<QuizWhyOwnSection>> { co_return std::nullopt; };
    loader.bookName = [](const QString &id) { return id; };
    loader.translationLabel = QStringLiteral("KJV");
    return loader;
}

void BM_WhySheetFirstFrameWithFakeOperations(benchmark::State &state)
{
    const QuizWhyLoader loader = benchWhyFakeLoader();
    QuizWhySource source;
    // Four verses in all: three from John and one from Romans.
    source.verses = {{QStringLiteral("john"), 3, 16, 18}, {QStringLiteral("rom"), 5, 1, 1}};
    for (auto _ : state) {
        QuizWhySheet sheet(QStringLiteral("world"), nullptr, source, loader, {});
        sheet.resize(420, sheet.heightForWidth(420));
        // Work that the sheet has posted to the event loop runs here, before the paint, so that
        // the image can include it.
        QCoreApplication::processEvents();
        QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
        sheet.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_WhySheetFirstFrameWithFakeOperations)->Unit(benchmark::kMillisecond);

void BM_ConfessionsOfThreeReferencesOfFiveVersesOnTheLibrary(benchmark::State &state)
{
    QuizWhyLoader loader = benchWhyFakeLoader();
    // Only this lookup goes to the real library; it is asked about a single verse at a time.
    loader.documentsForVerse = [](QString bookId, int chapter, int verse) {
        return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    // Both ends of a range count, so 21 to 25 is five verses and the three references come to 15.
    const QList<QuizVerseRef> refs{
        {QStringLiteral("rom"), 3, 21, 25}, {QStringLiteral("eph"), 2, 4, 8}, {QStringLiteral("john"), 3, 14, 18}};
    // The library's first load reads its documents: once before the timing.
    const QList<ConfessionDocumentMatch> warm = benchWhyRun(loader.confessions(refs, std::nullopt));
    // Stops here when nothing was found, since timing lookups that find nothing would give a
    // figure that looks good and means little.
    if (warm.isEmpty()) {
        state.SkipWithError("no built-in confession cites these verses (are the assets generated?)");
        return;
    }
    // Holds the size of the last answer, which has one entry for each matching document, whatever
    // number of sections each entry lists.
    qsizetype sections = 0;
    for (auto _ : state) {
        sections = benchWhyRun(loader.confessions(refs, std::nullopt)).size();
    }
    state.counters["documents"] = double(sections);
}
BENCHMARK(BM_ConfessionsOfThreeReferencesOfFiveVersesOnTheLibrary)->Unit(benchmark::kMillisecond);

void BM_VoicesOfTwoCommentaries(benchmark::State &state)
{
    QuizWhyLoader loader = benchWhyFakeLoader();
    // The fake loader gives its two John 1:1 entries for any reference; this one simply agrees
    // with them.
    const QList<QuizVerseRef> refs{{QStringLiteral("john"), 1, 1, 1}};
    for (auto _ : state) {
        const QuizWhyVoices voices = benchWhyRun(loader.voices(refs));
        benchmark::DoNotOptimize(voices.voices.size());
    }
}
BENCHMARK(BM_VoicesOfTwoCommentaries)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
