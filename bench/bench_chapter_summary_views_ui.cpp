// The chapter summary's reading views at the sizes a long chapter gives: a finished
// summary of 8 movements with 24 quotes built, one streamed preview step applied to the
// writing view, and a dwell bar of 12 segments painted. A commentator's chapters card over
// the loopback backend emulator: its 150 rows (the Psalter) built, scrolled a frame at a
// time, and a chip switched to a book of 50 chapters, timed from the reply. A chapter's
// comparison of six voices: its body built, one card opened, and the chips of 30 voices.

#include "bench_ai_backend.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/commentary_summary/application/chapter_compare_model.h"
#include "features/commentary_summary/application/chapter_standing.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/presentation/screens/chapter_summary_screen.h"
#include "features/commentary_summary/presentation/screens/chapter_voices_sheet.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_body.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_cards.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_voices.h"
#include "features/commentary_summary/presentation/widgets/chapter_dwell_bar.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_views.h"
#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"
#include "features/commentary_summary/presentation/widgets/commentator_chapter_row.h"
#include "features/commentary_summary/presentation/widgets/commentator_chapters_card.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/commentary/commentator_lookup.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

// Times the chapter summary widgets being built, updated, scrolled and painted, on input made by
// hand. The simpler benchmarks give the summary built here to a view directly, or keep it in a
// service over a memory store and open a screen on it. The card, sheet and comparison benchmarks
// use a rig that scripts the emulator's replies before a service or model asks for them. Where an
// answer comes later, the event loop is turned until the model, sheet or screen reports it.
// Widgets and models work through raw pointers or references into a rig, so a rig is declared
// before them and outlives them.
ChapterSummary summaryViewsBenchSummary(int movements)
{
    ChapterSummary summary;
    summary.commentatorId = QStringLiteral("mhcc");
    summary.bookId = QStringLiteral("psalms");
    summary.chapter = 119;
    summary.headline = QStringLiteral("The word of the Lord is the believer's delight and guide in every trouble.");
    for (int k = 0; k < movements; ++k) {
        ChapterMovement movement;
        // Each movement takes eight verses with no gap or overlap: k = 0 gives 1 to 8, k = 7 gives
        // 57 to 64.
        movement.from = k * 8 + 1;
        movement.to = k * 8 + 8;
        movement.title = QStringLiteral("Delight in the law, part %1").arg(k + 1);
        // Every run of five letters becomes "word ", also five characters, so the length stays 380
        // while the text turns into 76 words. The spaces give the views places to wrap; one
        // unbroken run would lay out differently.
        movement.summary = QString(380, QLatin1Char('w')).replace(QStringLiteral("wwwww"), QStringLiteral("word "));
        // Equal shares that add up to 1: eight movements get 0.125 each.
        movement.share = 1.0 / movements;
        for (int q = 0; q < 3; ++q) {
            const QString line = QStringLiteral("Blessed are the undefiled in the way, who walk in the law of the Lord, line %1.").arg(q);
            // The quoted text is the first 30 characters of its line, matching the range 0 to 30.
            // The verses are the first three of the movement, and the third quote is unverified,
            // so both states get built.
            movement.quotes.append(ChapterQuote{movement.from + q, line.left(30), line, 0, 30, q != 2});
        }
        summary.movements.append(movement);
    }
    // The second press names no verses, which brings the empty list into the build as well.
    summary.presses = {ChapterPress{QStringLiteral("Delight in the law"), {1, 2, 97}}, ChapterPress{QStringLiteral("Hope in trouble"), {}}};
    return summary;
}

// Stores the summary and turns the event loop until the returned future is ready, so a caller can
// rely on it being kept. The key is fixed, so the summary passed in has to be the one for mhcc,
// Psalms, 119.
void runToEndOfPut(ChapterSummaryService &service, const ChapterSummary &summary)
{
    auto put = service.cache().putSummary(QStringLiteral("mhcc:psalms:119"), summary);
    while (!put.isReady()) {
        QCoreApplication::processEvents();
    }
}

