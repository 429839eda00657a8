/*
 * Decides what happens when a hymn is tapped, falling back from audio to the sheet reader and from
 * there to a message. Each fallback runs only after the one before it has reported failure.
 * Widgets and routers can vanish during a wait, so they are watched through QPointer and tested
 * again afterwards.
 */
#include "features/hymns/presentation/hymn_playback_actions.h"

#include "features/hymns/application/hymn_reader_fallback.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_loader.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>

Task<bool> openHymnReaderInstead(
    AppRouter *router, QString hymnId, bool replace, std::optional<QString> title, HymnScoreSourceDeps deps)
{
    // Tested only after the score has loaded. A router that is null or has been destroyed by then
    // gives false, just like a hymn with nothing to read.
    QPointer<AppRouter> guard(router);
    auto loading = loadHymnScore(hymnId, deps);
    const HymnScoreBundle bundle = co_await loading;
    if (!hymnHasSomethingToRead(bundle) || !guard) {
        co_return false;
    }
    const QString location = hymnReaderRoute(hymnId, title);
    if (replace) {
        guard->pushReplacement(location);
    } else {
        guard->push(location);
    }
    co_return true;
}

void showHymnAudioUnavailable(QWidget *context)
{
    SnackSpec spec;
    spec.text = QStringLiteral("Audio for this hymn isn't available yet.");
    spec.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(context, std::move(spec)), QStringLiteral("HymnPlayback"));
}

Task<> playOrToggleHymn(
    QWidget *context, Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions, HymnPlaybackActionDeps deps)
{
    QPointer<QWidget> view(context);
    if (store->isCurrentTrack(hymn.id)) {
        store->togglePlayPause();
        co_return;
    }
    auto playing = HymnPlaybackLauncher::play(hymn, store, traditions, std::nullopt, deps.launch);
    // The await comes first in the condition, so the view is tested after the wait and is still
    // there for routerOf below.
    if (co_await playing || !view) {
        co_return;
    }
    AppRouter *router = deps.router ? deps.router : routerOf(view);
    auto opening = openHymnReaderInstead(router, hymn.id, false, hymn.title, deps.scores);
    // False can also mean that the router went away, perhaps along with the view, so the view is
    // tested before the message is shown on it.
    if (!co_await opening && view) {
        showHymnAudioUnavailable(view);
    }
}
