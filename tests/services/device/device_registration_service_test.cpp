/*
 * Checks that a profile keeps one device id across instances, processes and accounts, and that the
 * backend records it for each account. The id lives in a preference store, given directly or taken
 * from the global one at first use. The tests that need only the id work on a store in memory; the
 * start-up test runs a helper process, and the account test talks to the emulated backend.
 */
#include "backend_test_fixture.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "utils/log.h"

#include "test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

TEST(DeviceRegistrationServiceTest, DeviceIdIsStableAndStored)
{
    // Only the store matters for the id, so the service gets no clock and no client.
    MemoryPreferenceStore prefs;
    DeviceRegistrationService service({&prefs, nullptr, nullptr});
    const QString id = service.getDeviceId();
    EXPECT_EQ(service.getDeviceId(), id);
    // The key is written out here because ids already stored on devices are found by it; a renamed
    // key would give them new ids.
    EXPECT_EQ(prefs.getString(QStringLiteral("device_id_v1")), id);

    // Another instance (the next start) reads the stored id.
    DeviceRegistrationService next({&prefs, nullptr, nullptr});
    EXPECT_EQ(next.getDeviceId(), id);
}

TEST(DeviceRegistrationServiceTest, GeneratedIdsAreVersionFourUuids)
{
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant.
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int i = 0; i < 200; ++i) {
        // A fresh store in each round forces a new id; with a shared one the first id would come
        // back 200 times.
        MemoryPreferenceStore prefs;
        DeviceRegistrationService service({&prefs, nullptr, nullptr});
        const QString id = service.getDeviceId();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
    }
    // The bit layout, at the extremes of the random bytes.
    EXPECT_EQ(
        DeviceRegistrationService::uuidV4FromBytes(QByteArray(16, char(0xff))), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
    // Two bytes have fixed bits. With all bits set, 0xff becomes 0x4f in the version byte and 0xbf
    // in the variant byte; with none set, they become 0x40 and 0x80.
    EXPECT_EQ(
        DeviceRegistrationService::uuidV4FromBytes(QByteArray(16, char(0x00))), QStringLiteral("00000000-0000-4000-8000-000000000000"));
}

namespace {

// One start of an app-like process on the profile below `root`: its output lines.
QStringList appIdentity(const QString &root)
{
    // A separate process starts with no static state from this one, so whatever two starts share
    // must have come from the profile on disk.
    QProcess helper;
    helper.start(TestSupport::testHelperBinary(), {QStringLiteral("app-identity"), root});
    if (!helper.waitForFinished(20000) || helper.exitCode() != 0) {
        helper.kill();
        // A failure gives a single line where two are expected, so the size check in the test
        // fails and prints the reason.
        return {QStringLiteral("failed: ") + QString::fromUtf8(helper.readAllStandardError())};
    }
    return QString::fromUtf8(helper.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

} // namespace

TEST(DeviceRegistrationServiceTest, TwoStartsOnOneProfileShareTheDeviceIdAndSignInTime)
{
    // Both services are reached before the app installs its store, as early start-up
    // code may; what they keep must still land in that store.
    QTemporaryDir profile;
    const QStringList first = appIdentity(profile.path());
    const QStringList second = appIdentity(profile.path());
    ASSERT_EQ(first.size(), 2) << first.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("device "))) << first[0].toStdString();
    // Equal lists mean that both the id and the sign-in time were kept; a second start that
    // recorded its own would differ.
    EXPECT_EQ(second, first);
    // A time of 0 would be equal in both starts too, so it is ruled out separately.
    EXPECT_NE(first[1], QStringLiteral("signed-in 0"));
}

