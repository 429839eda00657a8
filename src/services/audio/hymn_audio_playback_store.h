#pragma once

#include "services/audio/hymn_track.h"
#include "services/audio/media_item_info.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HymnArtworkCache;
class HymnAudioFocus;
class HymnScoreMap;
class HymnVerseLooper;
class PreferenceStore;
class Scheduler;
enum class AppReviewTrigger;

// One source as the player is given it.
struct PlayerItem
{
    QUrl url;
    MediaItemInfo info;

    bool operator==(const PlayerItem &) const = default;
};

using HymnScoreMapLoader = std::function<Task<std::shared_ptr<const HymnScoreMap>>(QString hymnId)>;

struct HymnAudioStoreDeps
{
    // Left out, each is the app's own: the preference store, the scheduler of the verse
    // looper's timer, the audio focus, a new artwork cache, loadHymnScoreMap, and
    // AppReviewService for finished playbacks.
    PreferenceStore *prefs = nullptr;
    Scheduler *scheduler = nullptr;
    HymnAudioFocus *focus = nullptr;
    HymnArtworkCache *artwork = nullptr;
    HymnScoreMapLoader loadScoreMap = {};
    std::function<void(AppReviewTrigger)> recordDelight = {};
};

// The app-wide player: the one track loaded, whether it plays, where it stands, its
// queue item and how often a playback ran to its end. Hymn recordings that sing fewer
// stanzas than the hymn has are replayed pass by pass through the verse looper, so that
// `position`, `duration` and seeks cover the whole hymn; `rawPosition` and `rawDuration`
// stay the recording's own (the score views follow those).
//
// The store's rules work on a player through the protected primitives below. This base
// class is its own player: the primitives only move the state, and the player's reports
// (`setPlaying`, `setPosition`, `setDuration`, `setQueueIndex`, `markCompleted`) are
// public, which makes it the scriptable player of tests. MediaPlaybackStore plays for real.
class HymnAudioPlaybackStore : public QObject
{
    Q_OBJECT

public:
    using Track = HymnTrack;

    explicit HymnAudioPlaybackStore(QObject *parent = nullptr);
    explicit HymnAudioPlaybackStore(HymnAudioStoreDeps deps, QObject *parent = nullptr);
    ~HymnAudioPlaybackStore() override;

    const std::optional<HymnTrack> &track() const { return m_track; }
    const std::optional<HymnTrack> &currentTrack() const { return m_track; }
    bool isCurrentTrack(const QString &id) const { return m_track && m_track->id == id; }
    bool isBibleTrack() const { return m_track && m_track->kind == HymnTrack::kBible; }
    bool isPlaying() const { return m_playing; }
    int queueIndex() const { return m_queueIndex; }
    // Playbacks that ran to their end; never reset.
    int completions() const { return m_completions; }
    // The last position the player reported, and the duration of its current item.
    std::chrono::milliseconds rawPosition() const { return m_rawPosition; }
    std::chrono::milliseconds rawDuration() const { return m_rawDuration; }
    // Over every verse pass of a hymn; the raw values without a verse plan.
    std::chrono::milliseconds position() const;
    std::chrono::milliseconds duration() const;
    // The pass being sung, from 1, and the passes planned (1 without a plan).
    int verse() const;
    int verses() const;
    // 1.0 while a hymn is loaded, else the user's speed.
    double speed() const;
    // The player's position at this moment, not its last report.
    std::chrono::milliseconds livePosition() const { return playerPosition(); }
    // The artwork of the current track as a file URI, else the app artwork.
    std::optional<QString> artworkUri() const;

    // Loads the track and plays it. The same source as the loaded track keeps the loaded
    // value and only seeks (to `initialPosition`, when given) and plays. A source the
    // player cannot open logs one line and leaves no track loaded.
    Task<> playTrack(HymnTrack track, std::optional<std::chrono::milliseconds> initialPosition = std::nullopt);
    // The same, not awaited.
    void play(HymnTrack track, std::chrono::milliseconds initialPosition = std::chrono::milliseconds(0));
    void pause();
    void resume();
    void togglePlayPause();
    // Anywhere in the whole hymn (a verse pass is chosen), else in the current item.
    void seek(std::chrono::milliseconds position);
    // From the raw position, clamped to zero and to a known raw duration.
    void seekBy(std::chrono::milliseconds offset);
    // The start of a queue item of a queue track.
    void seekToQueueIndex(int index);
    // Clamped to 0.5 … 3.0; a hymn still plays at 1.0.
    void setSpeed(double speed);
    // Plays the loaded hymn's source for another instrument from the same place, and
    // remembers a known label as the preferred instrument.
    Task<> selectInstrument(QString label);
    // Stops and unloads; the speed, the queue index and the completions stay.
    void stopAndClear();

