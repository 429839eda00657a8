#pragma once

#include "services/audio/hymn_audio_playback_store.h"

#include "utils/async.h"

#include <optional>

class MediaBackend;
class MediaSession;

// The playback store over a real player that holds one source at a time: a queue's
// items play one after another (the next loads when one ends), a seek asked for while an
// item loads waits until the player can seek in it, and the current item is shown in the
// desktop's media controls, whose play, pause and stop requests it follows.
class MediaPlaybackStore : public HymnAudioPlaybackStore
{
    Q_OBJECT

public:
    explicit MediaPlaybackStore(MediaBackend &backend, QObject *parent = nullptr);
    MediaPlaybackStore(MediaBackend &backend, HymnAudioStoreDeps deps, MediaSession *session = nullptr, QObject *parent = nullptr);
    ~MediaPlaybackStore() override;

protected:
    Task<> playerSetSource(QList<PlayerItem> items, std::optional<std::chrono::milliseconds> initialPosition) override;
    void playerPlay() override;
    void playerPause() override;
    void playerStop() override;
    void playerSeek(std::chrono::milliseconds position, std::optional<int> index = std::nullopt) override;
    void playerSetSpeed(double speed) override;
    double playerSpeed() const override { return m_rate; }
    std::chrono::milliseconds playerPosition() const override;

private:
    void loadItem(int index, std::chrono::milliseconds position, bool playWhenLoaded);
    void onLoaded();
    void onFailed(const QString &message);
    void onEnded();
    // A setSource still waiting is over: the items it waited for were replaced.
    void releaseWaiter();
    void updateSession();

    MediaBackend &m_backend;
    MediaSession *m_session = nullptr;
    QList<PlayerItem> m_items;
    int m_index = 0;
    bool m_loading = false;
    // Where to put the item once the player can seek in it, and whether to play it then.
    std::optional<std::chrono::milliseconds> m_pendingPosition;
    bool m_playWhenLoaded = false;
    std::optional<Promise<void>> m_waiter;
    double m_rate = 1.0;
};
