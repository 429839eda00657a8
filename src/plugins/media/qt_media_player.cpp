// The sound plugin: the app's player over QMediaPlayer on the default audio output.

#include "shared/platform/media_player_port.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace {

// How long the end of a source settles before it is reported.
constexpr std::chrono::milliseconds kEndSettle{40};

class QtMediaPlayer final : public MediaPlayerPort
{
public:
    explicit QtMediaPlayer(Events events)
        : m_events(std::move(events))
        , m_context(std::make_unique<QObject>())
        , m_endSettle(new QTimer(m_context.get()))
    {
        m_endSettle->setSingleShot(true);
        m_endSettle->setInterval(kEndSettle);
        QObject::connect(m_endSettle, &QTimer::timeout, m_context.get(), [this] { report(m_events.ended); });
    }

    ~QtMediaPlayer() override
    {
        // The context goes first: with it every connection, so the player's last reports
        // while it is torn down reach no callback.
        m_context.reset();
        delete m_player;
        delete m_output;
    }

    void setSource(const QUrl &source) override
    {
        m_endSettle->stop();
        if (source.isEmpty()) {
            m_awaitingLoad = false;
            if (m_player) {
                m_player->setSource(QUrl());
            }
            return;
        }
        m_settingSource = true;
        // The same source again would not report that it loaded, and the store waits for that.
        if (player().source() == source) {
            m_player->setSource(QUrl());
        }
        m_player->setSource(source);
        m_settingSource = false;
        m_awaitingLoad = true;
        if (m_player->mediaStatus() == QMediaPlayer::LoadedMedia) {
            m_awaitingLoad = false;
            QMetaObject::invokeMethod(
                m_context.get(), [this] { report(m_events.loaded); }, Qt::QueuedConnection);
        }
    }

    void play() override
    {
        // Without an output nothing can be heard, and Qt's FFmpeg player crashes writing to
        // the output it could not open: playing fails instead.
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            report(m_events.failed, QStringLiteral("no audio output device"));
            return;
        }
        player().play();
    }

    void pause() override
    {
        if (m_player) {
            m_player->pause();
        }
    }

    void stop() override
    {
        m_endSettle->stop();
        if (m_player) {
            m_player->stop();
        }
    }

    void setPosition(std::chrono::milliseconds position) override
    {
        m_endSettle->stop();
        if (m_player) {
            m_player->setPosition(position.count());
        }
    }

    std::chrono::milliseconds position() const override { return std::chrono::milliseconds(m_player ? m_player->position() : 0); }

    void setRate(double rate) override
    {
        m_rate = rate;
        if (m_player) {
            m_player->setPlaybackRate(rate);
        }
    }

private:
    template<typename Callback, typename... Args>
    static void report(const Callback &callback, Args &&...args)
    {
        if (callback) {
            callback(std::forward<Args>(args)...);
        }
    }

    // The player and its output are made on first use: making them probes the codecs and
    // connects to the sound server.
    QMediaPlayer &player()
    {
        if (m_player) {
            return *m_player;
        }
        m_player = new QMediaPlayer;
        m_output = new QAudioOutput;
        m_player->setAudioOutput(m_output);
        m_player->setPlaybackRate(m_rate);
        QObject *context = m_context.get();
        QObject::connect(m_player, &QMediaPlayer::positionChanged, context,
            [this](qint64 position) { report(m_events.positionChanged, std::chrono::milliseconds(position)); });
        QObject::connect(m_player, &QMediaPlayer::durationChanged, context,
            [this](qint64 duration) { report(m_events.durationChanged, std::chrono::milliseconds(duration)); });
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, context,
            [this](QMediaPlayer::PlaybackState state) { report(m_events.playingChanged, state == QMediaPlayer::PlayingState); });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, context, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia) {
                // Only the source set last: the player stopping the one before, or resting
                // after a stop or a seek at the end, reports "loaded" too.
                if (m_awaitingLoad && !m_settingSource) {
                    m_awaitingLoad = false;
                    report(m_events.loaded);
                }
            } else if (status == QMediaPlayer::EndOfMedia && !m_endSettle->isActive()) {
                // Qt 6.4's FFmpeg player acted on at the very moment it ends (a seek, a stop,
                // a play) often ends once more at once and reports the end position again;
                // a moment later it rewinds and plays as asked.
                m_endSettle->start();
            } else if (status == QMediaPlayer::InvalidMedia) {
                report(m_events.failed, m_player->errorString());
            }
        });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, context, [this](QMediaPlayer::Error error, const QString &message) {
            if (error != QMediaPlayer::NoError) {
                report(m_events.failed, message);
            }
        });
        return *m_player;
    }

    Events m_events;
    // Receives the player's and the timer's signals, and owns the timer.
    std::unique_ptr<QObject> m_context;
    QTimer *m_endSettle;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    bool m_settingSource = false;
    bool m_awaitingLoad = false;
    double m_rate = 1.0;
};

} // namespace

extern "C" Q_DECL_EXPORT MediaPlayerPort *vellumarMakeMediaPlayer1(MediaPlayerPort::Events events)
{
    return new QtMediaPlayer(std::move(events));
}

extern "C" Q_DECL_EXPORT bool vellumarHasAudioOutput1()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
