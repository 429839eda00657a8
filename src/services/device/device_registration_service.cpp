/*
 * Gives this installation a random id, keeps it in the preference store and records it in the
 * backend for the signed-in account. registerDevice obtains the id through getDeviceId, which
 * creates one on first use. Store and client are looked up at each use unless they were injected,
 * so the service can exist before either of them.
 */
#include "services/device/device_registration_service.h"

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QRandomGenerator>

DeviceRegistrationService &DeviceRegistrationService::instance()
{
    static DeviceRegistrationService service;
    return service;
}

DeviceRegistrationService::DeviceRegistrationService()
    : DeviceRegistrationService(Deps{})
{ }

// Injected objects are not owned and must outlive the service; the clock is held by reference.
DeviceRegistrationService::DeviceRegistrationService(Deps deps)
    : m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_client(deps.client)
{ }

QByteArray DeviceRegistrationService::secureRandomBytes()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // The range covers four 32-bit words, exactly the 16 bytes, so none of the uninitialized
    // buffer remains.
    QRandomGenerator::system()->generate(
        reinterpret_cast<quint32 *>(bytes.data()), reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return bytes;
}

QString DeviceRegistrationService::uuidV4FromBytes(QByteArray bytes)
{
    bytes.resize(16);
    // The high four bits of byte 6 become the version, 4, and the top two bits of byte 8 the
    // variant, binary 10. Bytes of 0xff turn into 0x4f and 0xbf; the other 122 bits stay random.
    bytes[6] = char((quint8(bytes[6]) & 0x0f) | 0x40);
    bytes[8] = char((quint8(bytes[8]) & 0x3f) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4)
        + QLatin1Char('-') + hex.mid(20, 12);
}

QString DeviceRegistrationService::getDeviceId()
{
    if (!m_cached.isEmpty()) {
        return m_cached;
    }
    PreferenceStore &store = prefs();
    QString id = store.getString(kDeviceIdKey).value_or(QString());
    // A stored empty text counts as no id and is replaced.
    if (id.isEmpty()) {
        id = uuidV4FromBytes(secureRandomBytes());
        store.setString(kDeviceIdKey, id);
    }
    // An id made before the app's store exists is not kept, so it is not cached either:
    // the stored one is read once the store is there.
    if (m_prefs || PreferenceStore::hasInstance()) {
        m_cached = id;
    }
    return id;
}

PreferenceStore &DeviceRegistrationService::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

SupabaseClient *DeviceRegistrationService::client() const
{
    if (m_client) {
        return m_client;
    }
    return SupabaseService::instance().isInitialized() ? &SupabaseService::instance().client() : nullptr;
}

Task<std::optional<QString>> DeviceRegistrationService::registerDevice()
{
    SupabaseClient *backend = client();
    // Leaving here comes before getDeviceId, so a signed-out start does not create an id.
    if (!backend || backend->currentUserId().isEmpty()) {
        co_return std::nullopt;
    }
    const QString id = getDeviceId();
    Json row = {
        {"id", ss(id)},
        {"user_id", ss(backend->currentUserId())},
        {"platform", "linux"},
        {"last_seen_at", ss(m_clock.now().toUTC().toString(Qt::ISODateWithMs))},
    };
    try {
        // A row per account: on a machine shared by two accounts each registers it as its own.
        auto upsert = backend->upsert(kTable, Json::array({row}), QStringLiteral("user_id,id"));
        co_await upsert;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DeviceRegistration] register failed: ") + errorMessage(error));
    }
    co_return id;
}
