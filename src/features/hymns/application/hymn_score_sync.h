#pragma once

#include "services/hymns/hymn_score_loader.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class HymnAudioPlaybackStore;
class HymnProgressNotifier;
class Ticker;
class TickerProvider;

using HymnScoreBundleLoader = std::function<Task<HymnScoreBundle>(QString hymnId)>;

struct HymnScoreSyncDeps
{
    // Left out, each is the app's own: the system clock, the app's frames and
    // loadHymnScore.
    const Clock *clock = nullptr;
    TickerProvider *frames = nullptr;
    HymnScoreBundleLoader loadScore;
};

// What the screens that follow the app-wide player show of a hymn: the score of the hymn
// that plays, and where in it the recording stands, many times a second. Between two
// reports of the player the position is carried on by the clock, by at most 450 ms, so
// that the cursor moves every frame; a frame ticker runs only while a hymn plays with a
// loaded map. Positions are the recording's own (`rawPosition`), turned into the pass
// fraction (`progress`) and the stanza by the map.
//
// The host's part: at start and whenever the store changes, `syncWithStore` (which
// `follow` connects). A score that arrives for a hymn no longer asked for is dropped.
class HymnScoreSync : public QObject
{
    Q_OBJECT

public:
    // The position is carried on between reports by at most this much.
    static constexpr qint64 kMaxExtrapolationMs = 450;

    explicit HymnScoreSync(HymnAudioPlaybackStore &store, HymnScoreSyncDeps deps = {}, QObject *parent = nullptr);
    ~HymnScoreSync() override;

    HymnProgressNotifier &progress() const { return *m_progress; }
    const std::optional<QString> &svg() const { return m_svg; }
    const std::shared_ptr<const HymnScoreMap> &map() const { return m_map; }
    const std::optional<QString> &lyrics() const { return m_lyrics; }
    // The stanzas shown and the one sung now, from 1.
    int verses() const { return m_verses; }
    int verse() const { return m_verse; }
    bool loadingScore() const { return m_loadingScore; }
    const std::optional<QString> &pendingHymnId() const { return m_pendingHymnId; }
    bool isTicking() const;

    // Syncs now and after every change of the store.
    void follow();
    // Loads the score of the playing hymn when it is not the one asked for last, then
    // recomputes the cursor.
    void syncWithStore();
    // Takes the store's latest position, starts or stops the frames, moves the cursor.
    void recomputeCursor();
    // Loads a hymn's score; only the latest request is installed.
    Task<> fetchScore(QString hymnId);

    // The last reported position carried on by the clock while the store plays.
    qint64 positionNowMs() const;
    // Turns the position now into the progress, and the stanza and count.
    void applyPosition();

Q_SIGNALS:
    // The score, the loading flag, the stanza or the stanza count changed.
    void changed();

private:
    qint64 clockMs() const;

    HymnAudioPlaybackStore &m_store;
    HymnScoreSyncDeps m_deps;
    const Clock &m_clock;
    TickerProvider &m_frames;
    HymnProgressNotifier *m_progress;
    std::optional<QString> m_svg;
    std::shared_ptr<const HymnScoreMap> m_map;
    std::optional<QString> m_lyrics;
    int m_verses = 1;
    int m_verse = 1;
    bool m_loadingScore = false;
    std::optional<QString> m_pendingHymnId;
    qint64 m_clockStart = 0;
    qint64 m_lastPositionMs = -1;
    qint64 m_lastPositionAt = 0;
    std::unique_ptr<Ticker> m_cursorTicker;
};
