#pragma once

#include "features/hymns/application/hymn_playback_launcher.h"
#include "services/hymns/hymn_score_remote.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppRouter;
class HymnAudioPlaybackStore;
class QWidget;

struct HymnPlaybackActionDeps
{
    // Left out: the router that shows the view.
    AppRouter *router = nullptr;
    HymnLaunchDeps launch;
    HymnScoreSourceDeps scores;
};

// Shows the hymn's sheet reader when it has a score or words: pushed, or in place of the
// current page with `replace`. False, and nowhere to go, when it has neither.
Task<bool> openHymnReaderInstead(
    AppRouter *router, QString hymnId, bool replace = false, std::optional<QString> title = std::nullopt, HymnScoreSourceDeps deps = {});

// "Audio for this hymn isn't available yet." for 4 seconds.
void showHymnAudioUnavailable(QWidget *context);

// What a hymn's row or card does on a tap: pauses or resumes the hymn when it is the one
// loaded; else starts it, and when it has no recording opens its sheet reader instead,
// or says that its audio is not available.
Task<> playOrToggleHymn(
    QWidget *context, Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions, HymnPlaybackActionDeps deps = {});
