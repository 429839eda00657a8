/*
 * Translates the devotional state to and from its backend row and sends the requests for it. pull
 * and push both resolve the signed-in client first, and run their request through
 * boundedSyncRequest on that client's scheduler. fromRow and the row literal in push mirror each
 * other, so a column's name or form has to change in both; the reading plan is one nested object
 * in a single column.
 */
#include "features/devotional/data/devotional_state_remote.h"

#include "features/devotional/domain/devotional_json.h"

#include "services/backend/supabase_client.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/iso_time.h"

using namespace DevotionalJson;

DevotionalStateRemote::DevotionalStateRemote(SupabaseClient *client)
    : m_client(client)
{ }

SupabaseClient *DevotionalStateRemote::signedInClient() const
{
    return signedInSyncClient(m_client);
}

// The row must be a JSON object, because value() throws on other types; pull checks this before
// calling. A missing column falls back to null and so reads the same as a stored null.
DevotionalRemoteState DevotionalStateRemote::fromRow(const Json &row)
{
    DevotionalRemoteState state;
    state.bankedDays = textSet(row.value("banked_days", Json()));
    state.todaySteps = textSet(row.value("today_steps", Json()));
    state.dayStepCounts = intMap(row.value("day_step_counts", Json()));
    const Json todayKey = row.value("today_key", Json());
    if (todayKey.is_string()) {
        state.todayKey = qs(todayKey.get<std::string>());
    } else if (!todayKey.is_null()) {
        throw FormatError(QStringLiteral("today_key is not text: ") + qs(todayKey.dump()));
    }
    const Json profile = row.value("profile", Json());
    if (profile.is_object()) {
        state.profile = profile;
    }
    const Json profileAt = row.value("profile_updated_at", Json());
    if (profileAt.is_number()) {
        // A number with a fraction is cut toward zero: 1700000000000.5 becomes 1700000000000.
        state.profileUpdatedAt = profileAt.is_number_integer() ? profileAt.get<qint64>() : qint64(profileAt.get<double>());
    } else if (!profileAt.is_null()) {
        throw FormatError(QStringLiteral("profile_updated_at is not a number: ") + qs(profileAt.dump()));
    }
    const Json plan = row.value("reading_plan", Json());
    // Anything but an object leaves both plan fields at their defaults. An activeBookId that is
    // not text is dropped here without an error, unlike today_key.
    if (plan.is_object()) {
        state.completed = intMap(plan.value("completed", Json()));
        const Json active = plan.value("activeBookId", Json());
        if (active.is_string()) {
            state.activeBookId = qs(active.get<std::string>());
        }
    }
    return state;
}

Task<std::optional<DevotionalRemoteState>> DevotionalStateRemote::pull()
{
    SupabaseClient *client = signedInClient();
    if (!client) {
        co_return std::optional<DevotionalRemoteState>();
    }
    PostgrestQuery query(kTable);
    query.select(QStringLiteral("*")).eq(QStringLiteral("user_id"), ss(client->currentUserId())).limit(1);
    auto reading = boundedSyncRequest(client->scheduler(), kTable, client->select(std::move(query)));
    const Json rows = co_await reading;
    // An answer without a usable first row counts as "no row yet", not as a failure.
    // DevotionalSync then goes on to push the local state.
    if (!rows.is_array() || rows.empty() || !rows[0].is_object()) {
        co_return std::optional<DevotionalRemoteState>();
    }
    co_return std::optional<DevotionalRemoteState>(fromRow(rows[0]));
}

Task<> DevotionalStateRemote::push(DevotionalRemoteState state, QString deviceId)
{
    SupabaseClient *client = signedInClient();
    if (!client) {
        co_return;
    }
    // Absent values are written as null, which fromRow reads back as none. profile_updated_at goes
    // out even at 0, the value for never. updated_at, taken from the client's clock, and device_id
    // are written only; fromRow does not read them.
    const Json row = {
        {"user_id", ss(client->currentUserId())},
        {"banked_days", sortedList(state.bankedDays)},
        {"day_step_counts", intObject(state.dayStepCounts)},
        {"today_key", state.todayKey ? Json(ss(*state.todayKey)) : Json(nullptr)},
        {"today_steps", sortedList(state.todaySteps)},
        {"profile", state.profile ? *state.profile : Json(nullptr)},
        {"profile_updated_at", state.profileUpdatedAt},
        {"updated_at", ss(IsoTime::utcMs(client->clock().now()))},
        {"device_id", ss(deviceId)},
        {"reading_plan",
            {{"completed", intObject(state.completed)},
                {"activeBookId", state.activeBookId ? Json(ss(*state.activeBookId)) : Json(nullptr)}}},
    };
    auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, Json::array({row}), QStringLiteral("user_id")));
    co_await writing;
}
