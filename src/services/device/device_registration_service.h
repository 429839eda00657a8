#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Clock;
class PreferenceStore;
class SupabaseClient;

// This installation's stable random id, and its registration for the signed-in account
// in the backend table `user_devices`.
class DeviceRegistrationService
{
public:
    struct Deps
    {
        PreferenceStore *prefs = nullptr;
        const Clock *clock = nullptr;
        // Resolved at the time of each call when absent, so the app's client can be
        // created after this service.
        SupabaseClient *client = nullptr;
    };

    static inline const QString kDeviceIdKey = QStringLiteral("device_id_v1");
    static inline const QString kTable = QStringLiteral("user_devices");

    static DeviceRegistrationService &instance();
    DeviceRegistrationService();
    explicit DeviceRegistrationService(Deps deps);

    // The device id, created and stored on first use, then cached.
    QString getDeviceId();

    // Upserts this device's row for the signed-in user (each account that signs in here
    // has its own); answers the device id, or nothing when nobody is signed in. Failures
    // of the upsert are logged and otherwise ignored.
    Task<std::optional<QString>> registerDevice();

    // A lower-case version-4 UUID text made from 16 random bytes.
    static QString uuidV4FromBytes(QByteArray bytes);
    // Sixteen bytes from the system's secure generator.
    static QByteArray secureRandomBytes();

private:
    SupabaseClient *client() const;
    // The injected store, else the app's, looked up at each use: the singleton may be
    // reached before start-up installs the store.
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    SupabaseClient *m_client;
    QString m_cached;
};