    // What the player reports; the base store's primitives report through these too.
    void setPlaying(bool playing) { onPlayerPlaying(playing); }
    void setPosition(std::chrono::milliseconds position) { onPlayerPosition(position); }
    void setDuration(std::chrono::milliseconds duration) { onPlayerDuration(duration); }
    void setQueueIndex(int index) { onPlayerIndex(index); }
    // The player reached the end of its last item.
    void markCompleted() { onPlayerCompleted(); }
    // Loads a track without the player (views under test).
    void setCurrentTrack(std::optional<HymnTrack> track);
    // The player failed while playing (no output device): tells the views, which tell the
    // user. A source that cannot be opened is not reported here.
    void reportFailure(const QString &message) { Q_EMIT playbackFailed(message); }

Q_SIGNALS:
    void changed();
    // The player's own words ("no audio output device").
    void playbackFailed(const QString &message);

protected:
    // The player. Each report of the player goes to the handler of its stream.
    // Sets the items (one for a hymn or journal track, the queue's for the others) with
    // the player at `initialPosition` in the first; completes once they can play; throws
    // when they cannot be opened.
    virtual Task<> playerSetSource(QList<PlayerItem> items, std::optional<std::chrono::milliseconds> initialPosition);
    virtual void playerPlay();
    virtual void playerPause();
    virtual void playerStop();
    // In the current item, or at the start of `index`'s.
    virtual void playerSeek(std::chrono::milliseconds position, std::optional<int> index = std::nullopt);
    virtual void playerSetSpeed(double speed) { m_playerSpeed = speed; }
    virtual double playerSpeed() const { return m_playerSpeed; }
    virtual std::chrono::milliseconds playerPosition() const { return m_rawPosition; }

    void onPlayerPlaying(bool playing);
    void onPlayerPosition(std::chrono::milliseconds position);
    void onPlayerDuration(std::optional<std::chrono::milliseconds> duration);
    void onPlayerIndex(std::optional<int> index);
    void onPlayerCompleted();

    // The items a track plays (one for a hymn, one per queue source).
    QList<PlayerItem> itemsFor(const HymnTrack &track) const;

private:
    HymnVerseLooper &looper() const;
    void notify() { Q_EMIT changed(); }
    void applyRateFor(const HymnTrack &track);
    bool seekAcrossVerses(std::chrono::milliseconds position);
    Task<> loadVersePlan(HymnTrack track);
    PreferenceStore &prefs() const;
    HymnAudioFocus &focus() const;

    HymnAudioStoreDeps m_deps;
    double m_speed = 1.0;
    std::unique_ptr<HymnVerseLooper> m_verses;
    std::unique_ptr<HymnArtworkCache> m_ownArtwork;
    HymnArtworkCache *m_artwork = nullptr;
    std::optional<QString> m_artUri;
    std::optional<HymnTrack> m_track;
    // Every track loaded or unloaded counts up, so that a playTrack overtaken while it
    // waited does nothing more.
    quint64 m_generation = 0;
    bool m_playing = false;
    std::chrono::milliseconds m_rawPosition{0};
    std::chrono::milliseconds m_rawDuration{0};
    int m_queueIndex = 0;
    int m_completions = 0;
    double m_playerSpeed = 1.0;
};

// Reports a finished playback as a moment that may prompt an app review: a hymn, a
// confession or a letter narration; any other kind reports nothing.
void recordPlaybackDelight(const QString &kind, const std::function<void(AppReviewTrigger)> &record = {});

// A source as the log may show it: an address without its query, fragment or user
// part (a licensed recording's short-lived address carries its access token there).
QString playbackSourceForLog(const QString &source);
