/*
 * Decodes the admin billing reply into a snapshot and pins how tolerant each part of it is. Some
 * values fall back when absent or unreadable, some fail the whole reply with the name of their
 * key, and list entries that are not objects are skipped. The later cases check the labels that
 * decoded kinds, owners and platforms get on the cards. Decoding runs on a fixed clock, because a
 * reply without a usable time takes the clock's time.
 */
#include "features/admin/application/admin_billing_service.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Serves both as the time on the fake clock and as the expected fallback, so the two cannot drift
// apart.
const QDateTime kAdminDecodeMoment(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

// The clock lives just for this call, so a snapshot may keep the time it read but no reference to
// the clock. Decoding errors pass through to the caller, which one case below relies on.
AdminBillingSnapshot decodeAdminSnapshot(const char *reply)
{
    const FakeClock clock(kAdminDecodeMoment);
    return AdminBillingSnapshot::fromJson(parseJson(QByteArray(reply)), clock);
}

TEST(AdminSnapshot, TheWindowAndTheTimeFallBackAsTheBackendLeavesThemOut)
{
    // Hours win over days, days are multiplied by 24, and neither gives 720, which is 30 days. A
    // null counts as absent, so days 1 then gives 24. Fractions are cut towards zero, and numbers
    // beyond the range of qint64 are held at its maximum, since converting such a double directly
    // is undefined in C++.
    const struct
    {
        const char *reply;
        qint64 hours;
    } windows[] = {
        {"{}", 720},
        {R"({"days":7})", 168},
        {R"({"hours":24.9})", 24},
        {R"({"hours":-2.7})", -2},
        {R"({"hours":48,"days":7})", 48},
        {R"({"hours":null,"days":1})", 24},
        {R"({"hours":1e300})", std::numeric_limits<qint64>::max()},
        {R"({"hours":18446744073709551615})", std::numeric_limits<qint64>::max()},
    };
    for (const auto &w : windows) {
        EXPECT_EQ(decodeAdminSnapshot(w.reply).hours, w.hours) << w.reply;
    }

    // An unreadable time falls back to the clock even when it has the wrong kind, unlike the
    // numbers in the next case, which throw.
    const struct
    {
        const char *reply;
        QDateTime at;
    } times[] = {
        {"{}", kAdminDecodeMoment},
        {R"({"generatedAt":"about noon"})", kAdminDecodeMoment},
        {R"({"generatedAt":12})", kAdminDecodeMoment},
        {R"({"generatedAt":"2026-02-27T08:15:00Z"})", QDateTime(QDate(2026, 2, 27), QTime(8, 15), Qt::UTC)},
    };
    for (const auto &t : times) {
        const QDateTime generated = decodeAdminSnapshot(t.reply).generatedAt;
        EXPECT_EQ(generated, t.at) << t.reply;
        // Comparing two QDateTime values compares the moment and not the zone, so the conversion
        // to local time needs its own check.
        EXPECT_EQ(generated.timeSpec(), Qt::LocalTime) << t.reply;
    }
    EXPECT_DOUBLE_EQ(decodeAdminSnapshot(R"({"totalSpendUsd":12.5})").totalSpendUsd, 12.5);
    EXPECT_DOUBLE_EQ(decodeAdminSnapshot("{}").totalSpendUsd, 0);
}

TEST(AdminSnapshot, AValueOfTheWrongKindFailsTheWholeSnapshotNamingItsKey)
{
    // The expected key is the innermost one at fault: a bad count inside the list of kinds names
    // "requests", while a list of the wrong kind names "kinds" itself.
    const struct
    {
        const char *reply;
        const char *key;
    } cases[] = {
        {R"({"hours":"24"})", "hours"},
        {R"({"days":true})", "days"},
        {R"({"totalSpendUsd":"3"})", "totalSpendUsd"},
        {R"({"metrics":{"kinds":{}}})", "kinds"},
        {R"({"metrics":{"kinds":[{"requests":"9"}]}})", "requests"},
        {R"({"metrics":{"users":{"total":[1]}}})", "total"},
        {R"({"metrics":{"topUsers":[{"requests":false}]}})", "requests"},
        {R"({"metrics":{"devicePlatforms":"ios"}})", "devicePlatforms"},
        // The usage records' numbers never fail, but their lists do, "daily" included.
        {R"({"metrics":{"features":{"screens":{}}}})", "screens"},
        {R"({"metrics":{"features":{"daily":"x"}}})", "daily"},
        {R"({"metrics":{"bible":{"sheets":1}}})", "sheets"},
        {R"({"metrics":{"bible":{"panels":{}}}})", "panels"},
        {R"({"metrics":{"bible":{"actions":"share"}}})", "actions"},
        {R"({"metrics":{"bible":{"daily":true}}})", "daily"},
        {R"({"metrics":{"insights":{"sections":{}}}})", "sections"},
        {R"({"metrics":{"insights":{"scopes":"book"}}})", "scopes"},
        {R"({"metrics":{"insights":{"books":2}}})", "books"},
        {R"({"metrics":{"insights":{"daily":{}}}})", "daily"},
        {R"({"metrics":{"themes":{"inUse":{}}}})", "inUse"},
        {R"({"metrics":{"themes":{"picks":"sepia"}}})", "picks"},
        {R"({"metrics":{"themes":{"sources":3}}})", "sources"},
    };
    for (const auto &c : cases) {
        try {
            decodeAdminSnapshot(c.reply);
            // Reached when nothing was thrown. The failure is recorded and the loop goes on, so
            // one run reports each reply that decoded.
            ADD_FAILURE() << c.reply << " decoded";
        } catch (const JsonDecodeError &error) {
            EXPECT_EQ(error.key(), QString::fromUtf8(c.key)) << c.reply;
        }
    }
}

TEST(AdminSnapshot, TheUsageRecordsAreHandedOnByTheirKeysAndAnythingButAnObjectIsNone)
{
    const AdminBillingSnapshot full = decodeAdminSnapshot(R"({"metrics":{
        "features":{"people":"many","screens":[{"screen":"bible","people":3}]},
        "bible":{"opens":2},"insights":{"opens":1},"themes":{"devices":4}}})");
    ASSERT_TRUE(full.metrics);
    ASSERT_TRUE(full.metrics->features);
    // The text "many" becomes 0 here; the same mistake in the billing counts would throw.
    EXPECT_EQ(full.metrics->features->people, 0);
    EXPECT_EQ(full.metrics->features->screens.size(), 1);
    EXPECT_EQ(full.metrics->bible->opens, 2);
    EXPECT_EQ(full.metrics->insights->opens, 1);
    EXPECT_EQ(full.metrics->themes->devices, 4);

    // A list, a text, a null and a number each leave their record empty without failing the
    // snapshot.
    const AdminBillingSnapshot none = decodeAdminSnapshot(R"({"metrics":{"features":[],"bible":"x","insights":null,"themes":7}})");
    EXPECT_FALSE(none.metrics->features);
    EXPECT_FALSE(none.metrics->bible);
    EXPECT_FALSE(none.metrics->insights);
    EXPECT_FALSE(none.metrics->themes);
}

