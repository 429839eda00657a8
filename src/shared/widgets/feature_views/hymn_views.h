#pragma once

#include "services/hymns/hymn_instruments.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class HymnAudioPlaybackStore;
class HymnScoreMap;
class QWidget;
struct Hymn;

// What other features show of the hymns (features/hymns), filled by `installFeatureViews`.

// What a hymn's row or card does on a tap: pauses or resumes the hymn when it is the one
// loaded; else starts it, and when it has no recording opens its sheet reader instead, or
// says that its audio is not available.
struct HymnPlayToggleView
{
    static constexpr const char *name = "hymn play toggle";
    using Signature = Task<>(QWidget *context, Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions);
};

// What a score player outside the hymns is given: the score picture and map, the lyrics,
// the instruments with their sources (the first starts), the verse passes, whether it
// starts by itself, how far the score may be zoomed in (1 × at most, or more), and what it
// reports of the share listened.
struct HymnScorePlayerViewInputs
{
    std::optional<QString> svg;
    std::shared_ptr<const HymnScoreMap> map;
    std::optional<QString> lyrics;
    // Whether the lyrics show, and whether the player offers to show or hide them.
    bool showLyrics = true;
    bool lyricsToggle = true;
    HymnInstruments sources;
    int passes = 1;
    bool autoplay = false;
    double maxZoom = 1.0;
    std::function<void(double)> onListened;
};

// The hymns' score player with its transport, without a full-screen action.
struct HymnScorePlayerView
{
    static constexpr const char *name = "hymn score player";
    using Signature = QWidget *(HymnScorePlayerViewInputs inputs);
};

// Lets a player of HymnScorePlayerView be zoomed in up to `maxZoom`.
struct HymnScorePlayerZoomLimitView
{
    static constexpr const char *name = "hymn score player zoom limit";
    using Signature = void(QWidget *player, double maxZoom);
};
