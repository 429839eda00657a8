#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Stand-in for the audio player subsystem's app-wide playback store: only the current
// track (what the app-wide player has loaded), which the shell reads. The player itself
// comes with that subsystem.
class HymnAudioPlaybackStore : public QObject
{
    Q_OBJECT

public:
    struct Track
    {
        QString id;
        // "hymn", "bible", "confession" or "letter".
        QString kind;
        bool operator==(const Track &) const = default;
    };

    using QObject::QObject;

    const std::optional<Track> &currentTrack() const { return m_track; }
    void setCurrentTrack(std::optional<Track> track);

Q_SIGNALS:
    void changed();

private:
    std::optional<Track> m_track;
};
