#pragma once

#include "features/audio/application/hymn_audio_playback_store.h"

#include <optional>

class MediaBackend;

// The playback store over a real player: a track's queue plays item after item, the
// position, duration and playing flag follow what the player reports, and a track that
// plays to its last item's end is counted, paused and rewound. Hymn tracks play at 1.0
// whatever speed is stored.
class MediaPlaybackStore : public HymnAudioPlaybackStore
{
    Q_OBJECT

public:
    explicit MediaPlaybackStore(MediaBackend &backend, QObject *parent = nullptr);
    ~MediaPlaybackStore() override;

    std::chrono::milliseconds livePosition() const override;

    void play(Track track, std::chrono::milliseconds initialPosition = std::chrono::milliseconds(0)) override;
    void pause() override;
    void resume() override;
    void seek(std::chrono::milliseconds position) override;
    void seekToQueueIndex(int index) override;
    void setSpeed(double speed) override;
    void stopAndClear() override;

private:
    void load(int index, std::chrono::milliseconds position, bool playWhenLoaded);
    void onLoaded();
    void onEnded();
    void applyRate();

    MediaBackend &m_backend;
    // Where to put the item once the player can seek in it, and whether to play it then.
    std::optional<std::chrono::milliseconds> m_pendingPosition;
    bool m_playWhenLoaded = false;
    bool m_loading = false;
};