TEST(DeviceRegistrationServiceTest, TheAppStoreIsTakenAtFirstUse)
{
    // Made before the store exists, used after.
    DeviceRegistrationService devices;
    OfflineGraceService grace;
    {
        LogCapture log;
        // This needs a process with no store installed, so a test that installs one has to take it
        // out again, as this one does below.
        EXPECT_FALSE(PreferenceStore::hasInstance());
        PreferenceStore::instance();
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("[PreferenceStore]")),
            QStringList{QStringLiteral("[PreferenceStore] used before start-up installed the store (programming error); nothing is kept")});
    }
    MemoryPreferenceStore installed;
    PreferenceStore::setInstance(&installed);
    // Both services were built before this store was installed, so finding their values in it
    // shows that they look the store up when used and not when made.
    const QString id = devices.getDeviceId();
    grace.recordServerAuth(QStringLiteral("u-2"));
    // `installed` is a local object, so the global pointer is cleared before it goes out of scope.
    PreferenceStore::setInstance(nullptr);
    EXPECT_EQ(installed.getString(DeviceRegistrationService::kDeviceIdKey), id);
    EXPECT_TRUE(installed.getInt(OfflineGraceService::kKeyPrefix + QStringLiteral("u-2")).has_value());
}

namespace {

// Adds nothing to BackendTest; the separate type only gives the test its own suite name.
class DeviceAccountSwitchTest : public BackendTest
{ };

} // namespace

// Two accounts in one profile, one after the other: each registers this device as its own
// and its usage reports are taken, each kept as that account's, the first account's row
// and record untouched.
TEST_F(DeviceAccountSwitchTest, TheSecondAccountOfAProfileRegistersTheDeviceAndReportsForIt)
{
    // One store for both sign-ins makes this a single profile, so both accounts present the same
    // device id.
    MemoryPreferenceStore prefs;
    std::unique_ptr<SupabaseClient> app = makeClient(secrets);
    DeviceRegistrationService devices({&prefs, &clock, app.get()});
    // Sends the report as whichever account is signed in on `app` at that moment, so it has to be
    // called between a sign-in and the next sign-out.
    const auto report = [&](const QString &theme) {
        return TestSupport::runTask(app->rpc(QStringLiteral("record_theme_activity"),
            Json{{"p_device_id", ss(devices.getDeviceId())}, {"p_day", "2026-04-04"}, {"p_platform", "linux"}, {"p_theme", ss(theme)}}));
    };
    const QString first = signIn(*app, QStringLiteral("first@example.com"));
    ASSERT_TRUE(TestSupport::runTask(devices.registerDevice()));
    EXPECT_NO_THROW(report(QStringLiteral("first")));
    TestSupport::runTask(app->signOut());
    const QString second = signIn(*app, QStringLiteral("second@example.com"));
    {
        LogCapture log;
        ASSERT_TRUE(TestSupport::runTask(devices.registerDevice()));
        // Success alone is not enough: the second registration must also log nothing under the
        // service's prefix.
        EXPECT_TRUE(log.linesStartingWith(QStringLiteral("[DeviceRegistration]")).isEmpty()) << log.lines().join('\n').toStdString();
    }
    EXPECT_NO_THROW(report(QStringLiteral("second")));

    // Rows are keyed by account because the device id is the same in both; the second registration
    // must add a row and not take over the first.
    std::map<std::string, std::string> registered;
    for (const Json &row : emulator.rows(QStringLiteral("user_devices"))) {
        registered[row["user_id"].get<std::string>()] = row["id"].get<std::string>();
    }
    EXPECT_EQ(registered, (std::map<std::string, std::string>{{ss(first), ss(devices.getDeviceId())}, {ss(second), ss(devices.getDeviceId())}}));
    std::map<std::string, std::string> themes;
    // The emulator notes which account made each call, so a report credited to the wrong one would
    // show up as a wrong theme here.
    for (const Json &call : emulator.rpcCalls(QStringLiteral("record_theme_activity"))) {
        themes[call["user_id"].get<std::string>()] = call["params"]["p_theme"].get<std::string>();
    }
    EXPECT_EQ(themes, (std::map<std::string, std::string>{{ss(first), "first"}, {ss(second), "second"}}));
}
