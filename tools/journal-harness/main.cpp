// vellumar-journal-harness [--documents FOLDER] [--width W --height H] [--reading SECOND]
//                          [--references SEED | --previews]
//   A page on a navigator, as the app's root is, with three buttons: "New Entry" opens the
//   new-entry sheet and runs the chosen flow over a journal kept in memory (this build
//   answers Record Audio with its message); "Record" opens the record sheet over a
//   stand-in recorder that writes a few bytes; "Sketch" opens the sketch pad, which saves
//   into FOLDER/journal_drawings (default: a temporary folder). The entries made are
//   listed under the buttons. Nothing reaches the backend: no ingest is started here.
//   With --reading, the window instead shows the entry the local backend's canned ingest
//   reply makes of the KJV John 3 narration (its title, summary note and timed
//   transcript), with "Summary" and "Transcript" tabs, playing from SECOND in a player that
//   moves its position in real time without sound.
//   --references shows the references tab of a recording processed with the last reply
//   of the "journal-ingest" seed SEED (the build's canned reply: generated-assets/seed/
//   journal_ingest_canned.json); its words resolve against the app's lexicon finder, its
//   analyses and preview only say what they would open, and its recording cannot play.
//   --previews shows the fixed theologians and words previews the tab's tour reuses.
//   --entry-page STATE shows the entry page of the canned John 3 sermon: "ready" (the four
//   tabs, its quiz the canned quiz reply's), "processing" (the progress of the canned
//   stream half-way, the summary's title, paragraph and key points in), "failed" (a video
//   whose summary could not be made) or "locked" (a locked note; Unlock asks nothing here).

#include "app/app_theme.h"
#include "bootstrap/feature_views.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_summary_document.h"
#include "features/journal/presentation/journal_reference_launchers.h"
#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"
#include "features/journal/presentation/widgets/journal_new_entry_flows.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "services/assets/asset_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/audio/hymn_track.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>

#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Stands in for a microphone: starts at once and leaves a few bytes where it recorded.
class HarnessRecorder final : public JournalRecorder
{
public:
    // Permission is granted at once; to see how the record sheet takes a refusal, answer false
    // here.
    Task<bool> hasPermission() override { co_return true; }
    // Only remembers where to record: the settings are ignored and no file exists until stop().
    Task<> start(JournalRecordingSettings, QString path) override
    {
        m_path = path;
        m_recording = true;
        co_return;
    }
    // Writes the same 17 bytes however long the recording ran, replacing a file already at that
    // path. The answer is null when the file cannot be opened, which includes a stop() without a
    // start(), as the path is then empty.
    Task<std::optional<QString>> stop() override
    {
        m_recording = false;
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly)) {
            co_return std::nullopt;
        }
        file.write("harness recording");
        // The file is a local of the coroutine, so it is closed and its bytes are written out
        // before the awaiting caller goes on and can read the path.
        co_return m_path;
    }
    // There is nothing to delete, because start() creates no file.
    Task<> cancel() override
    {
        m_recording = false;
        co_return;
    }
    Task<bool> isRecording() override { co_return m_recording; }

private:
    // Set by start() and kept after stop() and cancel().
    QString m_path;
    bool m_recording = false;
};

// The page's background in the palette, as the root view paints it.
class HarnessPage : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is read at each paint, so a changed palette shows with the next repaint.
        painter.fillRect(rect(), toQColor(AppColors::background()));
    }
};

// Awaits the sheet's choice and then the flow for that kind; without a choice nothing runs. deps
// is taken by value because the click handler that started this has returned long before the user
// chooses.
Task<> harnessRunSheet(QPointer<QWidget> page, JournalNewEntryDeps deps)
{
    auto choosing = showNewJournalEntrySheet(page);
    const std::optional<JournalEntryKind> kind = co_await choosing;
    if (kind) {
        auto running = handleNewJournalEntry(page, *kind, deps);
        co_await running;
    }
}

