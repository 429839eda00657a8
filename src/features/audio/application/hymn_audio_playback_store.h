#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The app-wide playback store: what the player has loaded and where it stands, as the
// shell, the reader and the narration views read it, and the operations they call. This
// base only moves the state, which makes it the scriptable player of tests (the setters);
// MediaPlaybackStore drives a real player through the same operations. The hymn verse
// plan and its looper come with the audio player subsystem.
class HymnAudioPlaybackStore : public QObject
{
    Q_OBJECT

public:
    struct Track
    {
        // "bible:<translation>:<book>" for Bible narration.
        QString id;
        // "hymn", "bible", "confession" or "letter".
        QString kind;
        // A Bible chapter track sets its book id here.
        QString hymnId;
        QString title;
        int firstChapter = 1;
        // File paths or URLs.
        QStringList queue;
        bool operator==(const Track &) const = default;
    };

    using QObject::QObject;

    const std::optional<Track> &currentTrack() const { return m_track; }
    bool isBibleTrack() const { return m_track && m_track->kind == QLatin1String("bible"); }
    bool isPlaying() const { return m_playing; }
    int queueIndex() const { return m_queueIndex; }
    // The last position the player reported within the current item.
    std::chrono::milliseconds position() const { return m_position; }
    // The current item's duration; zero while nothing is loaded or it is not known yet.
    std::chrono::milliseconds duration() const { return m_duration; }
    double speed() const { return m_speed; }
    // Tracks that played to their end; the store then pauses and rewinds to zero.
    int completions() const { return m_completions; }
    // The position read from the player at this moment; here, the last reported one.
    virtual std::chrono::milliseconds livePosition() const { return m_position; }

    void setCurrentTrack(std::optional<Track> track);
    void setPlaying(bool playing);
    void setQueueIndex(int index);
    void setPosition(std::chrono::milliseconds position);
    void setDuration(std::chrono::milliseconds duration);
    // The current track played to its end: counts it, pauses and rewinds to zero.
    void markCompleted();
    // The player could not play (no output device, a source it cannot open): tells the
    // views, which tell the user; the state is the caller's to set.
    void reportFailure(const QString &message) { Q_EMIT playbackFailed(message); }

    // Loads the track at its first queue item, at `initialPosition`, and plays it.
    virtual void play(Track track, std::chrono::milliseconds initialPosition = std::chrono::milliseconds(0));

    virtual void pause() { setPlaying(false); }
    virtual void resume() { setPlaying(m_track.has_value()); }
    virtual void togglePlayPause();
    virtual void seek(std::chrono::milliseconds position);
    // Relative to the position, clamped to zero and to a known duration.
    virtual void seekBy(std::chrono::milliseconds delta);
    virtual void seekToQueueIndex(int index);
    // Clamped to 0.5 … 3.0.
    virtual void setSpeed(double speed);
    virtual void stopAndClear();

Q_SIGNALS:
    void changed();
    // The player's own words ("no audio output device").
    void playbackFailed(const QString &message);

private:
    std::optional<Track> m_track;
    bool m_playing = false;
    int m_queueIndex = 0;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    double m_speed = 1.0;
    int m_completions = 0;
};