void BM_ChapterSummaryResultBuilt(benchmark::State &state)
{
    const ChapterSummary summary = summaryViewsBenchSummary(8);
    Commentator henry = placeholderCommentator(QStringLiteral("mhcc"));
    henry.name = QStringLiteral("Matthew Henry");
    // Declared ahead of the widgets, so the motion setting is in force while they are built and is
    // restored only after they are gone.
    ScopedMotionPolicy still(false);
    for (auto _ : state) {
        // The view lives for one round, so taking it down is timed along with building it.
        ChapterSummaryResult result(summary, henry, QStringLiteral("psalms"), QStringLiteral("Psalms"), {});
        result.resize(760, result.sizeHint().height());
        benchmark::DoNotOptimize(result.sizeHint());
    }
}
BENCHMARK(BM_ChapterSummaryResultBuilt)->Unit(benchmark::kMillisecond);

void BM_ChapterSummaryPreviewStep(benchmark::State &state)
{
    // This promise is never given a value, so the run has no final result for the whole benchmark
    // and the view stays with its previews.
    Promise<ChapterSummary> never;
    auto run = std::make_shared<ChapterSummaryRun>(QStringLiteral("mhcc:psalms:119"), never.future());
    ScopedMotionPolicy still(false);
    ChapterSummaryGathering gathering(run, QStringLiteral("psalms"), 119);
    gathering.resize(760, 1200);
    run->status().setValue(ChapterSummaryStatus{176, 24000});
    const ChapterSummary full = summaryViewsBenchSummary(8);
    int step = 0;
    for (auto _ : state) {
        // The full summary is encoded and read back as a preview in each round, so the figure
        // covers that conversion as well as the update of the view.
        ChapterSummary preview = ChapterSummaryService::previewSummary(full.toJson());
        // The preview grows from one movement to eight and then starts again: step 0 shows 1, step
        // 7 shows 8, step 8 shows 1. One round in eight therefore shrinks the view rather than
        // adding to it.
        preview.movements = preview.movements.mid(0, 1 + step % 8);
        run->preview().setValue(preview);
        // Posted events are delivered within the round, so work the view has put off until the
        // next turn is counted in the step that caused it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ++step;
    }
}
BENCHMARK(BM_ChapterSummaryPreviewStep)->Unit(benchmark::kMillisecond);

void BM_ChapterDwellBarPaint(benchmark::State &state)
{
    QList<double> parts;
    for (int k = 0; k < 12; ++k) {
        // Twelve unequal parts from 0.02 to 0.13, adding up to 0.9, so the segments differ in
        // width.
        parts.append(0.02 + 0.01 * k);
    }
    QImage image(600, 10, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        // Painted through the static function, with no widget made, so neither layout nor event
        // delivery enters the figure.
        ChapterDwellBar::paintBar(painter, QRectF(0, 0, 600, 10), parts);
    }
}
BENCHMARK(BM_ChapterDwellBarPaint)->Unit(benchmark::kMicrosecond);

