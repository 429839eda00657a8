/*
 * Runs the creation of a new journal entry, with one coroutine for each kind.
 * handleNewJournalEntry resolves the journal and the clock, packs them with the remaining
 * dependencies into a JournalFlowContext and awaits the flow its switch selects. That context
 * lives in the handler's coroutine frame until the flow has finished, so the flows can take it by
 * reference across their suspensions. The screen may be destroyed during any await; flows that ask
 * the user for something therefore test it again before they add an entry, and push and _snack
 * test it themselves.
 */
#include "features/journal/presentation/widgets/journal_new_entry_flows.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_video_links.h"
#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/clock.h"

namespace {

// The flows' own names for what they use, the defaults filled in.
struct JournalFlowContext
{
    // Turns null by itself when the screen is destroyed, which is what mounted() reports after a
    // suspension.
    QPointer<QWidget> context;
    // Held as plain references, here and for the clock: unlike the screen they are not checked
    // again, so both must outlive the flow.
    JournalStore &journal;
    JournalNewEntryDeps deps;
    const Clock &clock;

    bool mounted() const { return !context.isNull(); }

    void _snack(const QString &text) const
    {
        if (context) {
            fireAndForget(SnackHost::show(context, SnackSpec{text}), QStringLiteral("JournalNewEntry snack"));
        }
    }

    void push(const QString &location) const
    {
        if (!context) {
            return;
        }
        if (AppRouter *router = routerOf(context)) {
            router->push(location);
        }
    }

    // The id is encoded because it becomes one component of the route path; a slash inside it
    // would otherwise split the path.
    void open(const JournalEntry &entry) const { push(QStringLiteral("/journal/") + encodedRouteComponent(entry.id)); }

