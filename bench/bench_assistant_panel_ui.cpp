// The assistant panel on the UI loop: its first frame over a long conversation, one
// streamed delta at 8 KB of reply, one reveal frame of the streaming bubble, the markup
// read of a 10 KB reply, a frame of the connection animation, a frame of the listening
// aura at 220 × 220, "Past chats" opened over 50 conversations, and a reply's sections
// (10 verse chips, 3 letters, 6 confessions, 4 positions) laid out; the suggestion boxes of a
// full search result (eight boxes of six rows) built and laid out.

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "features/ai_chat/application/ai_markdown_spans.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_history.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/ai_chat_pending_views.h"
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "models/letters/letter_library.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/lazy_row_list.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace {

// A reply of about `size` UTF-16 units in the assistant's markup.
QString benchPanelReply(int size)
{
    // One copy is 156 units and mixes a heading, bold, italics, bullets and a numbered item, so a
    // longer reply repeats the same blend of markup instead of growing one long paragraph.
    const QString paragraph
        = QStringLiteral("## Grace\nGrace is the **unmerited** favour of God toward sinners, given in Christ and received by *faith*.\n"
                         "- It is free\n- It is sovereign\n1. Ephesians 2:8\n\n");
    QString reply;
    while (reply.size() < size) {
        reply += paragraph;
    }
    // Whole paragraphs are added until the size is reached, then the surplus is cut. For 1500, ten
    // copies make 1560 units and the last 60 go, so the text can end in the middle of a sentence,
    // as a half-streamed reply does.
    return reply.left(size);
}

// Turns whose streams the benchmark feeds by hand.
class BenchPanelService final : public AiChatService
{
public:
    // Ignores the context and the messages and answers with a new, empty stream. Whatever the
    // benchmark then adds to `sink` is what the panel receives for that turn.
    ValueStream<AiChatStreamEvent> sendStream(std::optional<ScreenChatContext>, QList<AiChatMessagePtr>) override
    {
        // A new sink for each turn: the benchmark closes the old one when it ends a turn, and the
        // next turn needs an open one. Code that feeds a turn must therefore reach for `sink`
        // after the send, not keep one from before it.
        sink = StreamSink<AiChatStreamEvent>();
        return sink.stream();
    }
    StreamSink<AiChatStreamEvent> sink;
};

// Owns what a panel works with: the store of saved conversations, the hand-fed service and the
// hand-driven ticker. A panel from makePanel() holds pointers to the store and the ticker, so it
// has to be destroyed before the fixture; the benchmarks ensure this by declaring the panel after
// it.
struct BenchPanelFixture
{
    // `messages` counts questions and replies together, so 60 gives 30 turns. An odd number loses
    // its last message, and 0 leaves just the conversation that was started.
    BenchPanelFixture(int messages)
    {
        // The store's tasks are run to their end here, so the conversation is fully in place
        // before a panel is built and no loading falls into the timed loops.
        BenchSupport::runToEnd(store.initialize());
        store.startConversation();
        for (int i = 0; i < messages / 2; ++i) {
            BenchSupport::runToEnd(
                store.appendMessage(AiChatMessage::user(QStringLiteral("What does Romans 5:%1 say?").arg(i + 1), clock)));
            // Each saved reply is 1500 units of markup, so the 60-message fixture gives the panel
            // about 45,000 units of reply text to deal with.
            BenchSupport::runToEnd(store.appendMessage(AiChatMessage::assistant(benchPanelReply(1500), {}, clock)));
        }
    }

    std::unique_ptr<AiChatPanel> makePanel()
    {
        AiChatPanelOptions options;
        options.store = &store;
        options.service = service;
        // With a manual ticker the panel's animations move when the benchmark advances it, not
        // with real time, which keeps the work of a pass the same on a slow machine and a fast
        // one.
        options.ticker = &ticker;
        auto panel = std::make_unique<AiChatPanel>(std::move(options));
        panel->resize(380, 900);
        return panel;
    }

    // The order of the members matters: the store is built with pointers to the clock and the
    // preferences, so both come before it and are destroyed after it.
    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    std::shared_ptr<BenchPanelService> service = std::make_shared<BenchPanelService>();
    ManualTickerProvider ticker;
};

