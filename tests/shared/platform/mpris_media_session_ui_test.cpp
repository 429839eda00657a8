// The desktop's media controls over MPRIS. Where the test runs without a session bus
// (the usual case) only the metadata is checked; under dbus-run-session the player is
// driven over the bus as a desktop shell would.

#include "shared/platform/mpris_media_session.h"

#include "test_support.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSignalSpy>

#include <gtest/gtest.h>

// Only the metadata map is built here, so no session or bus is needed.
TEST(MprisMediaSessionTest, AnItemIsShownWithAPathOfItsOwnAndItsArtistLine)
{
    const QVariantMap metadata = MprisMediaSession::metadataOf(MediaItemInfo{
        QStringLiteral("bible:kjv:john:5"), QStringLiteral("John 5"), QStringLiteral("KJV"), QStringLiteral("file:///a.png"), true});
    // MPRIS wants the track id as a D-Bus object path, whose elements may hold only letters,
    // digits and underscores. The colons of the item's id are not allowed there.
    const QString path = metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    EXPECT_TRUE(path.startsWith(QStringLiteral("/church/vellumar/track/t")));
    EXPECT_FALSE(path.contains(QLatin1Char(':'))) << "free-text ids never reach the path";
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), "John 5");
    // MPRIS defines the artist as a list of strings, so even a single line is wrapped in one.
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList(), QStringList{"KJV"});
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:artUrl")).toString(), "file:///a.png");
    // Items that differ only in their last sign, 5 and 6, must still get different paths, or a
    // desktop could take them for the same track.
    EXPECT_NE(MprisMediaSession::metadataOf(MediaItemInfo{QStringLiteral("bible:kjv:john:6"), QStringLiteral("John 6")})
                  .value(QStringLiteral("mpris:trackid")),
        metadata.value(QStringLiteral("mpris:trackid")));
    // An item without an artist line leaves the key out instead of sending an empty list.
    EXPECT_FALSE(
        MprisMediaSession::metadataOf(MediaItemInfo{QStringLiteral("h"), QStringLiteral("H")}).contains(QStringLiteral("xesam:artist")));
}

TEST(MprisMediaSessionTest, TheControlsOnTheSessionBusFollowAndSteerThePlayer)
{
    // Created before the bus is checked, because without a bus the expected result is a null
    // session, not a failure.
    std::unique_ptr<MprisMediaSession> session = MprisMediaSession::create();
    if (!QDBusConnection::sessionBus().isConnected()) {
        EXPECT_EQ(session, nullptr) << "no bus, no controls";
        GTEST_SKIP() << "no session bus";
    }
    ASSERT_NE(session, nullptr);
    // The connection's own unique name is addressed, so the calls reach the player in this process
    // and not another one on the desktop.
    QDBusInterface player(QDBusConnection::sessionBus().baseService(), MprisMediaSession::kObjectPath,
        QStringLiteral("org.mpris.MediaPlayer2.Player"), QDBusConnection::sessionBus());
    // A session that has been given no item yet already answers, as stopped.
    EXPECT_EQ(player.property("PlaybackStatus").toString(), "Stopped");
    session->setItem(MediaItemInfo{QStringLiteral("h1"), QStringLiteral("Holy, Holy, Holy"), QStringLiteral("Piano · Heber")});
    session->setPlaying(true);
    EXPECT_EQ(player.property("PlaybackStatus").toString(), "Playing");
    EXPECT_TRUE(player.property("CanPause").toBool());

    // The spies must exist before the calls, since a signal emitted earlier would not be counted.
    QSignalSpy pauses(session.get(), &MediaSession::pauseRequested);
    QSignalSpy stops(session.get(), &MediaSession::stopRequested);
    player.call(QStringLiteral("Pause"));
    player.call(QStringLiteral("Stop"));
    // Each bus call must arrive as exactly one request signal; the wait allows for delivery after
    // the call returns.
    EXPECT_TRUE(TestSupport::waitFor([&] { return pauses.count() == 1 && stops.count() == 1; }));
    // Nothing sets playing back to false: taking the item away is enough to turn the status from
    // Playing to Stopped.
    session->setItem(std::nullopt);
    EXPECT_EQ(player.property("PlaybackStatus").toString(), "Stopped");
}
