#pragma once

#include <QString>
#include <QStringList>

class PreferenceStore;

// One-time moves of per-user data into the namespace scheme. Both are guarded by
// marker keys and write their marker only after every value has moved, so a migration
// cut short by a failed write runs again (keys already moved are not moved twice).
namespace NamespaceMigrations {

inline const QString kLegacyMarker = QStringLiteral("multi_user_migrated_v1");
inline const QString kAccountMarkerPrefix = QStringLiteral("admin_to_uuid_v1_");

// The base keys older single-user builds stored without a suffix, in migration order.
const QStringList &legacyKeys();

// Moves `from` to `to` keeping its kind; an existing target wins. The old key is
// removed in every case.
void moveValue(PreferenceStore &prefs, const QString &from, const QString &to);

} // namespace NamespaceMigrations

// Moves the legacy unsuffixed keys under the current namespace. Runs before any user id
// is set, so they land in keys ending "_user_1".
void migrateLegacyDataToAdminUser(PreferenceStore &prefs);
void migrateLegacyDataToAdminUser();

// Hands everything stored signed-out ("_user_1" keys) to the account namespace
// `targetNamespace` ("user_<uuid>"), once per account. Does nothing for "user_1".
void migrateAdminNamespaceTo(const QString &targetNamespace, PreferenceStore &prefs);
void migrateAdminNamespaceTo(const QString &targetNamespace);