TEST(AdminSnapshot, MetricsKeepTheReplyOrderAndTheirAbsentValues)
{
    // Metrics that are not an object are absent, which differs from an empty object: that gives
    // metrics with empty parts.
    EXPECT_FALSE(decodeAdminSnapshot(R"({"metrics":[]})").metrics);
    EXPECT_FALSE(decodeAdminSnapshot(R"({"metrics":"none"})").metrics);

    const AdminBillingSnapshot empty = decodeAdminSnapshot(R"({"metrics":{}})");
    ASSERT_TRUE(empty.metrics);
    EXPECT_FALSE(empty.metrics->users);
    EXPECT_FALSE(empty.metrics->devices);
    EXPECT_FALSE(empty.metrics->error);
    EXPECT_TRUE(empty.metrics->kinds.isEmpty());
    EXPECT_TRUE(empty.metrics->platforms.isEmpty());
    EXPECT_TRUE(empty.metrics->topUsers.isEmpty());
    EXPECT_TRUE(empty.metrics->devicePlatforms.isEmpty());
    EXPECT_EQ(empty.metrics->totalRequests(), 0);

    // An error that is not text is dropped, so the number 5 does not count as a reported error.
    EXPECT_FALSE(decodeAdminSnapshot(R"({"metrics":{"error":5}})").metrics->error);
    EXPECT_EQ(decodeAdminSnapshot(R"({"metrics":{"error":"broken"}})").metrics->error, QStringLiteral("broken"));

    // The lists mix good entries with bare values, missing names and names of the wrong kind, to
    // show which of them drop an entry and which replace a field.
    const AdminBillingSnapshot full = decodeAdminSnapshot(R"({"metrics":{
        "users":{"total":10,"new":2,"active":4.8,"withDevice":7},
        "devices":{"total":12,"guests":3,"newGuests":1,"activeGuests":2,"new":5,"active":6},
        "kinds":[{"kind":"b","requests":2},7,{"requests":9,"usd":0.25,"tokens":1200,"accounts":1,"devices":2},null],
        "topUsers":[{"ref":"","requests":3},{"ref":7},{"ref":"ab12","owner":"device","requests":1},{"ref":"cd","owner":5}],
        "platforms":[{"platform":"linux","users":3},{"users":1}]}})");
    const AdminMetrics &metrics = *full.metrics;
    ASSERT_TRUE(metrics.users);
    EXPECT_EQ(metrics.users->active, 4);
    // Absent and zero are kept apart: a reply without this count says nothing about it, while a 0
    // is a reported figure.
    EXPECT_EQ(metrics.users->noDevice, std::nullopt);
    EXPECT_EQ(decodeAdminSnapshot(R"({"metrics":{"users":{"noDevice":0}}})").metrics->users->noDevice, std::optional<qint64>(0));
    ASSERT_TRUE(metrics.devices);
    EXPECT_EQ(metrics.devices->guests, 3);
    EXPECT_EQ(metrics.devices->activeGuests, 2);

    // The 7 and the null are skipped. The object without a kind stays under the name "null", and
    // the order is that of the reply, with 2 requests ahead of 9.
    ASSERT_EQ(metrics.kinds.size(), 2);
    EXPECT_EQ(metrics.kinds[0].kind, QStringLiteral("b"));
    EXPECT_EQ(metrics.kinds[1].kind, QStringLiteral("null"));
    EXPECT_EQ(metrics.kinds[1].label(), QStringLiteral("Null"));
    // The total is the sum over the kinds that were kept, 2 + 9.
    EXPECT_EQ(metrics.totalRequests(), 11);

    ASSERT_EQ(metrics.topUsers.size(), 4);
    // An empty or non-text reference gets a fixed wording in its place, so the row is not lost.
    EXPECT_EQ(metrics.topUsers[0].ref, QStringLiteral("no account id"));
    EXPECT_EQ(metrics.topUsers[1].ref, QStringLiteral("no account id"));
    EXPECT_TRUE(metrics.topUsers[2].isDevice());
    // An owner that is not text is left empty, and such a row does not count as a device.
    EXPECT_FALSE(metrics.topUsers[3].isDevice());
    EXPECT_EQ(metrics.topUsers[3].owner, std::nullopt);

    ASSERT_EQ(metrics.platforms.size(), 2);
    EXPECT_EQ(metrics.platforms[1].platform, QStringLiteral("null"));
}

