/*
 * Drives a sound player that lives in a plugin and relays its callbacks as this object's signals.
 * The plugin is loaded when a source is first set, play is called or the audio output is queried;
 * the other calls act only on a player that exists. If no player can be made, the reason is kept
 * and reported through the failed signal.
 */
#include "shared/platform/qt_media_backend.h"

#include "shared/platform/media_player_port.h"
#include "shared/platform/platform_plugin.h"

QtMediaBackend::QtMediaBackend(QObject *parent)
    : MediaBackend(parent)
{ }

QtMediaBackend::~QtMediaBackend() = default;

MediaPlayerPort *QtMediaBackend::player()
{
    // A recorded reason ends the search for good: after one failed lookup this object returns null
    // without asking for the plugin again.
    if (m_player || !m_missing.isEmpty()) {
        return m_player.get();
    }
    const auto make
        = PlatformPlugin::entryAs<MediaPlayerPort::Make>(QLatin1String(MediaPlayerPort::kPlugin), MediaPlayerPort::kMakeEntry, &m_missing);
    if (!make) {
        m_missing = QStringLiteral("sound is not available: %1").arg(m_missing);
        return nullptr;
    }
    MediaPlayerPort::Events events;
    events.positionChanged = [this](std::chrono::milliseconds position) { Q_EMIT positionChanged(position); };
    events.durationChanged = [this](std::chrono::milliseconds duration) { Q_EMIT durationChanged(duration); };
    events.playingChanged = [this](bool playing) { Q_EMIT playingChanged(playing); };
    events.loaded = [this] { Q_EMIT loaded(); };
    events.ended = [this] { Q_EMIT ended(); };
    events.failed = [this](const QString &message) { Q_EMIT failed(message); };
    // The callbacks capture this object, so the player must not outlive it; m_player owns the
    // player and is destroyed with the other members.
    m_player.reset(make(std::move(events)));
    // Applies a rate that was set before there was a player.
    m_player->setRate(m_rate);
    return m_player.get();
}

void QtMediaBackend::setSource(const QUrl &source)
{
    // Unloading needs no player, so an empty source never causes the plugin to be loaded.
    if (source.isEmpty()) {
        if (m_player) {
            m_player->setSource(source);
        }
        return;
    }
    if (MediaPlayerPort *port = player()) {
        port->setSource(source);
        return;
    }
    // The store waits for the load: it hears why there is none once this call is over.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT failed(m_missing); }, Qt::QueuedConnection);
}

void QtMediaBackend::play()
{
    if (MediaPlayerPort *port = player()) {
        port->play();
    } else {
        // Emitted within the call, unlike the queued report in setSource.
        Q_EMIT failed(m_missing);
    }
}

void QtMediaBackend::pause()
{
    // Checks m_player rather than calling player(), as pausing is no reason to load the plugin.
    if (m_player) {
        m_player->pause();
    }
}

void QtMediaBackend::stop()
{
    if (m_player) {
        m_player->stop();
    }
}

void QtMediaBackend::setPosition(std::chrono::milliseconds position)
{
    if (m_player) {
        m_player->setPosition(position);
    }
}

std::chrono::milliseconds QtMediaBackend::position() const
{
    return m_player ? m_player->position() : std::chrono::milliseconds(0);
}

void QtMediaBackend::setRate(double rate)
{
    // Remembered even without a player, for player() to hand on when it makes one.
    m_rate = rate;
    if (m_player) {
        m_player->setRate(rate);
    }
}

bool QtMediaBackend::hasAudioOutput()
{
    const auto hasOutput
        = PlatformPlugin::entryAs<MediaPlayerPort::HasOutput>(QLatin1String(MediaPlayerPort::kPlugin), MediaPlayerPort::kHasOutputEntry);
    // A missing plugin or entry counts as no output. This loads the library but creates no player.
    return hasOutput && hasOutput();
}
