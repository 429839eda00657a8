/*
 * Publishes the current media item and playback status on the session bus and turns the desktop's
 * control calls into signals of the session. Two adaptors, children of the session, answer
 * property reads and method calls for the two MPRIS interfaces. State flows the other way through
 * setItem and setPlaying, which send a change signal when something visible differs. The create
 * function must succeed in registering both object and name, otherwise no session is returned.
 */
#include "shared/platform/mpris_media_session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {

// org.mpris.MediaPlayer2: who the player is. Raising and quitting are the window's.
class MprisRootAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    // Qt D-Bus finds adaptors as children of the registered object, so the parent has to be the
    // session.
    explicit MprisRootAdaptor(QObject *parent)
        : QDBusAbstractAdaptor(parent)
    { }

    // One getter serves every property that is fixed at false.
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Vellumar"); }
    QString desktopEntry() const { return QStringLiteral("vellumar"); }
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise() { }
    void Quit() { }
};

// org.mpris.MediaPlayer2.Player over the session.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanPlay READ hasItem)
    Q_PROPERTY(bool CanPause READ hasItem)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)

public:
    explicit MprisPlayerAdaptor(MprisMediaSession *session)
        : QDBusAbstractAdaptor(session)
        , m_session(session)
    { }

    QString playbackStatus() const { return m_session->playbackStatus(); }
    // Rate, its minimum and its maximum all read 1.0, which tells clients that the speed cannot be
    // changed.
    double one() const { return 1.0; }
    // The session keeps no position, so this reads 0 throughout, alongside CanSeek being false.
    qlonglong position() const { return 0; }
    QVariantMap metadata() const { return m_session->metadata(); }
    bool no() const { return false; }
    bool yes() const { return true; }
    // Backs both CanPlay and CanPause; setItem has to announce the two whenever the item changes.
    bool hasItem() const { return m_session->hasItem(); }

public Q_SLOTS:
    // The four requests only emit. The published status moves later, when setPlaying or setItem is
    // called on the session.
    void Play() { Q_EMIT m_session->playRequested(); }
    void Pause() { Q_EMIT m_session->pauseRequested(); }
    void PlayPause() { Q_EMIT m_session->playPauseRequested(); }
    void Stop() { Q_EMIT m_session->stopRequested(); }
    // The interface defines these methods, so they exist for callers but do nothing, in line with
    // the Can properties that read false.
    void Next() { }
    void Previous() { }
    void Seek(qlonglong) { }
    void SetPosition(const QDBusObjectPath &, qlonglong) { }
    void OpenUri(const QString &) { }

private:
    // Not owned; the adaptor is the session's child and is destroyed along with it.
    MprisMediaSession *m_session;
};

} // namespace

MprisMediaSession::MprisMediaSession() = default;

std::unique_ptr<MprisMediaSession> MprisMediaSession::create(QObject *parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return nullptr;
    }
    // Made with new because the constructor is private and out of reach for std::make_unique.
    std::unique_ptr<MprisMediaSession> session(new MprisMediaSession);
    session->setParent(parent);
    new MprisRootAdaptor(session.get());
    new MprisPlayerAdaptor(session.get());
    // The adaptors are attached and the object registered before the name is claimed, so a client
    // that notices the name finds a working player. On failure here m_serviceName is still empty,
    // and the destructor therefore leaves alone an object that another session registered at this
    // path.
    if (!bus.registerObject(kObjectPath, session.get())) {
        return nullptr;
    }
    // A second instance (a test, a development build) takes a name of its own.
    session->m_serviceName = kServiceName;
    if (!bus.registerService(session->m_serviceName)) {
        // With process id 4321 the name becomes "org.mpris.MediaPlayer2.vellumar.instance4321";
        // players are discovered by the common prefix, so it is still found.
        session->m_serviceName = kServiceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(session->m_serviceName)) {
            bus.unregisterObject(kObjectPath);
            return nullptr;
        }
    }
    return session;
}

MprisMediaSession::~MprisMediaSession()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_serviceName.isEmpty()) {
        bus.unregisterService(m_serviceName);
        bus.unregisterObject(kObjectPath);
    }
}

QVariantMap MprisMediaSession::metadataOf(const MediaItemInfo &item)
{
    QVariantMap metadata;
    // Object paths admit only letters, digits, underscores and slashes, so an id like "a b" could
    // not be used directly. The first 16 hex digits of the hash always fit, and the same id gives
    // the same track path each time.
    const QString key = QString::fromLatin1(QCryptographicHash::hash(item.id.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    metadata.insert(
        QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/church/vellumar/track/t") + key)));
    metadata.insert(QStringLiteral("xesam:title"), item.title);
    if (item.artist && !item.artist->isEmpty()) {
        // MPRIS defines the artist as a list of strings, so even a single line is wrapped.
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{*item.artist});
    }
    if (item.artUri) {
        metadata.insert(QStringLiteral("mpris:artUrl"), *item.artUri);
    }
    return metadata;
}

QString MprisMediaSession::playbackStatus() const
{
    // A missing item outranks the playing flag: after setPlaying(true) with nothing loaded the
    // status is still "Stopped".
    if (!m_item) {
        return QStringLiteral("Stopped");
    }
    return m_playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisMediaSession::metadata() const
{
    return m_item ? metadataOf(*m_item) : QVariantMap();
}

void MprisMediaSession::setItem(const std::optional<MediaItemInfo> &item)
{
    if (item == m_item) {
        return;
    }
    // Taken before the item is replaced, since the status depends on it. Loading a first item
    // while not playing moves "Stopped" to "Paused" and is announced; swapping items during
    // playback leaves "Playing" and sends no status.
    const QString status = playbackStatus();
    m_item = item;
    QVariantMap changed{
        {QStringLiteral("Metadata"), metadata()}, {QStringLiteral("CanPlay"), hasItem()}, {QStringLiteral("CanPause"), hasItem()}};
    if (playbackStatus() != status) {
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatus());
    }
    announce(changed);
}

void MprisMediaSession::setPlaying(bool playing)
{
    if (playing == m_playing) {
        return;
    }
    const QString status = playbackStatus();
    m_playing = playing;
    // Without an item the flag is stored silently, and a later setItem then announces "Playing".
    if (playbackStatus() != status) {
        announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
    }
}

void MprisMediaSession::announce(const QVariantMap &changed)
{
    // Qt does not send PropertiesChanged for adaptor properties by itself, so it is built by hand.
    // Its arguments are the interface name, the new values and the names of properties invalidated
    // without a value, of which there are none.
    QDBusMessage signal
        = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

#include "mpris_media_session.moc"
