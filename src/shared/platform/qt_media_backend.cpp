#include "shared/platform/qt_media_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

QtMediaBackend::QtMediaBackend(QObject *parent)
    : MediaBackend(parent)
    , m_endSettle(new QTimer(this))
{
    m_endSettle->setSingleShot(true);
    m_endSettle->setInterval(kEndSettle);
    connect(m_endSettle, &QTimer::timeout, this, [this] { Q_EMIT ended(); });
}

QMediaPlayer &QtMediaBackend::player()
{
    if (m_player) {
        return *m_player;
    }
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    m_player->setPlaybackRate(m_rate);
    connect(m_player, &QMediaPlayer::positionChanged, this,
        [this](qint64 position) { Q_EMIT positionChanged(std::chrono::milliseconds(position)); });
    connect(m_player, &QMediaPlayer::durationChanged, this,
        [this](qint64 duration) { Q_EMIT durationChanged(std::chrono::milliseconds(duration)); });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
        [this](QMediaPlayer::PlaybackState state) { Q_EMIT playingChanged(state == QMediaPlayer::PlayingState); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia) {
            // Only the source set last: the player stopping the one before, or resting
            // after a stop or a seek at the end, reports "loaded" too.
            if (m_awaitingLoad && !m_settingSource) {
                m_awaitingLoad = false;
                Q_EMIT loaded();
            }
        } else if (status == QMediaPlayer::EndOfMedia && !m_endSettle->isActive()) {
            // Qt 6.4's FFmpeg player acted on at the very moment it ends (a seek, a stop,
            // a play) often ends once more at once and reports the end position again;
            // a moment later it rewinds and plays as asked.
            m_endSettle->start();
        } else if (status == QMediaPlayer::InvalidMedia) {
            Q_EMIT failed(m_player->errorString());
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &message) {
        if (error != QMediaPlayer::NoError) {
            Q_EMIT failed(message);
        }
    });
    return *m_player;
}

QtMediaBackend::~QtMediaBackend() = default;

void QtMediaBackend::setSource(const QUrl &source)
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
            this, [this] { Q_EMIT loaded(); }, Qt::QueuedConnection);
    }
}

void QtMediaBackend::play()
{
    // Without an output nothing can be heard, and Qt's FFmpeg player crashes writing to
    // the output it could not open: playing fails instead.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        Q_EMIT failed(QStringLiteral("no audio output device"));
        return;
    }
    player().play();
}

void QtMediaBackend::pause()
{
    if (m_player) {
        m_player->pause();
    }
}

void QtMediaBackend::stop()
{
    m_endSettle->stop();
    if (m_player) {
        m_player->stop();
    }
}

void QtMediaBackend::setPosition(std::chrono::milliseconds position)
{
    m_endSettle->stop();
    if (m_player) {
        m_player->setPosition(position.count());
    }
}

std::chrono::milliseconds QtMediaBackend::position() const
{
    return std::chrono::milliseconds(m_player ? m_player->position() : 0);
}

void QtMediaBackend::setRate(double rate)
{
    m_rate = rate;
    if (m_player) {
        m_player->setPlaybackRate(rate);
    }
}