TEST(AdminSnapshot, KindAndPlatformLabelsReadAsTheCardsShowThem)
{
    // Underscores become spaces, those at the ends are dropped and the first letter is raised. A
    // name made of underscores has no words left, so it is shown as it came.
    const struct
    {
        const char *kind;
        const char *label;
    } kinds[] = {
        {"interpretive_weight", "Interpretive weight"},
        {"_topic_scan_", "Topic scan"},
        {"__", "__"},
        {"", ""},
        {"null", "Null"},
        {"Chat", "Chat"},
    };
    for (const auto &k : kinds) {
        KindUsage usage;
        usage.kind = QString::fromUtf8(k.kind);
        EXPECT_EQ(usage.label(), QString::fromUtf8(k.label)) << k.kind;
    }

    // Users are a fallback, named when accounts and devices are both zero; with one account the
    // five users are not shown. A zero part is left out, and each noun follows its own count.
    const struct
    {
        qint64 accounts;
        qint64 devices;
        qint64 users;
        const char *owners;
    } owners[] = {
        {3, 1, 0, "3 accounts · 1 device"},
        {0, 0, 1, "1 user"},
        {0, 0, 0, "0 users"},
        {1, 0, 5, "1 account"},
        {0, 12, 5, "12 devices"},
    };
    for (const auto &o : owners) {
        KindUsage usage;
        usage.accounts = o.accounts;
        usage.devices = o.devices;
        usage.users = o.users;
        EXPECT_EQ(usage.ownersLabel(), QString::fromUtf8(o.owners)) << o.owners;
    }

    // Known platforms are matched by exact case: "IOS" is not "ios", so it goes the general way,
    // which raises the first letter and leaves the rest alone. An empty name reads as Unknown.
    const struct
    {
        const char *platform;
        const char *label;
    } platforms[] = {
        {"ios", "iOS"},
        {"IOS", "IOS"},
        {"android", "Android"},
        {"macos", "macOS"},
        {"windows", "Windows"},
        {"linux", "Linux"},
        {"web", "Web"},
        {"", "Unknown"},
        {"freebsd", "Freebsd"},
    };
    for (const auto &p : platforms) {
        PlatformShare share;
        share.platform = QString::fromUtf8(p.platform);
        EXPECT_EQ(share.label(), QString::fromUtf8(p.label)) << p.platform;
    }
}

} // namespace
