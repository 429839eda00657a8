/*
 * Covers the onboarding funnel of the admin page from its JSON to the rows and sentences shown.
 * Decoding comes first, with its split between values that fail the funnel, values that fall back
 * and entries that are skipped. The live flow cases then separate current slides and steps from
 * retired ones, and the card model cases build on both to produce headers, step rows, guest rows
 * and finisher lines. Ages are measured against a FakeClock, so they do not depend on when the
 * tests run.
 */
#include "features/admin/application/admin_format.h"
#include "features/admin/application/admin_onboarding_card_model.h"
#include "features/admin/application/admin_onboarding_live_flow.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a decoded reply in most cases below. A function that returns a value cannot use
// ASSERT, so a missing funnel is reported and an empty one is returned, which lets the caller go
// on without dereferencing nothing.
OnboardingFunnel funnelOf(const char *json)
{
    const std::optional<OnboardingFunnel> funnel = OnboardingFunnel::fromJson(parseJson(QByteArray(json)));
    EXPECT_TRUE(funnel);
    return funnel.value_or(OnboardingFunnel{});
}

// True means that decoding threw JsonDecodeError. An empty optional counts as not refused, and
// another kind of exception passes through and fails the test.
bool refuses(const char *json)
{
    try {
        OnboardingFunnel::fromJson(parseJson(QByteArray(json)));
    } catch (const JsonDecodeError &) {
        return true;
    }
    return false;
}

TEST(AdminOnboardingFunnel, DecodesCountsRealsTextsAndListsByTheirRules)
{
    // A reply that is not an object gives no funnel at all, which is different from a wrong value
    // inside one, which throws.
    EXPECT_FALSE(OnboardingFunnel::fromJson(Json::array()));
    EXPECT_FALSE(OnboardingFunnel::fromJson(Json("funnel")));

    const OnboardingFunnel funnel
        = funnelOf(R"({"started":41.9,"completed":-2.7,"steps":[{"reached":3},"junk",{"step":"carousel","reached":2}],
        "slides":[{"slide":3,"stalled":1}],"slideReach":null,"completedAsGuest":4})");
    // Fractions are cut towards zero, so 41.9 becomes 41 and -2.7 becomes -2 rather than -3.
    EXPECT_EQ(funnel.started, 41);
    EXPECT_EQ(funnel.completed, -2);
    EXPECT_EQ(funnel.abandoned, 0);
    EXPECT_FALSE(funnel.medianMinutes);
    // The text "junk" is skipped because it is not an object, but an object without a step name
    // stays and carries the text "null".
    ASSERT_EQ(funnel.steps.size(), 2);
    EXPECT_EQ(funnel.steps[0].step, "null");
    EXPECT_EQ(funnel.steps[0].label(), "null");
    EXPECT_EQ(funnel.steps[1].label(), "Opened the carousel");
    ASSERT_EQ(funnel.slides.size(), 1);
    // A number used as a slide name is kept as its text.
    EXPECT_EQ(funnel.slides[0].slide, "3");
    EXPECT_TRUE(funnel.slideReach.isEmpty());
    // The guest counts sit on the funnel object itself.
    EXPECT_EQ(funnel.guestStats.completedAsGuest, 4);
    // A median of zero is a real value and must stay distinct from an absent one, which leaves the
    // optional empty.
    EXPECT_EQ(funnelOf(R"({"medianMinutes":0})").medianMinutes, 0.0);

    // These throw instead of falling back: text where a number belongs, an object where a list
    // belongs, a boolean count, and a finisher whose platform or minutes have the wrong kind.
    for (const char *bad : {R"({"started":"41"})", R"({"medianMinutes":"8"})", R"({"steps":{}})", R"({"steps":[{"reached":true}]})",
             R"({"guestsLaterSignedIn":"1"})", R"({"finishers":[{"deviceId":"abc","platform":7}]})",
             R"({"finishers":[{"deviceId":"abc","minutes":"12"}]})"}) {
        EXPECT_TRUE(refuses(bad)) << bad;
    }
}

TEST(AdminOnboardingFunnel, TheDwellListIsReadByTheOnboardingDecoder)
{
    const OnboardingFunnel funnel = funnelOf(R"({"dwell":[{"slide":"welcome","avgMs":4230.9},{"avgMs":1},7]})");
    ASSERT_EQ(funnel.dwell.size(), 2);
    EXPECT_EQ(funnel.dwell[0].avgMs, 4230);
    EXPECT_EQ(funnel.dwell[1].slide, "null");
    // The dwell record's own strict keys fail the whole funnel.
    EXPECT_TRUE(refuses(R"({"dwell":[{"slide":"welcome","avgMs":10,"medianMs":"x"}]})"));
}