// Each pass builds a new panel over the same saved conversation, so the time covers construction,
// showing, the pending events and a full paint.
void BM_PanelFirstFrame60Messages(benchmark::State &state)
{
    setLogEcho(false);
    BenchPanelFixture fixture(60);
    for (auto _ : state) {
        auto panel = fixture.makePanel();
        panel->show();
        QCoreApplication::processEvents();
        // grab() paints the panel into a pixmap there and then, so the paint is counted even if
        // the window system has not yet asked for one.
        benchmark::DoNotOptimize(panel->grab());
        // Tearing the panel down is kept out of the time. The events it leaves behind are run
        // before the clock starts again, so they do not burden the next pass.
        state.PauseTiming();
        panel.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFirstFrame60Messages)->Unit(benchmark::kMillisecond);

// Times one small fragment arriving on a reply that is already long: the delta, one 16 ms tick,
// the relayout and the new height of the list.
void BM_StreamedDeltaAt8KB(benchmark::State &state)
{
    setLogEcho(false);
    BenchPanelFixture fixture(10);
    auto panel = fixture.makePanel();
    panel->show();
    QCoreApplication::processEvents();
    const QString reply = benchPanelReply(8 * 1024);
    const QString delta = QStringLiteral(" and more grace upon grace, ");
    // Opens a turn and brings it to the state to be measured. The events must run between send()
    // and the first add(), so that the service has been asked for its stream and `sink` belongs to
    // this turn.
    const auto begin = [&] {
        panel->controller().setInput(QStringLiteral("What is grace?"));
        panel->controller().send();
        QCoreApplication::processEvents();
        fixture.service->sink.add(AiChatDelta{reply});
        fixture.ticker.advanceInFrames(2000ms); // the whole 8 KB shown
        QCoreApplication::processEvents();
    };
    begin();
    int sent = 0;
    for (auto _ : state) {
        fixture.service->sink.add(AiChatDelta{delta});
        fixture.ticker.advance(16ms);
        // Delivers the waiting layout requests and nothing else, so the pass pays for the relayout
        // the delta caused without the other work of the event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Reading the height uses the result of that layout; no painting is asked for here.
        benchmark::DoNotOptimize(panel->messageList()->scroller()->widget()->height());
        // A delta is 28 units, so 100 of them take the reply from 8192 to 10,992 units. Without a
        // restart the text would keep growing, and the result would depend on how many passes the
        // library chose to run.
        if (++sent == 100) {
            // Keep the reply near 8 KB: finish the turn and start another.
            state.PauseTiming();
            // The turn is finished and closed, and its events are run, before begin() sends the
            // next question; otherwise the new send would meet a turn still in progress.
            fixture.service->sink.add(AiChatStreamDone{AiChatResult{}});
            fixture.service->sink.close();
            QCoreApplication::processEvents();
            begin();
            sent = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StreamedDeltaAt8KB)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("median",
        [](const std::vector<double> &v) {
            // The values come in as a const vector, so a copy is sorted. With five repetitions the
            // index is 5 / 2 = 2, the third of five, which one unusually slow run cannot shift
            // far.
            std::vector<double> sorted = v;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        })
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Drives the bubble alone, without a panel or store. The loop runs no events, so work that a tick
// merely posts for later is not part of the time.
void BM_RevealFrameAt8KB(benchmark::State &state)
{
    setLogEcho(false);
    ManualTickerProvider ticker;
    AiChatStreamingBubble bubble(nullptr, &ticker);
    bubble.resize(348, 400);
    bubble.show();
    const QString reply = benchPanelReply(8 * 1024);
    // The first 7 KB are given and two seconds of frames run before the whole reply is set, so the
    // loop starts with about 1 KB still to be revealed under a long text already shown.
    bubble.setStream(reply.left(7 * 1024), std::nullopt, false);
    ticker.advanceInFrames(2000ms);
    bubble.setStream(reply, std::nullopt, false);
    // One tick is spent before the timing, so the first frame after the new text is not counted.
    ticker.advance(16ms);
    for (auto _ : state) {
        ticker.advance(16ms);
        // Once nothing is left to reveal, a tick would measure an idle bubble. The stream is
        // therefore set back to 7 KB and then to the whole reply, outside the time, to give the
        // following passes text to reveal.
        if (bubble.reveal().isCaughtUp()) {
            state.PauseTiming();
            bubble.setStream(reply.left(7 * 1024), std::nullopt, false);
            bubble.setStream(reply, std::nullopt, false);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RevealFrameAt8KB)->Unit(benchmark::kMicrosecond);

// The text is built once outside the loop, so what is timed is the reading of 10,240 units of
// markup and the release of its result.
void BM_MarkdownSpans10KB(benchmark::State &state)
{
    const QString reply = benchPanelReply(10 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(aiMarkdownSpans(reply));
    }
}
BENCHMARK(BM_MarkdownSpans10KB)->Unit(benchmark::kMicrosecond);

// One painted frame of the link animation mid-run (pills, dots and the badge).
void BM_ConnectionAnimationFrame(benchmark::State &state)
{
    ManualTickerProvider ticker;
    AiChatConnectionAnimation animation(QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8"), {}, nullptr, &ticker);
    animation.resize(380, 700);
    QImage frame(animation.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // The value runs through 0.36, 0.42 and so on to 0.84, then 0.30, and round again. It
        // changes with every pass, so no frame repeats the one before, and it stays clear of both
        // ends of the run.
        animation.setValue(0.3 + 0.6 * ((++step % 10) / 10.0));
        animation.render(&frame);
    }
}
BENCHMARK(BM_ConnectionAnimationFrame)->Unit(benchmark::kMicrosecond);

// One painted frame of the aura: the glow and three rings blurred from quarter-size images.
void BM_AuraFrame220(benchmark::State &state)
{
    ManualTickerProvider ticker;
    AssistantVoiceVisualizer aura(nullptr, &ticker);
    aura.resize(220, 220);
    QImage frame(aura.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // The level goes 0.1 to 0.9, then 0.0, so successive frames differ. The ticker is not
        // advanced, which leaves the level as the one input the loop changes.
        aura.setLevel((++step % 10) / 10.0);
        // The image is reused, and the aura is drawn with transparency; without clearing it, each
        // frame would be blended over the earlier ones.
        frame.fill(Qt::transparent);
        aura.render(&frame);
    }
}
BENCHMARK(BM_AuraFrame220)->Unit(benchmark::kMicrosecond);

// "Past chats" built and laid out over 50 saved conversations, as its dialog opens.
void BM_PastChatsOpen50(benchmark::State &state)
{
    setLogEcho(false);
    BenchPanelFixture fixture(0);
    for (int i = 0; i < 50; ++i) {
        fixture.store.startConversation();
        // Each conversation gets a question of its own, so the menu has 50 with content and
        // distinct text.
        BenchSupport::runToEnd(
            fixture.store.appendMessage(AiChatMessage::user(QStringLiteral("Question %1 on the covenant").arg(i), fixture.clock)));
    }
    for (auto _ : state) {
        // The menu lives inside the loop body, so its destruction is timed along with its
        // building. The window height is set before the size hint is read, so that the hint can
        // take it into account.
        AiChatConversationMenu menu(&fixture.store, true);
        menu.setWindowHeight(900);
        menu.resize(440, menu.sizeHint().height());
        menu.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(menu.grab());
    }
}
BENCHMARK(BM_PastChatsOpen50)->Unit(benchmark::kMillisecond);

// The library is taken by value so that the coroutine's frame holds its own copy. A coroutine
// written as a capturing lambda would instead depend on the lambda object staying alive.
Task<LetterLibrary> benchSectionLetters(LetterLibrary library)
{
    co_return library;
}

// A reply's sections built and laid out once its letters have come: the work of one
// reply row coming into view.
void BM_ReplySectionsLayout(benchmark::State &state)
{
    setLogEcho(false);
    MemoryPreferenceStore prefs;
    PersonalLetterRefsStore links(PersonalRecordsStoreDeps{&prefs, nullptr});
    LetterLibrary library;
    for (int i = 0; i < 5; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title = QStringLiteral("To a friend on assurance %1").arg(i);
        letter.author = QStringLiteral("Samuel Rutherford");
        library.letters.append(letter);
        // All five letters point to John 3, the chapter of the first verse named in the text
        // below, so the letter section has matches to show.
        LetterScriptureRef ref;
        ref.letterId = letter.id;
        ref.bookId = QStringLiteral("john");
        ref.chapterStart = 3;
        library.scriptureRefs.append(ref);
    }
    AiChatLetterChipsDeps deps;
    deps.letterLinks = &links;
    deps.loadLetters = [library] { return benchSectionLetters(library); };
    QString text = QStringLiteral("Grace is shown in ");
    // Ten different references, one for each verse chip, among them books with a leading number,
    // which are harder to read out of prose.
    const char *refs[] = {"John 3:16", "Romans 5:8", "Ephesians 2:8", "Titus 3:5", "Romans 8:28", "Galatians 2:20", "1 John 4:8",
        "Psalm 23:1", "Isaiah 53:5", "Hebrews 11:1"};
    for (const char *ref : refs) {
        text += QString::fromLatin1(ref) + QStringLiteral(", ");
    }
    QList<AiChatConfessionCite> cites;
    for (int i = 1; i <= 6; ++i) {
        cites.append(AiChatConfessionCite{
            QStringLiteral("westminster-confession-of-faith"), QStringLiteral("11.%1").arg(i), QStringLiteral("WCF 11.%1").arg(i)});
    }
    AssistantPositions positions;
    for (int i = 0; i < 4; ++i) {
        // The cast turns 0 to 3 into four different prevalence values, so the positions do not all
        // share one label. It relies on the enum having values with those numbers.
        positions.positions.append(
            AssistantPosition{QStringLiteral("Position %1").arg(i), QStringLiteral("A summary of the position held by many."),
                AssistantPositionPrevalence(i), {QStringLiteral("Calvin"), QStringLiteral("Owen")}});
    }
    for (auto _ : state) {
        AiChatMessageSections sections(text, cites, positions, {}, nullptr, deps);
        QCoreApplication::processEvents(); // the letters arrive
        // The height is asked for after the letters have arrived, since they add to it. A widget
        // whose height does not depend on its width reports no positive value, and then the size
        // hint is used.
        sections.resize(360, sections.heightForWidth(360) > 0 ? sections.heightForWidth(360) : sections.sizeHint().height());
        sections.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sections.grab());
    }
}
BENCHMARK(BM_ReplySectionsLayout)->Unit(benchmark::kMillisecond);

// A conversation of 60 replies that each carry verse chips and a confession section,
// scrolled from top to bottom in 120 px steps: each step's frame (rows built as they
// come within the lazy list's reach, then painted) against the 16 ms budget.
void BM_ScrollRepliesWithSections(benchmark::State &state)
{
    setLogEcho(false);
    BenchPanelFixture fixture(0);
    AiChatMessageOffers offers;
    offers.confessions
        = {AiChatConfessionCite{QStringLiteral("westminster-confession-of-faith"), QStringLiteral("11.1"), QStringLiteral("WCF 11.1")}};
    for (int i = 0; i < 60; ++i) {
        BenchSupport::runToEnd(
            fixture.store.appendMessage(AiChatMessage::user(QStringLiteral("What of Romans 5:%1?").arg(i + 1), fixture.clock)));
        BenchSupport::runToEnd(fixture.store.appendMessage(AiChatMessage::assistant(
            benchPanelReply(600) + QStringLiteral(" See John 3:16, Romans 5:8 and Ephesians 2:8."), offers, fixture.clock)));
    }
    auto panel = fixture.makePanel();
    panel->show();
    QCoreApplication::processEvents();
    QScrollBar *bar = panel->messageList()->scroller()->verticalScrollBar();
    // Collects the time of each scroll step separately. The benchmark's own time is that of a
    // whole pass from top to bottom, which would hide a single slow frame.
    BenchSupport::PassTimes frames;
    for (auto _ : state) {
        bar->setValue(0);
        QCoreApplication::processEvents();
        // The maximum is read again at each step because the content's height may change as rows
        // are built. With a maximum of 1000 the steps are 0, 120 and on to 960, nine frames.
        for (int y = 0; y <= bar->maximum(); y += 120) {
            frames.start();
            bar->setValue(y);
            QCoreApplication::processEvents();
            // The grabbed area is one pixel, so it adds little painting of its own; repaint() then
            // paints the panel at once instead of leaving it to a later event.
            benchmark::DoNotOptimize(panel->grab(QRect(0, 0, 1, 1)));
            panel->repaint();
            frames.stop();
        }
    }
    frames.report(state, "frame");
}
// One pass is already a scroll over 120 messages with many frames in it, so the number of passes
// is fixed instead of being left to the library.
BENCHMARK(BM_ScrollRepliesWithSections)->Unit(benchmark::kMillisecond)->Iterations(3);

// Six rows in every list, hymns and letters with their pictures, notes with excerpts.
AssistantSearchResults suggestionBenchResults()
{
    AssistantSearchResults results;
    // Fills the same fields for every kind, so the boxes differ in kind and title but carry equal
    // amounts of text.
    const auto rows = [](AssistantResultKind kind, const QString &title) {
        QList<AssistantSearchItem> items;
        for (int i = 0; i < 6; ++i) {
            AssistantSearchItem item;
            item.kind = kind;
            item.title = title + QStringLiteral(" %1").arg(i + 1);
            item.subtitle = QStringLiteral("Subtitle of the row");
            item.route = QStringLiteral("/x");
            item.push = true;
            item.snippet = QStringLiteral("…the grace of God that bringeth salvation hath appeared to all men, teaching us…");
            item.highlight = QStringLiteral("grace");
            item.traditions = {QStringLiteral("reformed")};
            items.append(item);
        }
        return items;
    };
    // The verse is a single item, so the first of its six rows is taken; the seven lists after it
    // keep all six, which makes 43 items in eight groups.
    results.verse = rows(AssistantResultKind::bibleVerse, QStringLiteral("Open Titus 2:11 in the Bible")).first();
    results.crossRefs = rows(AssistantResultKind::crossRef, QStringLiteral("Romans 5:8"));
    results.commentaries = rows(AssistantResultKind::commentary, QStringLiteral("Matthew Henry"));
    results.hymns = rows(AssistantResultKind::hymn, QStringLiteral("Amazing Grace"));
    results.letters = rows(AssistantResultKind::letter, QStringLiteral("On Grace"));
    results.notes = rows(AssistantResultKind::note, QStringLiteral("Study note"));
    results.confessions = rows(AssistantResultKind::confession, QStringLiteral("Westminster Confession"));
    results.topics = rows(AssistantResultKind::topic, QStringLiteral("Grace"));
    return results;
}

// Finishes without waiting on anything, so the answer is ready as soon as it is asked for.
// Building the results happens inside the search and is therefore part of the timed pass.
Task<AssistantSearchResults> suggestionBenchSearch(QString)
{
    co_return suggestionBenchResults();
}

Task<> suggestionBenchNoPrewarm()
{
    co_return;
}

// Two queries in turn, so that every pass builds the boxes anew: the debounce's end, the
// search's ready answer, the eight boxes and the layout of the shown list.
void BM_SuggestionBoxesFullResult(benchmark::State &state)
{
    // Declared before the window because the view is given a pointer to it. The window owns the
    // view and is destroyed first, so the scheduler outlives both.
    FakeScheduler scheduler;
    AiChatSuggestionsOptions options;
    options.scheduler = &scheduler;
    options.search = suggestionBenchSearch;
    options.prewarm = suggestionBenchNoPrewarm;
    QWidget window;
    window.resize(420, 900);
    auto *column = new QVBoxLayout(&window);
    auto *view = new AiChatSuggestions(std::move(options), &window);
    column->addWidget(view);
    window.show();
    QApplication::processEvents();
    int pass = 0;
    for (auto _ : state) {
        view->setText(++pass % 2 ? QStringLiteral("grace") : QStringLiteral("grace of"));
        // The fake scheduler moves only when told, so the wait after typing costs no real time.
        scheduler.advance(350ms);
        QApplication::processEvents();
        window.layout()->activate();
        // The boxes replaced go as they would on the event loop; left waiting, they would
        // pile up under the list and slow every later pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(view->boxes().size());
    }
    // Reported so that a run shows whether the full set of eight was really built; a fast time
    // over fewer boxes would mean little.
    state.counters["boxes"] = double(view->boxes().size());
}
BENCHMARK(BM_SuggestionBoxesFullResult)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmarks here create widgets, which Qt allows only once a QApplication exists, hence the
// widget runner.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