    // Starts the ingest and returns without waiting for it. The screen is not consulted, so the
    // work also starts when push found no widget to navigate from.
    void ingest(const JournalEntry &entry, std::optional<QByteArray> audio) const
    {
        fireAndForget(
            runJournalIngest(entry, journal, std::move(audio), std::nullopt, deps.ingest), QStringLiteral("JournalNewEntry ingest"));
    }
};

Task<> _startNote(const JournalFlowContext &flow)
{
    const JournalEntry entry = journalNoteEntry(flow.clock);
    auto adding = flow.journal.addEntry(entry);
    // The entry is in the journal before the route that names its id is pushed.
    co_await adding;
    flow.open(entry);
}

Task<> _startBibleStudy(const JournalFlowContext &flow)
{
    BibleStudyStore &studies = flow.deps.studies ? *flow.deps.studies : AppStores::instance().study();
    std::optional<QString> passageId;
    if (flow.deps.pickPassage) {
        auto picking = flow.deps.pickPassage(flow.context);
        passageId = co_await picking;
    } else {
        auto picking = ViewFactory<NewNotePassagePickerView>::make(flow.context, &studies);
        passageId = co_await picking;
    }
    // A dismissed picker and a vanished screen both end here, before anything has been added to
    // the journal.
    if (!passageId || !flow.mounted()) {
        co_return;
    }
    // The id may match no known passage. The entry is still made then, with the id itself as its
    // title.
    const std::optional<BiblePassage> passage = studies.getPassageById(*passageId);
    const QString title = passage ? formatReference(*passage) : *passageId;
    const JournalEntry entry = journalBibleStudyEntry(*passageId, title, flow.clock);
    auto adding = flow.journal.addEntry(entry);
    co_await adding;
    // The study opens in its passage workspace rather than on the entry's page.
    flow.push(diagramLocation(*passageId));
}

Task<> _startRecord(const JournalFlowContext &flow)
{
    // Tested before the audio service is looked up, so without a recorder the user gets the
    // message and is never asked for the microphone.
    if (!flow.deps.recordingAvailable) {
        flow._snack(JournalAudioService::kRecordingUnavailable);
        co_return;
    }
    JournalAudioService &audio = flow.deps.audio ? *flow.deps.audio : JournalAudioService::instance();
    auto asking = audio.hasPermission();
    const bool allowed = co_await asking;
    if (!allowed) {
        flow._snack(JournalNewEntries::kMicrophoneRefused);
        co_return;
    }
    // The permission question is a suspension too, and the sheet below needs a living widget to
    // open on.
    if (!flow.mounted()) {
        co_return;
    }
    std::optional<RecordResult> result;
    if (flow.deps.record) {
        auto recording = flow.deps.record(flow.context);
        result = co_await recording;
    } else {
        auto recording = showJournalRecordSheet(flow.context, JournalRecordSheetDeps{&audio, nullptr});
        result = co_await recording;
    }
    // No result means nothing was recorded to keep, so no entry is made.
    if (!result || !flow.mounted()) {
        co_return;
    }
    const JournalEntry entry = journalRecordingEntry(result->durationMs, flow.clock);
    auto adding = flow.journal.addEntry(entry);
    co_await adding;
    flow.open(entry);
    // The recorded bytes go straight to the ingest; the entry itself was made from the duration
    // and the clock alone.
    flow.ingest(entry, result->audioBytes);
}

Task<> _startUpload(const JournalFlowContext &flow)
{
    JournalAudioService &audio = flow.deps.audio ? *flow.deps.audio : JournalAudioService::instance();
    auto picking = audio.pickAudioFile();
    const std::optional<PickedAudio> picked = co_await picking;
    // The file picker can stay open longer than the screen lives. Past this test the entry is
    // added in any case, and a screen lost during that write costs only the navigation.
    if (!picked || !flow.mounted()) {
        co_return;
    }
    const JournalEntry entry = journalUploadEntry(picked->name, flow.clock);
    auto adding = flow.journal.addEntry(entry);
    co_await adding;
    flow.open(entry);
    // Whether or not the journal is still shown: the user picked the file to be summarised.
    flow.ingest(entry, picked->bytes);
}

Task<> _startYoutube(const JournalFlowContext &flow)
{
    std::optional<QString> link;
    if (flow.deps.askVideoLink) {
        auto asking = flow.deps.askVideoLink(flow.context);
        link = co_await asking;
    } else {
        auto asking = showJournalYoutubeDialog(flow.context);
        link = co_await asking;
    }
    if (!link || !flow.mounted()) {
        co_return;
    }
    // The router is looked up here, right after the mounted() test and before the next suspension,
    // while the widget is known to exist. Adding and opening the entry are left to this call,
    // which gets the journal, the clock and the ingest service.
    auto starting = startJournalYoutubeEntry(
        flow.journal, *link, std::nullopt, true, routerOf(flow.context), JournalVideoEntryDeps{&flow.clock, flow.deps.ingest});
    co_await starting;
}

Task<> _startDrawing(const JournalFlowContext &flow)
{
    // A supplied `draw` replaces the whole page, and this flow adds no entry of its own
    // afterwards. Otherwise the drawing screen receives the journal and the clock.
    if (flow.deps.draw) {
        auto drawing = flow.deps.draw(flow.context);
        co_await drawing;
        co_return;
    }
    auto drawing = showJournalDrawingScreen(flow.context, JournalDrawingDeps{&flow.journal, &flow.clock});
    co_await drawing;
}

} // namespace

// Context and dependencies are taken by value because a coroutine keeps its parameters in its
// frame; references to a caller's temporaries could dangle after the first suspension.
Task<> handleNewJournalEntry(QPointer<QWidget> context, JournalEntryKind kind, JournalNewEntryDeps deps)
{
    if (!context) {
        co_return;
    }
    // Journal and clock are read out of `deps` before it is moved into the flow context below. The
    // study store and the audio service are resolved later, by the flows that need them.
    JournalStore &journal = deps.journal ? *deps.journal : AppStores::instance().journal();
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    const JournalFlowContext flow{context, journal, std::move(deps), clock};
    switch (kind) {
    case JournalEntryKind::note: {
        auto running = _startNote(flow);
        co_await running;
        break;
    }
    case JournalEntryKind::bibleStudy: {
        auto running = _startBibleStudy(flow);
        co_await running;
        break;
    }
    case JournalEntryKind::recordAudio: {
        auto running = _startRecord(flow);
        co_await running;
        break;
    }
    case JournalEntryKind::uploadAudio: {
        auto running = _startUpload(flow);
        co_await running;
        break;
    }
    case JournalEntryKind::youtube: {
        auto running = _startYoutube(flow);
        co_await running;
        break;
    }
    case JournalEntryKind::drawing: {
        auto running = _startDrawing(flow);
        co_await running;
        break;
    }
    }
}
