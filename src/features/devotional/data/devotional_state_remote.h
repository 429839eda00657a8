#pragma once

#include "features/devotional/data/devotional_remote_state.h"
#include "utils/task.h"

#include <optional>

class SupabaseClient;

// The signed-in user's row of "user_devotional_state". Holds no state; errors of the
// backend and of the row's shape reach the caller.
class DevotionalStateRemote
{
public:
    static inline const QString kTable = QStringLiteral("user_devotional_state");

    // Without a client: the process's backend client, resolved at each call.
    explicit DevotionalStateRemote(SupabaseClient *client = nullptr);

    // The row, or none when signed out (no request) or when the user has none.
    Task<std::optional<DevotionalRemoteState>> pull();
    // Upserts the user's row on "user_id"; nothing when signed out.
    Task<> push(DevotionalRemoteState state, QString deviceId);

    // Arrays and objects inside the row read leniently as empty; a `today_key` that is
    // not text or a `profile_updated_at` that is not a number throw FormatError.
    static DevotionalRemoteState fromRow(const Json &row);

private:
    SupabaseClient *signedInClient() const;

    SupabaseClient *m_client;
};