// A kept summary opened: the screen built, loaded from memory and laid out.
void BM_ChapterSummaryScreenFirstFrame(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    // The service gets the preference store and nothing else, so the summary the screen shows has
    // to be the one kept below.
    ChapterSummaryService service(ChapterSummaryServiceDeps{&prefs});
    ChapterSummary summary = summaryViewsBenchSummary(8);
    // Kept before the loop under the same commentator, book and chapter that the screen's deps
    // name. If one of them changes, the key in runToEndOfPut has to change with it.
    runToEndOfPut(service, summary);
    ScopedMotionPolicy still(false);
    for (auto _ : state) {
        ChapterSummaryScreen::Deps deps;
        deps.commentatorId = QStringLiteral("mhcc");
        deps.bookId = QStringLiteral("psalms");
        deps.chapter = 119;
        deps.service = &service;
        ChapterSummaryScreen screen(deps);
        screen.resize(1000, 900);
        screen.show();
        // The wait has no time limit and ends on the done phase alone, so the benchmark depends on
        // the kept summary being found.
        while (screen.controller().phase() != ChapterSummaryPhase::done) {
            QCoreApplication::processEvents();
        }
        // Delivers layout work still queued after loading, so that the frame is rendered from
        // settled geometry.
        QCoreApplication::sendPostedEvents();
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        screen.render(&frame);
    }
}
BENCHMARK(BM_ChapterSummaryScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ChapterVoiceRowsPage(benchmark::State &state)
{
    CommentaryVoice voice;
    voice.author = QStringLiteral("Matthew Henry");
    // The item reads: chapter 23, 6 verses, 2400 words, not ready, no headline. It agrees with the
    // unwritten standing beside it.
    const ChapterSummaryStanding standing{
        ChapterStanding::unwritten, ChapterQuoteItem{QStringLiteral("mhcc"), 23, 6, 2400, false, std::nullopt}, std::nullopt};
    for (auto _ : state) {
        QWidget page;
        for (int k = 0; k < 30; ++k) {
            // The page is the parent and deletes its rows when it goes out of scope at the end of
            // the round, so the figure includes their removal. The page has no layout and is never
            // shown: this is the cost of the rows themselves.
            new ChapterVoiceRow(
                voice, voice.author, standing, [] {}, &page);
        }
        benchmark::DoNotOptimize(page.children().size());
    }
}
BENCHMARK(BM_ChapterVoiceRowsPage)->Unit(benchmark::kMillisecond);

void BM_ChapterStandingOfAPsalter(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    ChapterSummaryService service(ChapterSummaryServiceDeps{&prefs});
    QList<ChapterQuoteItem> items;
    for (int chapter = 1; chapter <= 150; ++chapter) {
        // Every fifth chapter is ready, which makes 30 of the 150.
        items.append(ChapterQuoteItem{QStringLiteral("mhcc"), chapter, 6, 1000 + chapter, chapter % 5 == 0, std::nullopt});
    }
    for (auto _ : state) {
        int ready = 0;
        for (const ChapterQuoteItem &item : items) {
            // The comparison adds 1 for a ready chapter and 0 otherwise. The sum goes to
            // DoNotOptimize, so the calls can't be dropped as unused.
            ready += chapterStanding(service, QStringLiteral("psalms"), item.chapter, item.commentatorId, item).standing
                == ChapterStanding::ready;
        }
        benchmark::DoNotOptimize(ready);
    }
}
BENCHMARK(BM_ChapterStandingOfAPsalter)->Unit(benchmark::kMicrosecond);

// A signed-in reader's summary service over the emulator, with the standing of the Psalms
// (150 chapters) and of Genesis (50) scripted.
struct ChaptersCardBenchRig
{
    ChaptersCardBenchRig()
    {
        // The service is given plain pointers to the store and to the backend's two objects. It
        // must not outlive them, which the order of the members below sees to.
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, backend.ai.get(), backend.client.get()});
        script("psalms", 150);
        script("genesis", 50);
    }

    // Scripts the reply for requests whose body names this book. The rules for the two books can
    // stand side by side because they match on different book ids.
    void script(const char *book, int chapters)
    {
        Json items = Json::array();
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            // Only chapter 23 is ready and has a headline, in either book. The word counts rise
            // with the chapter, from 4097 for the first to 18550 for Psalm 150, so rows differ in
            // their text.
            items.push_back(Json{{"commentator_id", "tdavid"}, {"chapter", chapter}, {"verses", 6 + chapter % 20},
                {"words", 4000 + 97 * chapter}, {"ready", chapter == 23},
                {"headline", chapter == 23 ? Json("The Lord is my shepherd: the pearl of psalms.") : Json(nullptr)}});
        }
        backend.emulator.scriptFunction(QStringLiteral("ai-generate"),
            Json{{"match", {{"body", {{"book_id", book}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"status", 200}, {"body", {{"book_id", book}, {"items", items}}}}}});
    }

    Commentator spurgeon() const
    {
        Commentator author;
        // The same id as in the scripted items; the two have to agree for the standing to belong
        // to this author.
        author.id = QStringLiteral("tdavid");
        author.name = QStringLiteral("C. H. Spurgeon");
        author.books = {{QStringLiteral("genesis"), 10}, {QStringLiteral("psalms"), 150}};
        return author;
    }

    static QList<CanonBook> canon()
    {
        // The chapter counts match those scripted in the constructor: 50 and 150. Change them
        // together.
        return {{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50}, {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150}};
    }

    // Members are destroyed from the last to the first, so the service goes before the store and
    // the backend it points to.
    BenchAiBackend backend;
    MemoryPreferenceStore prefs;
    std::unique_ptr<ChapterSummaryService> service;
};

