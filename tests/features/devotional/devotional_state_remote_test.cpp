/*
 * Checks how a JSON row becomes a DevotionalRemoteState, and that a signed-out remote leaves the
 * backend alone. The first test runs a table of rows through fromRow and expects either a whole
 * state or a FormatError. The second builds the client from the fixture's secrets, runs a pull and
 * a push to their end, and then reads the emulator's request log.
 */
#include "features/devotional/data/devotional_state_remote.h"

#include "backend_test_fixture.h"

using TestSupport::runTask;

namespace {

TEST(DevotionalStateRemoteTest, RowsReadLenientlyExceptForTheTodayKeyAndProfileTime)
{
    DevotionalRemoteState empty;
    struct Case
    {
        const char *name;
        Json row;
        std::optional<DevotionalRemoteState> expected; // none: the row fails
    };
    // Fractions lose their decimals, so a count of 2.9 is expected as 2 and a time of 7.5 as 7.
    // Entries of the wrong type vanish singly: 5 and null from the days, "x" from the counts.
    DevotionalRemoteState texts;
    texts.bankedDays = {QStringLiteral("2026-01-01")};
    texts.dayStepCounts = {{QStringLiteral("2026-01-01"), 2}};
    texts.profileUpdatedAt = 7;
    DevotionalRemoteState plan;
    plan.completed = {{QStringLiteral("ruth"), 3}};
    plan.activeBookId = QStringLiteral("ruth");
    const Case cases[] = {
        {"everything missing", Json::object(), empty},
        {"reading plan null", Json{{"reading_plan", nullptr}, {"profile", "not an object"}}, empty},
        {"only texts and numbers kept",
            Json{{"banked_days", Json::array({"2026-01-01", 5, nullptr})}, {"day_step_counts", {{"2026-01-01", 2.9}, {"x", "y"}}},
                {"profile_updated_at", 7.5}},
            texts},
        {"plan", Json{{"reading_plan", {{"completed", {{"ruth", 3}}}, {"activeBookId", "ruth"}}}}, plan},
        {"today key a number", Json{{"today_key", 20260101}}, std::nullopt},
        {"profile time a text", Json{{"profile_updated_at", "5"}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            EXPECT_EQ(DevotionalStateRemote::fromRow(c.row), *c.expected);
        } else {
            EXPECT_THROW(DevotionalStateRemote::fromRow(c.row), FormatError);
        }
    }
}

class DevotionalStateRemoteBackendTest : public BackendTest
{ };

TEST_F(DevotionalStateRemoteBackendTest, SignedOutNothingIsAskedOrWritten)
{
    client = makeClient(secrets);
    DevotionalStateRemote remote(client.get());
    EXPECT_EQ(runTask(remote.pull()), std::nullopt);
    runTask(remote.push(DevotionalRemoteState(), QStringLiteral("device")));
    // An empty pull alone could also mean no stored row; the log shows that no request went out.
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

} // namespace
