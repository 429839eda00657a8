#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Stand-in for the audio player subsystem's app-wide playback store: what the player has
// loaded and where it stands, as the shell and the reader read it, and the operations
// they call. Without a player behind it the operations only move the state; tests script
// it through the setters. The player itself comes with that subsystem.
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
    std::chrono::milliseconds position() const { return m_position; }
    std::chrono::milliseconds duration() const { return m_duration; }
    double speed() const { return m_speed; }

    void setCurrentTrack(std::optional<Track> track);
    void setPlaying(bool playing);
    void setQueueIndex(int index);
    void setPosition(std::chrono::milliseconds position);
    void setDuration(std::chrono::milliseconds duration);

    virtual void pause() { setPlaying(false); }
    virtual void resume() { setPlaying(m_track.has_value()); }
    virtual void togglePlayPause();
    virtual void seek(std::chrono::milliseconds position);
    virtual void seekToQueueIndex(int index);
    // Clamped to 0.5 … 3.0.
    virtual void setSpeed(double speed);
    virtual void stopAndClear();

Q_SIGNALS:
    void changed();

private:
    std::optional<Track> m_track;
    bool m_playing = false;
    int m_queueIndex = 0;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    double m_speed = 1.0;
};
