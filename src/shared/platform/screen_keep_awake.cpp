/*
 * Asks the session bus to inhibit the screen saver and keeps the cookie it answers with, which is
 * needed to lift the inhibit again. The answer comes asynchronously, so a release can precede its
 * cookie; a flag then makes the reply handler release at once.
 */
#include "shared/platform/screen_keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

bool serviceAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: interface() is null without a connection, and the service can only be
    // asked for through it.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

} // namespace

ScreenKeepAwake::~ScreenKeepAwake()
{
    release();
}

void ScreenKeepAwake::setEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    if (!enabled) {
        release();
        return;
    }
    // Drops a release left over from an earlier switch-off, which would otherwise undo the new
    // inhibit as soon as it was granted.
    m_releaseWhenGranted = false;
    if (m_cookie || !serviceAvailable()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    call << QStringLiteral("Vellumar") << QStringLiteral("Reading");
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        if (reply.isError()) {
            return;
        }
        m_cookie = reply.value();
        if (m_releaseWhenGranted || !m_enabled) {
            release();
        }
    });
}

void ScreenKeepAwake::release()
{
    if (!m_cookie) {
        m_releaseWhenGranted = true;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    QDBusConnection::sessionBus().asyncCall(call);
    // Forgotten once handed back, so a second release, such as the destructor's, sends nothing.
    m_cookie.reset();
    m_releaseWhenGranted = false;
}