TEST(AdminOnboardingFunnel, FinishersNeedADeviceIdAndReadTheirFlagsOnlyAsBooleans)
{
    // Seven finishers go in and four come out, since an empty, numeric or missing device id drops
    // the entry. The one finished "yesterday" stays, merely without a time.
    const OnboardingFunnel funnel = funnelOf(R"({"finishers":[{"deviceId":""},{"deviceId":12345},{"platform":"linux"},
        {"deviceId":"3f9a01bc77aa","platform":null,"asGuest":"true","hasAccount":1,"completedAt":"2026-01-01T10:00:00Z","minutes":12},
        {"deviceId":"abc","platform":"linux","asGuest":true,"hasAccount":true,"completedAt":"2026-01-01T12:30:00+02:00"},
        {"deviceId":"def","completedAt":"2026-01-01T09:15:00"},{"deviceId":"ghi","completedAt":"yesterday"}]})");
    ASSERT_EQ(funnel.finishers.size(), 4);
    const OnboardingFinisher &first = funnel.finishers[0];
    EXPECT_EQ(first.platform, "");
    // The text "true" and the number 1 are not JSON booleans, so both flags stay false and do not
    // fail the funnel.
    EXPECT_FALSE(first.asGuest);
    EXPECT_FALSE(first.hasAccount);
    EXPECT_EQ(first.minutes, 12.0);
    ASSERT_TRUE(first.completedAt);
    EXPECT_EQ(first.completedAt->timeSpec(), Qt::UTC);
    EXPECT_EQ(first.completedAt->toMSecsSinceEpoch(), QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
    // The short reference is the first eight characters of the id; a shorter id such as "abc" is
    // used whole.
    EXPECT_EQ(first.deviceRef(), "3f9a01bc");

    const OnboardingFinisher &second = funnel.finishers[1];
    EXPECT_TRUE(second.asGuest && second.hasAccount);
    EXPECT_FALSE(second.minutes);
    ASSERT_TRUE(second.completedAt);
    EXPECT_EQ(second.completedAt->timeSpec(), Qt::UTC);
    // The +02:00 offset is applied on decoding: 12:30 becomes 10:30 UTC.
    EXPECT_EQ(*second.completedAt, QDateTime(QDate(2026, 1, 1), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(second.deviceRef(), "abc");

    ASSERT_TRUE(funnel.finishers[2].completedAt);
    // A time without an offset is taken as local and keeps its clock reading, so the check
    // compares the time of day and holds in whatever zone the test runs.
    EXPECT_EQ(funnel.finishers[2].completedAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(funnel.finishers[2].completedAt->time(), QTime(9, 15));
    EXPECT_FALSE(funnel.finishers[3].completedAt);
}

TEST(AdminOnboardingLiveFlow, TellsTheCurrentCarouselFromOlderBuilds)
{
    for (const char *retired : {"overview", "demo", "i_am", "signed_in"}) {
        EXPECT_TRUE(isRetiredSlide(QString::fromUtf8(retired))) << retired;
    }
    // The last two live ids have no wording of their own; being unknown to the labels does not
    // make a slide retired.
    for (const char *live : {"welcome", "appearance", "nav_swap", "notifications", "library_setup"}) {
        EXPECT_FALSE(isRetiredSlide(QString::fromUtf8(live))) << live;
    }
    EXPECT_TRUE(isRetiredStep("signed_in"));
    EXPECT_FALSE(isRetiredStep("carousel"));

    // Entries with a count of zero or less are left out, so a summary can come back empty. The
    // others keep the order they were given in.
    EXPECT_EQ(retiredSummary({{0, "Welcome"}, {12, "What's inside"}}), "What's inside 12");
    EXPECT_EQ(retiredSummary({{12, "What's inside"}, {4, "Everything connects"}}), "What's inside 12 · Everything connects 4");
    EXPECT_EQ(retiredSummary({{0, "Welcome"}, {-1, "Demo"}}), "");
}

TEST(AdminOnboardingLiveFlow, FinisherAgeCountsWholeUnitsOnTheGivenClock)
{
    const FakeClock clock;
    const QDateTime now = clock.now();
    EXPECT_EQ(finisherAge(std::nullopt, clock), "");
    // Units are cut, not rounded: 61 minutes is 1h and 23 hours 59 minutes is still 23h. A finish
    // one hour in the future, as a device with a wrong clock could send, reads as just now.
    const QList<QPair<qint64, QString>> cases{{59, "just now"}, {12 * 60, "12m ago"}, {61 * 60, "1h ago"}, {(23 * 60 + 59) * 60, "23h ago"},
        {24 * 3600, "1d ago"}, {-3600, "just now"}};
    for (const auto &[secondsAgo, text] : cases) {
        EXPECT_EQ(finisherAge(now.addSecs(-secondsAgo), clock), text) << secondsAgo;
    }
}

TEST(AdminOnboardingCardModel, TheHeaderCaptionAndMinutesText)
{
    // The share is completed over started less existing: 6 / (10 - 2) is 75%. When that difference
    // is zero the header says "no runs" instead of dividing.
    EXPECT_EQ(onboardingFunnelHeader(funnelOf(R"({"started":10,"existing":2,"completed":6})"), "7d"), "75% finish · 7d");
    EXPECT_EQ(onboardingFunnelHeader(funnelOf(R"({"started":3,"existing":3,"completed":1})"), "24h"), "no runs · 24h");
    // Not capped: more completions than eligible starts.
    EXPECT_EQ(onboardingFunnelHeader(funnelOf(R"({"started":2,"completed":3})"), "1h"), "150% finish · 1h");

    // The number finished belongs to the part about skipping the tour, so with no skips it is not
    // mentioned even though it is 2.
    EXPECT_EQ(onboardingFunnelCaption(funnelOf(R"({"skippedTour":0,"skippedCompleted":2})")),
        "Installs that began onboarding · abandoned = untouched for 24h");
    EXPECT_EQ(onboardingFunnelCaption(funnelOf(R"({"medianMinutes":8,"skippedTour":3,"skippedCompleted":1,"existing":2})")),
        "Installs that began onboarding · abandoned = untouched for 24h · median 8.0 min to finish · 3 skipped the tour (1 finished) · 2 "
        "signed in to an existing account instead");

    // From 60 minutes the text switches to hours, and from 10 it drops the decimal. The unit is
    // chosen before rounding, so 59.5 reads as 60 min and not as 1.0 h.
    const QList<QPair<double, QString>> minutes{
        {75, "1.3 h"}, {90, "1.5 h"}, {60, "1.0 h"}, {8, "8.0 min"}, {4.25, "4.3 min"}, {12.6, "13 min"}, {10, "10 min"}, {59.5, "60 min"}};
    for (const auto &[value, text] : minutes) {
        EXPECT_EQ(formatOnboardingMinutes(value), text) << value;
    }
}

TEST(AdminOnboardingCardModel, FormatDwellMs)
{
    // Here the seconds are rounded before minutes are split off, so 59500 ms becomes 60 seconds
    // and reads 1m 00s. Below 10000 ms one decimal is kept, which is why 9960 reads 10.0s and
    // 10000 reads 10s.
    const QList<QPair<qint64, QString>> cases{{0, "0.0s"}, {4230, "4.2s"}, {9960, "10.0s"}, {10000, "10s"}, {42000, "42s"},
        {59500, "1m 00s"}, {65000, "1m 05s"}, {600000, "10m 00s"}};
    for (const auto &[ms, text] : cases) {
        EXPECT_EQ(formatDwellMs(ms), text) << ms;
    }
}

TEST(AdminOnboardingCardModel, StepRowsShareTheFirstStepsBaseAndKeepRetiredStepsForTheNote)
{
    const OnboardingFunnel funnel = funnelOf(R"({"steps":[{"step":"signed_in","reached":30},{"step":"carousel","reached":20},
        {"step":"profile","reached":12}],"dwell":[{"slide":"profile","avgMs":1200},{"slide":"profile","avgMs":9000},
        {"slide":"carousel","avgMs":3000}]})");
    // The base of 30 comes from the signed_in step, whose own row is hidden, so a retired step
    // still sets the scale.
    EXPECT_EQ(onboardingFunnelBase(funnel), 30);
    const QList<OnboardingStepRow> rows = onboardingStepRows(funnel);
    // A hidden step keeps its place in the list, so rows and steps share the same indexes.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].kind, OnboardingStepRowKind::hidden);
    // Without slides reached the carousel is a plain row with its own time.
    EXPECT_EQ(rows[1].kind, OnboardingStepRowKind::plain);
    EXPECT_EQ(rows[1].note, "3.0s");
    // The first dwell element of a key gives its time.
    EXPECT_EQ(rows[2].label, "Profile step");
    EXPECT_EQ(rows[2].note, "1.2s");
    EXPECT_EQ(onboardingRetiredNote(onboardingRetiredStepsSummary(funnel)), "Older builds: Created account 30");
    // A retired step that nobody reached gives an empty summary, and an empty summary gives no
    // note.
    EXPECT_EQ(onboardingRetiredNote(onboardingRetiredStepsSummary(funnelOf(R"({"steps":[{"step":"signed_in","reached":0}]})"))), "");
    EXPECT_EQ(onboardingFunnelBase(funnelOf("{}")), 0);

    const OnboardingFunnel withSlides
        = funnelOf(R"({"steps":[{"step":"carousel","reached":5}],"slideReach":[{"slide":"welcome","reached":5}]})");
    EXPECT_EQ(onboardingStepRows(withSlides).first().kind, OnboardingStepRowKind::carousel);
}

TEST(AdminOnboardingCardModel, TheCarouselSplitsLiveSlidesFromRetiredOnes)
{
    const OnboardingFunnel funnel = funnelOf(R"({"slideReach":[{"slide":"welcome","reached":9},{"slide":"overview","reached":12},
        {"slide":"notifications","reached":6},{"slide":"demo","reached":4},{"slide":"library_setup","reached":3},{"slide":"nav_swap","reached":2}],
        "dwell":[{"slide":"notifications","avgMs":42000}]})");
    // The reply's order is kept with the retired slides taken out. An id without its own wording
    // is shown as it is, and a slide without dwell data gets an empty note.
    EXPECT_EQ(onboardingCarouselSubRows(funnel.slideReach, funnel.dwell),
        (QList<OnboardingSubRow>{{"Welcome", 9, ""}, {"notifications", 6, "42s"}, {"library_setup", 3, ""}, {"Quick access", 2, ""}}));
    EXPECT_EQ(onboardingCarouselRetiredSummary(funnel.slideReach), "What's inside 12 · Everything connects 4");
    EXPECT_TRUE(onboardingCarouselNote(funnel.dwell).startsWith("Time = average active viewing"));
    EXPECT_TRUE(onboardingCarouselNote({}).startsWith("No slide timing yet"));
    EXPECT_EQ(onboardingFinishedNote(),
        "By device, newest first — tap a row to copy its full device id. \"guest\" finished with no account; \"account\" has signed in "
        "since.");

    // Stalled slides are split the same way, with the retired ones moved to a summary of their
    // own.
    const OnboardingFunnel stalls = funnelOf(R"({"slides":[{"slide":"appearance","stalled":3},{"slide":"overview","stalled":2}]})");
    EXPECT_EQ(onboardingStalledSlides(stalls.slides), (QList<OnboardingSubRow>{{"Appearance", 3, ""}}));
    EXPECT_EQ(onboardingStalledRetiredSummary(stalls.slides), "What's inside 2");
}

