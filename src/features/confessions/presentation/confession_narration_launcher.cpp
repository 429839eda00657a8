#include "features/confessions/presentation/confession_narration_launcher.h"

#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/presentation/widgets/confession_artwork.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "utils/async.h"

namespace {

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
    return launch;
}

} // namespace

QCoro::Task<> startConfessionNarration(
    QPointer<QObject> context, ConfessionDocument document, bool modern, ConfessionNarrationLaunch launch)
{
    if (document.sections().isEmpty())
        co_return;
    launch = completedLaunch(std::move(launch));

    auto queueTask = launch.resolveQueue(document, modern);
    const ConfessionAudioQueue queue = co_await queueTask;
    const std::optional<QString> author = confessionNarrationAuthorLine(document.meta);
    auto artworkTask = launch.resolveArtwork(document.meta.id);
    const std::optional<QString> artwork = co_await artworkTask;
    if (!context)
        co_return;

    QString trackId = confessionTrackId(document.meta.id);
    if (queue.modern)
        trackId += QStringLiteral("::modern");
    launch.audio->play(HymnTrack::confession(trackId, document.meta.title, author, artwork, queue.urls));
}

void launchConfessionNarration(QObject *context, const ConfessionDocument &document, bool modern, ConfessionNarrationLaunch launch)
{
    fireAndForget(
        startConfessionNarration(QPointer<QObject>(context), document, modern, std::move(launch)), QStringLiteral("[ConfessionNarration]"));
}
