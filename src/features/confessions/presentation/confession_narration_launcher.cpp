/*
 * Turns a request to hear a document into a track handed to the audio store.
 * launchConfessionNarration detaches a coroutine around startConfessionNarration, which checks for
 * narration, resolves the queue and the artwork in turn, then plays; the detached part shows a
 * snack if there is no narration. The calling object is held weakly throughout, because it may be
 * destroyed during a wait.
 */
#include "features/confessions/presentation/confession_narration_launcher.h"

#include "features/confessions/application/confession_narration_availability.h"
#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/presentation/widgets/confession_artwork.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QWidget>

namespace {

// Fills the gaps only, so a caller can replace one source and keep the app's for the rest.
// Afterwards no member is empty, which is why startConfessionNarration calls them unchecked.
ConfessionNarrationLaunch completedLaunch(ConfessionNarrationLaunch launch)
{
    if (!launch.audio)
        launch.audio = &AppStores::instance().audio();
    if (!launch.resolveQueue) {
        launch.resolveQueue = [](ConfessionDocument document, bool modern) {
            return ConfessionAudioDownloadService::instance().resolveQueue(std::move(document), modern);
        };
    }
    if (!launch.resolveArtwork)
        launch.resolveArtwork = [](QString documentId) { return resolveConfessionArtwork(std::move(documentId)); };
    if (!launch.hasNarration)
        launch.hasNarration = [](QString documentId) { return confessionNarrationAvailable(std::move(documentId)); };
    return launch;
}

Task<> runConfessionNarration(QPointer<QObject> context, ConfessionDocument document, bool modern, ConfessionNarrationLaunch launch)
{
    auto starting = startConfessionNarration(context, std::move(document), modern, std::move(launch));
    const ConfessionNarrationStart start = co_await starting;
    // Null both when the caller was destroyed during the wait and when it is not a widget; either
    // way there is nowhere to show the snack.
    auto *view = qobject_cast<QWidget *>(context.data());
    if (start != ConfessionNarrationStart::unavailable || !view) {
        co_return;
    }
    SnackSpec spec;
    spec.text = kConfessionNarrationUnavailable;
    spec.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(view, spec), QStringLiteral("[ConfessionNarration]"));
}

} // namespace

Task<bool> confessionLaunchHasNarration(const ConfessionNarrationLaunch &launch, QString documentId)
{
    auto asking = completedLaunch(launch).hasNarration(std::move(documentId));
    co_return co_await asking;
}

Task<ConfessionNarrationStart> startConfessionNarration(
    QPointer<QObject> context, ConfessionDocument document, bool modern, ConfessionNarrationLaunch launch)
{
    if (document.sections().isEmpty())
        co_return ConfessionNarrationStart::skipped;
    launch = completedLaunch(std::move(launch));
    // A document without narration would only ask the storage for clips it does not hold.
    auto asking = launch.hasNarration(document.meta.id);
    if (!co_await asking)
        co_return ConfessionNarrationStart::unavailable;

    auto queueTask = launch.resolveQueue(document, modern);
    const ConfessionAudioQueue queue = co_await queueTask;
    const std::optional<QString> author = confessionNarrationAuthorLine(document.meta);
    auto artworkTask = launch.resolveArtwork(document.meta.id);
    const std::optional<QString> artwork = co_await artworkTask;
    // Checked after the last wait: nothing suspends between here and play(), so a view that has
    // gone does not start audio.
    if (!context)
        co_return ConfessionNarrationStart::skipped;

    // The suffix follows the queue's wording, not the request: modern asked for, but answered by a
    // queue with `modern` false, keeps the plain id.
    QString trackId = confessionTrackId(document.meta.id);
    if (queue.modern)
        trackId += QStringLiteral("::modern");
    launch.audio->play(HymnTrack::confession(trackId, document.meta.title, author, artwork, queue.urls));
    co_return ConfessionNarrationStart::handed;
}

// The coroutine takes the document by value, so the caller's reference need not outlive this call.
void launchConfessionNarration(QObject *context, const ConfessionDocument &document, bool modern, ConfessionNarrationLaunch launch)
{
    fireAndForget(
        runConfessionNarration(QPointer<QObject>(context), document, modern, std::move(launch)), QStringLiteral("[ConfessionNarration]"));
}