// The chapter voices sheet of thirty known commentators on John 3, built again once the
// standing of their summaries has arrived.
void BM_ChapterVoicesSheetOf30Built(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    ChaptersCardBenchRig rig;
    QList<Commentator> authors;
    QList<CommentaryVoice> voices;
    Json items = Json::array();
    for (int k = 0; k < 30; ++k) {
        Commentator author;
        // This id ties three inputs together: the directory's author, the commentary entry and the
        // scripted standing item.
        author.id = QStringLiteral("c%1").arg(k);
        author.name = QStringLiteral("Commentator %1").arg(k);
        authors.append(author);
        CommentaryEntry entry;
        entry.id = author.id;
        entry.author = author.name;
        entry.text = QStringLiteral("For God so loved the world.");
        entry.book = QStringLiteral("John");
        entry.chapter = 3;
        entry.verse = 16;
        // Grouping a list of one entry gives that entry's voice, and first() takes it. The list
        // must not be empty, so the entry has to be filled in beforehand.
        voices.append(groupCommentaryVoices({entry}).first());
        // Every third commentator is ready and has a headline: 10 of the 30, so both kinds of row
        // are built.
        items.push_back(Json{{"commentator_id", ss(author.id)}, {"chapter", 3}, {"verses", 36}, {"words", 3000 + k}, {"ready", k % 3 == 0},
            {"headline", k % 3 == 0 ? Json("God so loved the world.") : Json(nullptr)}});
    }
    // The rig has already scripted the Psalms and Genesis. Neither rule matches a request for
    // John, so this one is needed, and it must be in place before the sheet is made.
    rig.backend.emulator.scriptFunction(QStringLiteral("ai-generate"),
        Json{{"match", {{"body", {{"book_id", "john"}}}}}, {"times", 0},
            {"reply", {{"mode", "json"}, {"status", 200}, {"body", {{"book_id", "john"}, {"items", items}}}}}});
    // The provider is reached through a free function and outlasts this benchmark. It is filled
    // before the sheet is built and set back to null at the end, so later benchmarks don't meet
    // these thirty authors.
    commentatorDirectoryProvider().setValue(std::make_shared<const CommentatorDirectory>(authors));
    ChapterVoicesSheetDeps deps;
    deps.service = rig.service.get();
    ChapterVoicesSheet sheet(ChapterScope{QStringLiteral("john"), QStringLiteral("John"), 3}, voices, nullptr, deps);
    sheet.resize(480, 900);
    sheet.show();
    // The footer is the sign that the sheet has been built with its standing. Waiting for it keeps
    // the request and the first build out of the loop.
    while (!sheet.footer()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (auto _ : state) {
        // What a standing's arrival does: the model changes and the sheet builds again.
        Q_EMIT sheet.model().changed();
        // Runs a rebuild that the signal left for the next turn of the event loop, so that it
        // falls within the round.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sheet.rows().size());
    }
    state.counters["rows"] = double(sheet.rows().size());
    commentatorDirectoryProvider().setValue(nullptr);
}
BENCHMARK(BM_ChapterVoicesSheetOf30Built)->Unit(benchmark::kMillisecond);

// Turns the event loop until the card's model has its reply. It says nothing about the rows: their
// rebuild may still be queued when this returns, so callers either run the loop once more or call
// rebuildNow.
void chaptersCardBenchSettle(CommentatorChaptersCard &card)
{
    while (card.model().loading()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The card laid out at the page's width inside a scrolling page.
struct ChaptersCardBenchPage
{
    explicit ChaptersCardBenchPage(ChaptersCardBenchRig &rig, const QString &book)
    {
        CommentatorChaptersCard::Deps deps;
        deps.service = rig.service.get();
        card = new CommentatorChaptersCard(rig.spurgeon(), ChaptersCardBenchRig::canon(), book, deps);
        scroll.setWidgetResizable(true);
        // The scroll area takes ownership of the card here, so nothing else may delete it. Being
        // resizable, the card is fitted to the viewport's width.
        scroll.setWidget(card);
        scroll.resize(760, 900);
        scroll.show();
        chaptersCardBenchSettle(*card);
        // The reply is in, but the rows are rebuilt on a later turn. This turn makes them, so a
        // benchmark finds them in place when the page is ready.
        QCoreApplication::processEvents();
    }

    QScrollArea scroll;
    // Owned by the scroll area and valid as long as it is.
    CommentatorChaptersCard *card;
};

// The Psalter's rows built and laid out again from a reply at hand.
void BM_CommentatorChaptersCardBuildOf150Rows(benchmark::State &state)
{
    ChaptersCardBenchRig rig;
    ScopedMotionPolicy still(false);
    ChaptersCardBenchPage page(rig, QStringLiteral("psalms"));
    for (auto _ : state) {
        // Rebuilds at once rather than on the next turn, which keeps the work inside the timed
        // round. The model is not asked to load again.
        page.card->rebuildNow();
        page.card->layout()->activate();
        // Delivers the queued layout requests of all widgets, so the scroll area's response to the
        // card is counted too. Other posted events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(page.card->sizeHint());
    }
    state.counters["rows"] = double(page.card->rows().size());
}
BENCHMARK(BM_CommentatorChaptersCardBuildOf150Rows)->Unit(benchmark::kMillisecond);

// Counts the paints of the rows it watches.
class ChaptersCardBenchPaints : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison counts 1 for a paint and 0 for any other event.
        count += event->type() == QEvent::Paint;
        // False lets the event go on to the row. Returning true would swallow it, and the row
        // would never paint.
        return false;
    }
};

// The page scrolled 40 px a frame through the Psalter and painted, as a wheel moves it.
void BM_CommentatorChaptersCardScrollFrame(benchmark::State &state)
{
    ChaptersCardBenchRig rig;
    ScopedMotionPolicy still(false);
    ChaptersCardBenchPage page(rig, QStringLiteral("psalms"));
    QScrollBar *bar = page.scroll.verticalScrollBar();
    ChaptersCardBenchPaints paints;
    for (CommentatorChapterRow *row : page.card->rows()) {
        // Watches the rows that exist now, which is enough because the loop below only scrolls and
        // never rebuilds the card.
        row->installEventFilter(&paints);
    }
    QImage frame(page.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Two nested times: a frame covers the scroll and the paint, a move only the scroll and the
    // events it posts. The difference between them is the paint.
    BenchSupport::PassTimes frames;
    BenchSupport::PassTimes moves;
    int offset = 0;
    for (auto _ : state) {
        frames.start();
        moves.start();
        // Wraps near the bottom back to the top: with a maximum of 1010, an offset of 1000 is
        // followed by 1040 % 1010 = 30. The lower bound of 1 avoids a division by zero when there
        // is nothing to scroll.
        offset = (offset + 40) % std::max(1, bar->maximum());
        bar->setValue(offset);
        QCoreApplication::sendPostedEvents();
        moves.stop();
        QPainter painter(&frame);
        page.scroll.viewport()->render(&painter);
        // Ended by hand so that all painting is finished before the frame's time is taken.
        painter.end();
        frames.stop();
    }
    frames.report(state, "frame");
    moves.report(state, "move");
    // Both the window's own paint and the frame rendered here: rows out of sight stay unpainted.
    state.counters["row_paints_per_frame"] = double(paints.count) / double(state.iterations());
}
BENCHMARK(BM_CommentatorChaptersCardScrollFrame)->Unit(benchmark::kMillisecond);

// A chip from the Psalter to Genesis: from the reply to the 50 rows laid out.
void BM_CommentatorChaptersCardChipSwitch(benchmark::State &state)
{
    ChaptersCardBenchRig rig;
    ScopedMotionPolicy still(false);
    ChaptersCardBenchPage page(rig, QStringLiteral("psalms"));
    for (auto _ : state) {
        state.PauseTiming();
        // Back on the Psalter first, untimed.
        page.card->model().select(QStringLiteral("psalms"));
        chaptersCardBenchSettle(*page.card);
        // Puts the Psalter's 150 rows in place before the switch, so that each round starts from
        // the same card and the timed rebuild has to replace them.
        page.card->rebuildNow();
        page.card->model().select(QStringLiteral("genesis"));
        // The reply applied; its rebuild still waits for the next turn.
        chaptersCardBenchSettle(*page.card);
        state.ResumeTiming();
        // The timed part begins here: the Genesis reply is already in the model, so this is the
        // change of rows without the request.
        page.card->rebuildNow();
        page.card->layout()->activate();
        benchmark::DoNotOptimize(page.card->sizeHint());
    }
    state.counters["rows"] = double(page.card->rows().size());
}
// A fixed number of rounds, because the library otherwise chooses it from the timed part alone,
// and each round here also spends untimed work on loading two books.
BENCHMARK(BM_CommentatorChaptersCardChipSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

// A chapter's compare screen state over the emulator: 30 voices of Psalm 23, the first
// six written and chosen, and a kept comparison of them with 10 agreements of 4 quotes and
// 6 disagreements.
struct CompareBenchRig
{
    static constexpr int kVoices = 30;

    CompareBenchRig()
    {
        // The scripts below have to be in place before the model sends anything, and the ids have
        // to be filled before comparison() is called, since it reads the first six of them.
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, backend.ai.get(), backend.client.get()});
        Json items = Json::array();
        for (int k = 0; k < kVoices; ++k) {
            const std::string id = "voice" + std::to_string(k);
            ids.append(QString::fromStdString(id));
            // The first six voices are ready, the same six that comparison() names.
            items.push_back(Json{{"commentator_id", id}, {"chapter", 23}, {"verses", 6}, {"words", 900 + k}, {"ready", k < 6}});
        }
        // Both rules answer the same function. They are told apart by the request body: this one
        // by its mode, the next by its kind.
        backend.emulator.scriptFunction(QStringLiteral("ai-generate"),
            Json{{"match", {{"body", {{"mode", "quote"}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"status", 200}, {"body", {{"book_id", "psalms"}, {"items", items}}}}}});
        backend.emulator.scriptFunction(QStringLiteral("ai-generate"),
            Json{{"match", {{"body", {{"kind", "commentary_chapter_compare"}}}}}, {"times", 0},
                {"reply", {{"mode", "json"}, {"status", 200}, {"body", {{"output", comparison()}}}}}});
        model = std::make_unique<ChapterCompareModel>(QStringLiteral("psalms"), 23, ids.first(), QStringLiteral("Psalms"), service.get());
        model->settleVoices(ids);
        // The order matters: the voices are settled first, then their standing is fetched and
        // waited for, and only then is the comparison asked for, when the model knows which voices
        // are written.
        model->quote();
        settle();
        model->compare();
        settle();
    }

    Json comparison() const
    {
        Json voices = Json::array();
        for (int k = 0; k < 6; ++k) {
            // Each voice has four shares, as many as there are ranges in the returned object, and
            // they add up to 1.
            voices.push_back(Json{{"id", ids[k].toStdString()}, {"name", "Commentator " + std::to_string(k)}, {"words", 1000},
                {"shares", {0.2, 0.3, 0.1, 0.4}}});
        }
        // Makes quotes that go round the six voices, one verse further each time: quotes(4) gives
        // voices 0 to 3 on verses 1 to 4. Characters 4 to 8 of the line are the word "Lord".
        const auto quotes = [&](int count) {
            Json list = Json::array();
            for (int q = 0; q < count; ++q) {
                list.push_back(Json{{"voice", ids[q % 6].toStdString()}, {"verse", q + 1},
                    {"line", "The Lord is my shepherd; I shall not want, in green pastures he makes me lie down."}, {"start", 4},
                    {"end", 8}, {"verified", true}});
            }
            return list;
        };
        Json agreements = Json::array();
        for (int k = 0; k < 10; ++k) {
            // Ten agreements of four quotes make 40. The six disagreements below have two sides of
            // two quotes each and add 24.
            agreements.push_back(Json{{"point", "They agree on point " + std::to_string(k) + " of the shepherd's care."},
                {"voices", {ids[0].toStdString(), ids[1].toStdString(), ids[2].toStdString()}}, {"quotes", quotes(4)}});
        }
        Json disagreements = Json::array();
        for (int k = 0; k < 6; ++k) {
            disagreements.push_back(Json{{"question", "Who is meant in question " + std::to_string(k) + "?"},
                {"sides",
                    {Json{{"view", "Israel"}, {"voices", {ids[0].toStdString()}}, {"quotes", quotes(2)}},
                        Json{{"view", "The soul"}, {"voices", {ids[1].toStdString()}}, {"quotes", quotes(2)}}}}});
        }
        // The four ranges cover verses 1 to 6 without a gap, in line with the 6 verses given for
        // each item in the constructor.
        return Json{{"book_id", "psalms"}, {"chapter", 23}, {"ranges", {{1, 2}, {3, 3}, {4, 5}, {6, 6}}}, {"headline", "One shepherd."},
            {"voices", voices}, {"agreements", agreements}, {"disagreements", disagreements}};
    }

    void settle()
    {
        // Waits for both kinds of request, so it serves after quote() as well as after compare().
        // It does not tell success from failure, so a benchmark that needs the comparison checks
        // result() itself.
        while (model->loading() || model->comparing()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    BenchAiBackend backend;
    MemoryPreferenceStore prefs;
    std::unique_ptr<ChapterSummaryService> service;
    QStringList ids;
    // Last among the members and so destroyed first, while the service it points to still exists.
    std::unique_ptr<ChapterCompareModel> model;
};

// The whole body with six voices and the comparison, built and laid out at the column's width.
void BM_ChapterCompareBodyBuilt(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    CompareBenchRig rig;
    if (!rig.model->result()) {
        state.SkipWithError("the comparison did not arrive");
        return;
    }
    for (auto _ : state) {
        auto body = std::make_unique<ChapterCompareBody>(*rig.model, CommentatorDirectory::empty(), ChapterCompareBody::Actions{});
        // The height is asked for at the column's width, so the cards are laid out at the size
        // their wrapped text needs.
        body->resize(728, body->heightForWidth(728));
        body->layout()->activate();
        benchmark::DoNotOptimize(body->cards().size());
        // Only the build is timed, not taking the widgets down again.
        state.PauseTiming();
        body.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChapterCompareBodyBuilt)->Unit(benchmark::kMillisecond);

// One agreement card opened to its four quotes.
void BM_ChapterCompareCardOpened(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    CompareBenchRig rig;
    if (!rig.model->result()) {
        state.SkipWithError("the comparison did not arrive");
        return;
    }
    ChapterCompareBody body(*rig.model, CommentatorDirectory::empty(), {});
    body.resize(728, 4000);
    body.show();
    // The cast is unchecked and holds only while the first card is an agreement. A comparison with
    // no agreements would break it.
    auto *card = static_cast<ChapterAgreementCard *>(body.cards().first());
    for (auto _ : state) {
        card->card()->setOpen(true);
        card->layout()->activate();
        state.PauseTiming();
        // Closes the card and lets the events that follow run, untimed, so that each round opens a
        // closed card.
        card->card()->setOpen(false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChapterCompareCardOpened)->Unit(benchmark::kMillisecond);

// The chips of 30 voices built and wrapped at the column's width.
void BM_ChapterCompareChipsOf30(benchmark::State &state)
{
    CompareBenchRig rig;
    // The chips' data is taken from the model once, so the loop times only the widgets made from
    // it, their wrapping and their removal.
    const QList<ChapterCompareChip> chips = rig.model->chips(CommentatorDirectory::empty());
    for (auto _ : state) {
        ChapterCompareVoiceChips view(chips, {});
        view.resize(728, view.heightForWidth(728));
        benchmark::DoNotOptimize(view.chipWidgets().size());
    }
}
BENCHMARK(BM_ChapterCompareChipsOf30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
