#pragma once

#include "services/audio/media_backend.h"

#include <memory>

class MediaPlayerPort;

// The app's player: QMediaPlayer on the default audio output, in the sound plugin, which
// is loaded when a source is first set or played. Without the plugin, setting a source or
// playing fails with the reason and everything else does nothing.
class QtMediaBackend final : public MediaBackend
{
    Q_OBJECT

public:
    explicit QtMediaBackend(QObject *parent = nullptr);
    ~QtMediaBackend() override;

    void setSource(const QUrl &source) override;
    void play() override;
    void pause() override;
    void stop() override;
    void setPosition(std::chrono::milliseconds position) override;
    std::chrono::milliseconds position() const override;
    void setRate(double rate) override;

    // Whether sound can be heard here: the plugin is there and the system has an output.
    static bool hasAudioOutput();

private:
    // The plugin's player, made on first use; null, with the reason in m_missing, when the
    // plugin cannot be loaded.
    MediaPlayerPort *player();

    std::unique_ptr<MediaPlayerPort> m_player;
    QString m_missing;
    double m_rate = 1.0;
};
