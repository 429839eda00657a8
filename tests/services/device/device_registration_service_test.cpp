#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(DeviceRegistrationServiceTest, DeviceIdIsStableAndStored)
{
    MemoryPreferenceStore prefs;
    DeviceRegistrationService service({&prefs, nullptr, nullptr});
    const QString id = service.getDeviceId();
    EXPECT_EQ(service.getDeviceId(), id);
    EXPECT_EQ(prefs.getString(QStringLiteral("device_id_v1")), id);

    // Another instance (the next start) reads the stored id.
    DeviceRegistrationService next({&prefs, nullptr, nullptr});
    EXPECT_EQ(next.getDeviceId(), id);
}

TEST(DeviceRegistrationServiceTest, GeneratedIdsAreVersionFourUuids)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int i = 0; i < 200; ++i) {
        MemoryPreferenceStore prefs;
        DeviceRegistrationService service({&prefs, nullptr, nullptr});
        const QString id = service.getDeviceId();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
    }
    // The bit layout, at the extremes of the random bytes.
    EXPECT_EQ(
        DeviceRegistrationService::uuidV4FromBytes(QByteArray(16, char(0xff))), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
    EXPECT_EQ(
        DeviceRegistrationService::uuidV4FromBytes(QByteArray(16, char(0x00))), QStringLiteral("00000000-0000-4000-8000-000000000000"));
}
