#pragma once

#include "services/audio/media_backend.h"

class QAudioOutput;
class QMediaPlayer;
class QTimer;

// The app's player: QMediaPlayer on the default audio output.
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

private:
    // The player and its output are made on first use: making them probes the codecs and
    // connects to the sound server, which would hold up the app's start.
    QMediaPlayer &player();

    // How long the end of a source settles before it is reported.
    static constexpr std::chrono::milliseconds kEndSettle{40};

    QMediaPlayer *m_player = nullptr;
    QTimer *m_endSettle;
    bool m_settingSource = false;
    bool m_awaitingLoad = false;
    QAudioOutput *m_output = nullptr;
    double m_rate = 1.0;
};
