/*
 * Carries a trimmed display name to the profile row, then to the user's metadata, then into the
 * store, and reads the provider's name from the cached user.
 */
#include "features/auth/application/auth_store.h"

#include "features/auth/domain/auth_user_rules.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "utils/errors.h"
#include "utils/log.h"

Task<> AuthStore::saveDisplayName(QString name)
{
    const QString trimmed = name.trimmed();
    // The client's session, not `user`: the name belongs to whoever the backend signs in.
    SupabaseClient *client = m_client;
    const QString userId = client ? client->currentUserId() : QString();
    // A null client leaves `userId` empty too, so this check covers a missing backend as well as a
    // name of nothing but spaces.
    if (trimmed.isEmpty() || userId.isEmpty()) {
        co_return;
    }
    // Copied before the first await: the store may be gone when the writes finish, and the copy
    // keeps the flag readable.
    const std::shared_ptr<bool> alive = m_alive;
    try {
        PostgrestQuery row(QStringLiteral("user_profiles"));
        row.eq(QStringLiteral("user_id"), userId.toStdString());
        auto updating = client->update(std::move(row), Json{{"display_name", ss(trimmed)}});
        co_await updating;
        auto updatingUser = client->updateUser(Json{{"data", {{"display_name", ss(trimmed)}, {"full_name", ss(trimmed)}}}});
        co_await updatingUser;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AuthStore] display name save failed: ") + errorMessage(error));
    }
    if (*alive) {
        setDisplayName(trimmed);
    }
}

std::optional<QString> AuthStore::providerDisplayName() const
{
    return m_user ? AuthUserRules::providerDisplayName(m_user->userMetadata) : std::nullopt;
}