TEST(AdminOnboardingCardModel, GuestRowsAndFinisherLines)
{
    EXPECT_TRUE(funnelOf("{}").guestStats.isEmpty());
    // With no guests who finished there is nothing to take a share of, so the row shows the bare
    // count.
    EXPECT_EQ(onboardingGuestRows(funnelOf(R"({"completedAsGuest":0,"guestsLaterSignedIn":4})").guestStats)[1].value, "4");
    // One of eight is 12.5%, which rounds up to 13%.
    EXPECT_EQ(onboardingGuestRows(funnelOf(R"({"completedAsGuest":8,"guestsLaterSignedIn":1,"completedWithAccount":5})").guestStats),
        (QList<OnboardingGuestRow>{
            {"Finished as a guest", "8"}, {"Guests who later created an account", "1 · 13%"}, {"Finished with an account", "5"}}));

    const FakeClock clock;
    const OnboardingFunnel funnel = funnelOf(R"({"finishers":[{"deviceId":"3f9a01bc77","platform":"linux","hasAccount":true,
        "asGuest":true,"completedAt":"2026-01-01T10:00:00Z","minutes":12},{"deviceId":"abc","platform":"","asGuest":true},
        {"deviceId":"xyz","platform":"web","minutes":12.5}]})");
    // This finisher has both flags set, and having an account since outweighs having finished as a
    // guest.
    const OnboardingFinisherLine account = onboardingFinisherLine(funnel.finishers[0], clock);
    EXPECT_EQ(account.device, "linux · 3f9a01bc");
    // The finish was at 10:00 UTC, so "2h ago" relies on the default FakeClock standing between
    // 12:00 and 13:00 UTC on that day.
    EXPECT_EQ(account.detail, "account · 2h ago · 12.0 min");
    const OnboardingFinisherLine guest = onboardingFinisherLine(funnel.finishers[1], clock);
    // An empty platform shows as a question mark. Without a finish time and minutes the detail
    // shrinks to the status alone.
    EXPECT_EQ(guest.device, "? · abc");
    EXPECT_EQ(guest.detail, "guest");
    // With neither flag set the finisher counts as signed in.
    EXPECT_EQ(onboardingFinisherLine(funnel.finishers[2], clock).detail, "signed in · 12.5 min");
    EXPECT_EQ(formatFinisherMinutes(0.1), "0.1");
    // Whole minutes get a trailing ".0", but a value this large switches to exponent form.
    EXPECT_EQ(formatFinisherMinutes(1e21), "1e+21");
    EXPECT_EQ(onboardingDeviceCopiedText(funnel.finishers[0]), "Device id copied — 3f9a01bc…");
}

} // namespace