// Opens the record sheet and writes its outcome into the status label. audio and status are plain
// pointers held across the await, so both have to live as long as the sheet; the test on status
// covers null only.
Task<> harnessRecord(QPointer<QWidget> page, JournalAudioService *audio, QLabel *status)
{
    auto recording = showJournalRecordSheet(page, JournalRecordSheetDeps{audio, nullptr});
    const std::optional<RecordResult> result = co_await recording;
    if (status) {
        status->setText(result ? QStringLiteral("Recorded %1 bytes in %2 ms").arg(result->audioBytes.size()).arg(result->durationMs)
                               : QStringLiteral("Recording ended with nothing"));
    }
}

// The output of the local backend's canned ingest reply, read from the seed the build
// generated; null when it is not there.
Json harnessCannedOutput()
{
    // The asset roots are tried in order. A root whose file does not open, or whose replies hold
    // no result event, falls through to the next one.
    for (const QString &root : FileAssetSource::defaultRoots()) {
        QFile file(root + QStringLiteral("/seed/journal_ingest_canned.json"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Json seed = parseJson(file.readAll());
        for (const Json &reply : seed["functions"]["journal-ingest"]["replies"]) {
            for (const Json &event : reply["reply"]["events"]) {
                // The first result found is returned, where harnessReferences keeps the last. An
                // event without a type reads as "" and is passed over.
                if (event.value("type", "") == "result")
                    return event["body"]["output"];
            }
        }
    }
    // Becomes a JSON null, which is why the callers test is_object() before they use the output.
    return nullptr;
}

// Wraps a value that is already known in a Task, for a callback whose caller awaits the answer.
Task<bool> harnessAnswer(bool value)
{
    co_return value;
}

// The canned sermon's quiz reply, null when it is not there.
Json harnessCannedQuiz()
{
    for (const QString &root : FileAssetSource::defaultRoots()) {
        QFile file(root + QStringLiteral("/seed/journal_ingest_canned.json"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Json seed = parseJson(file.readAll());
        for (const Json &reply : seed["functions"]["journal-ingest"]["replies"]) {
            // The quiz reply is told from the others by the "mode" of the request it matches, and
            // its output sits in a plain body instead of an event stream.
            if (reply["match"]["body"].value("mode", "") == "quiz")
                return reply["reply"]["body"]["output"];
        }
    }
    return nullptr;
}

// The canned sermon as an entry in `state`, its progress put into `progress` while it is
// processed.
JournalEntry harnessPageEntry(const QString &state, const Json &output, JournalIngestProgressStore &progress)
{
    // The whole "ready" entry is built first, and the states below then take away or replace parts
    // of it. A state word that none of the branches knows therefore shows the ready page.
    const JournalSummary summary = JournalSummary::fromJson(output);
    JournalEntry entry;
    // This id links three places: the entry in the journal, its record in the progress store, and
    // the detail screen, which main opens with the same text. Change them together.
    entry.id = QStringLiteral("journal-john3");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = qs(output.value("title", ""));
    entry.sourceUrl = QStringLiteral("local/journal-john3.m4a");
    entry.transcript = qs(output.value("transcript", ""));
    entry.timedTranscript = qs(output.value("transcript_timed", ""));
    // Packs the main text, references, citations, topics and words into one string, the form that
    // harnessReferences takes apart again with forEntry and the listFromEnvelope methods.
    entry.references
        = JournalReference::encodeEnvelope(summary.mainText, summary.references, summary.citations, summary.topics, summary.words);
    // waitFor runs a nested event loop until the document is built, so this plain function can
    // return a finished entry. It needs the QApplication to exist already.
    entry.content = QCoro::waitFor(buildJournalContentDoc(summary));
    // Without a quiz reply the entry just carries no quiz.
    if (const std::optional<JournalQuiz> quiz = JournalQuiz::fromJson(harnessCannedQuiz()))
        entry.quiz = quiz->encode();
    if (state == QLatin1String("processing")) {
        entry.status = JournalIngestStatus::processing;
        // An entry still in work has no finished document. What is known so far goes into the
        // progress store instead, under the entry's id.
        entry.content.reset();
        JournalIngestProgress::Changes changes;
        changes.phase = JournalIngestPhase::summary;
        changes.source = QStringLiteral("audio");
        // Counts the pieces between spaces; empty pieces are skipped, so "For God  so" with two
        // spaces in the middle gives 3, not 4.
        changes.transcriptWords = int(entry.transcript->split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        changes.transcriptPreview = entry.transcript->left(600);
        changes.title = entry.title;
        changes.overview = qs(output.value("summary", ""));
        QStringList points;
        // A reply without key points gives an empty list. An item that is not a string is kept as
        // an empty one, so the number of points stays that of the reply.
        for (const Json &point : output.value("key_points", Json::array()))
            points.append(qs(point.is_string() ? point.get<std::string>() : std::string()));
        changes.keyPoints = points;
        changes.referenceCount = int(summary.references.size());
        // The changes are laid over the initial progress. main calls this function before it
        // pushes the page, so the record is in place when the screen is built.
        progress.update(entry.id, JournalIngestProgress::initial().copyWith(changes));
    } else if (state == QLatin1String("failed")) {
        entry.kind = JournalEntryKind::youtube;
        entry.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
        entry.status = JournalIngestStatus::failed;
        // A failed entry keeps its title, while the document, both transcripts and the references
        // are cleared, as if nothing had been made from the video.
        entry.content.reset();
        entry.transcript.reset();
        entry.timedTranscript.reset();
        entry.references.reset();
    } else if (state == QLatin1String("locked")) {
        entry.kind = JournalEntryKind::note;
        // Only the kind and the flag change; the document and the transcript stay in the entry
        // behind the lock.
        entry.locked = true;
    }
    return entry;
}

// The reading page: the entry's summary and transcript tabs over a soundless player.
QWidget *harnessReadingPage(JournalStore &journal, HymnAudioPlaybackStore &player, const JournalEntry &entry)
{
    // Both panels are given the same player, so the summary and the transcript follow one
    // position. The page keeps the addresses of journal and player, which must therefore outlive
    // it. It is made without a parent and handed back to the route's builder.
    auto *page = new HarnessPage;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);
    auto *title = new QLabel(entry.title, page);
    title->setFont(fontPx(20, QFont::Bold));
    title->setContentsMargins(16, 0, 16, 0);
    column->addWidget(title);
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(16, 0, 16, 0);
    auto *summaryTab = new RaisedActionButton(QStringLiteral("Summary"), RaisedActionButton::Style::raised, page);
    summaryTab->setObjectName(QStringLiteral("HarnessSummaryTab"));
    auto *transcriptTab = new RaisedActionButton(QStringLiteral("Transcript"), RaisedActionButton::Style::raised, page);
    transcriptTab->setObjectName(QStringLiteral("HarnessTranscriptTab"));
    tabs->addWidget(summaryTab);
    tabs->addWidget(transcriptTab);
    tabs->addStretch(1);
    column->addLayout(tabs);
    auto *stack = new QStackedWidget(page);
    stack->addWidget(new JournalSummaryPanel(journal, entry, true, {.audio = &player}, stack));
    stack->addWidget(new JournalTranscriptView(entry, {.audio = &player}, stack));
    // The pages are numbered in the order they were added, 0 for the summary and 1 for the
    // transcript, and the two tab handlers below rely on that. The window opens on the transcript.
    stack->setCurrentIndex(1);
    column->addWidget(stack, 1);
    // The stack is also the context object of the connection, so the handler is dropped together
    // with the stack it points to.
    QObject::connect(summaryTab, &QAbstractButton::clicked, stack, [stack] { stack->setCurrentIndex(0); });
    QObject::connect(transcriptTab, &QAbstractButton::clicked, stack, [stack] { stack->setCurrentIndex(1); });
    return page;
}

// The references tab of an uploaded recording processed with the seed's last reply.
QWidget *harnessReferences(const QString &seedPath, StackRouter &router, QLabel *status)
{
    // The data goes from the seed's output to a JournalSummary, from there into an envelope
    // string, and out of that into the lists the view shows, so the tab is fed from the encoded
    // form rather than from the reply itself. Without a result the envelope stays unset and the
    // tab is still built.
    JournalReferencesView::Inputs inputs;
    QFile file(seedPath);
    std::optional<QString> envelope;
    if (file.open(QIODevice::ReadOnly)) {
        try {
            const Json seed = parseJson(file.readAll());
            // at() throws when a key is missing, so a seed of another shape ends in the catch
            // below and is reported in the status label.
            const Json &replies = seed.at("functions").at("journal-ingest").at("replies");
            for (const Json &reply : replies) {
                // A reply without events, such as one with a plain body, gives an empty array and
                // is skipped. The reference keeps the returned temporary alive until the end of
                // this loop pass.
                const Json &events = reply.at("reply").value("events", Json::array());
                for (const Json &event : events) {
                    if (event.value("type", std::string()) == "result") {
                        const JournalSummary summary = JournalSummary::fromJson(event.at("body").at("output"));
                        // Each result overwrites the one before, which is how the last one wins:
                        // with results in replies 1, 2 and 4 the envelope is that of 4. If reply 3
                        // throws, the envelope of 2 remains and is shown under the error message.
                        envelope = JournalReference::encodeEnvelope(
                            summary.mainText, summary.references, summary.citations, summary.topics, summary.words);
                    }
                }
            }
        } catch (const std::exception &error) {
            status->setText(QStringLiteral("The seed did not read: ") + QString::fromUtf8(error.what()));
        }
    }
    const JournalReferenceSet set = JournalReferenceSet::forEntry(std::nullopt, envelope);
    inputs.references = set.items;
    inputs.main = set.main;
    JournalEntry entry;
    entry.id = QStringLiteral("journal-harness");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.sourceUrl = QStringLiteral("harness/recording.m4a");
    inputs.entry = entry;
    inputs.citations = JournalCitation::listFromEnvelope(envelope);
    inputs.words = JournalLexeme::listFromEnvelope(envelope);
    inputs.topics = JournalTopic::listFromEnvelope(envelope);

    // The launchers carry copies of say and may be called late. Through the QPointer a call after
    // the label has gone does nothing, where a plain pointer would write to a deleted widget.
    const QPointer<QLabel> said(status);
    auto say = [said](const QString &text) {
        if (said) {
            said->setText(text);
        }
    };
    JournalRefLaunchers launchers;
    launchers.preview = [say](QWidget *, const JournalReference &ref) { say(QStringLiteral("Would preview ") + ref.shortLabel()); };
    launchers.interpretive = [say](QWidget *, const JournalReference &ref) {
        say(QStringLiteral("Would weigh ") + ref.shortLabel() + QStringLiteral(" (interpretive)"));
    };
    launchers.referenceWeight = [say](QWidget *, const JournalReference &source, const JournalReference &target) {
        say(QStringLiteral("Would weigh ") + source.shortLabel() + QStringLiteral(" against ") + target.shortLabel());
    };
    launchers.analyze = [say](QWidget *, const QList<JournalReference> &refs) {
        // Joins the labels of the chosen references into one message, in the order they were
        // passed.
        QStringList labels;
        for (const JournalReference &ref : refs) {
            labels.append(ref.shortLabel());
        }
        say(QStringLiteral("Would analyse ") + labels.join(QStringLiteral(", ")));
    };
    // Answers false, as nothing is played. The lambda captures nothing, and should stay so:
    // captures live in the lambda object, not in the coroutine's frame, and could be gone when the
    // coroutine resumes.
    launchers.playRecording = [](JournalEntry, std::chrono::milliseconds) -> Task<bool> { co_return false; };
    Q_UNUSED(router);
    // The view has no parent here; it gets one when main adds it to the page's column. inputs and
    // launchers are moved from and must not be read after this.
    return new JournalReferencesView(std::move(inputs), std::move(launchers));
}

// Stacks the two previews at the top, with the stretch taking the spare height. They are built
// from a parent alone, without a journal, a player or the seed.
QWidget *harnessPreviews(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    column->addWidget(new JournalTheologiansPreview(box));
    column->addWidget(new JournalWordsPreview(box));
    column->addStretch(1);
    return box;
}

} // namespace

// Chooses between three windows: --entry-page is tested first, then --reading, and each of them
// runs its own event loop and returns; otherwise the page with the buttons is built, with
// --references and --previews as variants of it. The journal, the audio service and the router are
// declared before the navigator, so they are destroyed after it and its pages can hold their
// addresses.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    QCommandLineOption documentsOption(
        QStringLiteral("documents"), QStringLiteral("Where the sketches go (journal_drawings below it)."), QStringLiteral("FOLDER"));
    QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("Window width."), QStringLiteral("W"), QStringLiteral("1400"));
    QCommandLineOption heightOption(QStringLiteral("height"), QStringLiteral("Window height."), QStringLiteral("H"), QStringLiteral("900"));
    QCommandLineOption referencesOption(
        QStringLiteral("references"), QStringLiteral("Show the references tab of the seed's last ingest reply."), QStringLiteral("SEED"));
    QCommandLineOption previewsOption(QStringLiteral("previews"), QStringLiteral("Show the theologians and words previews."));
    parser.addOption(referencesOption);
    parser.addOption(previewsOption);
    parser.addOption(documentsOption);
    parser.addOption(widthOption);
    parser.addOption(heightOption);
    QCommandLineOption readingOption(
        QStringLiteral("reading"), QStringLiteral("Show the canned John 3 entry playing from SECOND."), QStringLiteral("SECOND"));
    parser.addOption(readingOption);
    QCommandLineOption pageOption(QStringLiteral("entry-page"),
        QStringLiteral("Show the canned sermon's entry page: ready, processing, failed or locked."), QStringLiteral("STATE"));
    parser.addOption(pageOption);
    parser.addHelpOption();
    // process() ends the program on --help or an unknown option, so each addOption call has to
    // come before it.
    parser.process(app);

    AppTheme::build()->applyToApplication();
    // The folder is deleted with this object at the end of main, and sketches saved there go with
    // it. Pass --documents to keep them.
    QTemporaryDir scratch;
    const QString documents = parser.isSet(documentsOption) ? parser.value(documentsOption) : scratch.path();

    // The preferences live in memory, so entries made here are gone after the run. The journal
    // keeps the store's address, so the store has to be declared first.
    MemoryPreferenceStore prefs;
    JournalStore journal(&prefs);
    fireAndForget(journal.load(), QStringLiteral("JournalHarness"));
    JournalAudioService audio(JournalAudioService::Deps{});
    audio.setRecorder(std::make_unique<HarnessRecorder>());
    StackRouter router(QStringLiteral("/journal"));

    Navigator navigator;
    if (parser.isSet(pageOption)) {
        installFeatureViews();
        const Json output = harnessCannedOutput();
        // A missing seed arrives here as JSON null; the program then ends with 1 before a window
        // is shown.
        if (!output.is_object()) {
            debugPrint(QStringLiteral("[JournalHarness] no canned ingest reply was generated (seed/journal_ingest_canned.json)"));
            return 1;
        }
        // The store and the player are static so that they outlive the navigator, whose page holds
        // their addresses. It is also why the builder below can use them without capturing them.
        static JournalIngestProgressStore progress;
        static HymnAudioPlaybackStore player;
        // The screen is given only an id and the journal, so the entry has to be in the journal
        // before the page is pushed; waitFor makes sure that it is.
        QCoro::waitFor(journal.addEntry(harnessPageEntry(parser.value(pageOption), output, progress)));
        navigator.push(new PageRoute([&journal](PageRoute &) {
            auto *page = new HarnessPage;
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            JournalEntryDetailDeps deps;
            deps.journal = &journal;
            deps.progress = &progress;
            deps.summary.audio = &player;
            deps.transcript.audio = &player;
            // Does nothing, so the page has only the transcript the entry already carries.
            deps.ensureTranscript = [](JournalStore &, QString) {};
            // No device to ask here.
            deps.actions.authAvailable = [] { return harnessAnswer(false); };
            column->addWidget(new JournalEntryDetailScreen(QStringLiteral("journal-john3"), deps));
            return page;
        }));
        navigator.setWindowTitle(QStringLiteral("Vellumar journal harness"));
        navigator.resize(parser.value(widthOption).toInt(), parser.value(heightOption).toInt());
        navigator.show();
        return app.exec();
    }
    if (parser.isSet(readingOption)) {
        installFeatureViews();
        const Json output = harnessCannedOutput();
        if (!output.is_object()) {
            debugPrint(QStringLiteral("[JournalHarness] no canned ingest reply was generated (seed/journal_ingest_canned.json)"));
            return 1;
        }
        // This entry is slimmer than the one from harnessPageEntry: it has the title, both
        // transcripts and the document, but no references and no quiz.
        JournalEntry entry;
        entry.id = QStringLiteral("journal-john3");
        entry.kind = JournalEntryKind::uploadAudio;
        entry.title = qs(output.value("title", ""));
        entry.sourceUrl = QStringLiteral("local/journal-john3.m4a");
        entry.transcript = qs(output.value("transcript", ""));
        entry.timedTranscript = qs(output.value("transcript_timed", ""));
        entry.content = QCoro::waitFor(buildJournalContentDoc(JournalSummary::fromJson(output)));
        QCoro::waitFor(journal.addEntry(entry));
        static HymnAudioPlaybackStore player;
        // The track needs an address, and /dev/null holds no sound. The player is only told what
        // it plays; the timer below moves its position.
        HymnTrack track = journalRecordingTrack(entry, QUrl(QStringLiteral("file:///dev/null")));
        player.setCurrentTrack(track);
        // 251,882 ms is 4 minutes 11.882 seconds.
        player.setDuration(std::chrono::milliseconds(251'882));
        // "--reading 30" starts at 0:30; a value that is not a number starts at 0.
        player.setPosition(std::chrono::seconds(parser.value(readingOption).toInt()));
        player.setPlaying(true);
        // The player's position reports, four a second, as a playing recording sends them.
        auto *clock = new QTimer(&navigator);
        // Each tick adds 250 ms to the raw position, so four ticks take it from 0:30 to 0:31.
        // While the player is paused the timer goes on ticking but the position stands still.
        QObject::connect(clock, &QTimer::timeout, &navigator, [] {
            if (player.isPlaying())
                player.setPosition(player.rawPosition() + std::chrono::milliseconds(250));
        });
        clock->start(250);
        navigator.push(new PageRoute([&journal, entry](PageRoute &) { return harnessReadingPage(journal, player, entry); }));
        navigator.setWindowTitle(QStringLiteral("Vellumar journal harness"));
        navigator.resize(parser.value(widthOption).toInt(), parser.value(heightOption).toInt());
        navigator.show();
        return app.exec();
    }
    // The route's builder fills these two, and the signal handlers below read them. Both are null
    // until the page is built, and entries stays null with --references or --previews, so the
    // handlers have to test them.
    QLabel *entries = nullptr;
    QLabel *status = nullptr;
    navigator.push(new PageRoute([&](PageRoute &) {
        auto *page = new HarnessPage;
        // Ties the page to this router. Its locationChanged handler below only writes the new
        // location into the status label, so no other page is opened.
        markRouterRoot(page, &router);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        auto *title = new QLabel(QStringLiteral("Journal"), page);
        title->setFont(fontPx(28, QFont::Bold));
        column->addWidget(title);
        auto *buttons = new QHBoxLayout;
        auto *newEntry = new RaisedActionButton(QStringLiteral("New Entry"), RaisedActionButton::Style::raised, page);
        newEntry->setObjectName(QStringLiteral("HarnessNewEntry"));
        auto *record = new RaisedActionButton(QStringLiteral("Record"), RaisedActionButton::Style::raised, page);
        record->setObjectName(QStringLiteral("HarnessRecord"));
        auto *sketch = new RaisedActionButton(QStringLiteral("Sketch"), RaisedActionButton::Style::raised, page);
        sketch->setObjectName(QStringLiteral("HarnessSketch"));
        buttons->addWidget(newEntry);
        buttons->addWidget(record);
        buttons->addWidget(sketch);
        buttons->addStretch(1);
        column->addLayout(buttons);
        status = new QLabel(page);
        column->addWidget(status);
        // Both variants return before the buttons are connected, so the buttons show but do
        // nothing there. --references wins when both are given.
        if (parser.isSet(referencesOption)) {
            column->addWidget(harnessReferences(parser.value(referencesOption), router, status), 1);
            return page;
        }
        if (parser.isSet(previewsOption)) {
            column->addWidget(harnessPreviews(page), 1);
            return page;
        }
        entries = new QLabel(page);
        // Titles can be typed by the user; as plain text, any markup in them shows as the
        // characters typed.
        entries->setTextFormat(Qt::PlainText);
        entries->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        column->addWidget(entries, 1);

        JournalNewEntryDeps deps;
        deps.journal = &journal;
        deps.audio = &audio;
        // The folder is copied into the callback, while the journal is held by reference and has
        // to outlive each copy of deps.
        deps.draw = [documents, &journal](QWidget *context) {
            return showJournalDrawingScreen(context, JournalDrawingDeps{&journal, nullptr, documents});
        };
        // The sheets stay open over many turns of the event loop. Through the QPointer a flow sees
        // null once the page is gone, not a stale address.
        const QPointer<QWidget> here(page);
        QObject::connect(newEntry, &QAbstractButton::clicked, page,
            [here, deps] { fireAndForget(harnessRunSheet(here, deps), QStringLiteral("JournalHarness sheet")); });
        // status is captured by reference and read at the click, so the handler uses the label
        // main's variable holds at that moment.
        QObject::connect(record, &QAbstractButton::clicked, page,
            [here, &audio, &status] { fireAndForget(harnessRecord(here, &audio, status), QStringLiteral("JournalHarness record")); });
        // Skips the sheet and goes straight into the flow that "New Entry" runs when a drawing is
        // chosen there.
        QObject::connect(sketch, &QAbstractButton::clicked, page, [here, deps] {
            fireAndForget(handleNewJournalEntry(here, JournalEntryKind::drawing, deps), QStringLiteral("JournalHarness sketch"));
        });
        return page;
    }));
    // Writes the whole list anew at each change, so an entry that was edited or removed, or whose
    // status moved on, is shown correctly as well as a new one.
    QObject::connect(&journal, &JournalStore::changed, &navigator, [&] {
        if (!entries) {
            return;
        }
        QStringList lines;
        for (const JournalEntry &entry : journal.entries()) {
            // The address brings its own separator, so an entry without one ends after its status.
            // The four texts are put in by a single arg() call, so a title that contains "%2" is
            // left as it is and does not swallow the subtitle.
            lines.append(QStringLiteral("%1 · %2 · %3%4")
                             .arg(entry.title, entry.subtitle, JournalIngestStatusMeta::id(entry.status),
                                 entry.sourceUrl ? QStringLiteral(" · ") + *entry.sourceUrl : QString()));
        }
        entries->setText(lines.join(QLatin1Char('\n')));
    });
    QObject::connect(&router, &AppRouter::locationChanged, &navigator, [&] {
        if (status) {
            status->setText(QStringLiteral("Would open ") + router.location());
        }
    });
    navigator.setWindowTitle(QStringLiteral("Vellumar journal harness"));
    navigator.resize(parser.value(widthOption).toInt(), parser.value(heightOption).toInt());
    navigator.show();
    return app.exec();
}
