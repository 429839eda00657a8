/*
 * Runs the spaced repetition rules at fixed moments: grading moves a card between five boxes and
 * sets its next due day, and a second rule tells whether a card is due. Grading takes the present
 * time as an argument, so no test depends on the real date. The last test covers how a card's
 * state is written to JSON and read back, where odd numbers are accepted but other types are
 * refused.
 */
#include "features/review/application/leitner.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// Noon leaves room on both sides: adding whole days of 24 hours still reaches the expected date if
// the machine's local zone shifts its clocks by an hour in between.
const QDateTime kLeitnerNoon(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);

// An empty `due` stands for a card with no day set.
LeitnerState leitnerState(int box, const char *due, qint64 g = 0)
{
    return LeitnerState{box, QString::fromLatin1(due), g};
}

} // namespace

// The new box sets the wait: 0 days for box 1, then 1, 3, 7 and 14. From 10 March box 4 gives the
// 17th and box 5 the 24th. The old due day has no influence, and a card without a state is graded
// as if in box 1. Results are held between 1 and 5: 9 becomes 5, and -3 becomes 1.
TEST(Leitner, AnswersMoveTheCardBetweenBoxesAndDueDays)
{
    const struct
    {
        std::optional<LeitnerState> state;
        bool correct;
        int box;
        const char *due;
    } cases[] = {
        {std::nullopt, true, 2, "2026-03-11"},
        {std::nullopt, false, 1, "2026-03-10"},
        {leitnerState(1, "2026-03-01"), true, 2, "2026-03-11"},
        {leitnerState(2, ""), true, 3, "2026-03-13"},
        {leitnerState(3, ""), true, 4, "2026-03-17"},
        {leitnerState(4, ""), true, 5, "2026-03-24"},
        {leitnerState(5, ""), true, 5, "2026-03-24"},
        {leitnerState(9, ""), true, 5, "2026-03-24"},
        {leitnerState(0, ""), true, 1, "2026-03-10"},
        {leitnerState(-3, ""), true, 1, "2026-03-10"},
        {leitnerState(5, "2026-04-01"), false, 1, "2026-03-10"},
    };
    for (const auto &c : cases) {
        const LeitnerState next = Leitner::grade(c.state, c.correct, kLeitnerNoon);
        const std::string context = (c.state ? std::to_string(c.state->box) : std::string("new")) + (c.correct ? " right" : " wrong");
        EXPECT_EQ(next.box, c.box) << context;
        EXPECT_EQ(next.due, QString::fromLatin1(c.due)) << context;
        // `g` takes the moment of grading in milliseconds, for right and wrong answers alike.
        EXPECT_EQ(next.g, kLeitnerNoon.toMSecsSinceEpoch()) << context;
    }
}

TEST(Leitner, DueDaysAddWholeDaysOfTwentyFourHoursEvenWhenTheClocksGoBack)
{
    const QTimeZone berlin("Europe/Berlin");
    // Needs the system's time zone data; without it the dates below would mean nothing, so the
    // test stops here.
    ASSERT_TRUE(berlin.isValid());
    // 25 October 2026 has 25 hours in Berlin: 24 hours after 00:30 it is 23:30 the same day.
    // The clock keeps UTC; the store reads it in the local zone, here Berlin's.
    FakeClock clock(QDateTime(QDate(2026, 10, 25), QTime(0, 30), berlin));
    // The due day is read off in the zone of the time passed in, so the conversion to Berlin has
    // to come before grading.
    const QDateTime now = clock.now().toTimeZone(berlin);
    const LeitnerState next = Leitner::grade(leitnerState(1, ""), true, now);
    EXPECT_EQ(next.box, 2);
    EXPECT_EQ(next.due, QStringLiteral("2026-10-25"));
    EXPECT_EQ(now.addDays(1).date(), QDate(2026, 10, 26)) << "calendar days would give the next date";

    // Across the night the clocks go forward, 24 hours after 23:30 it is already 00:30 two
    // dates on.
    clock.setNow(QDateTime(QDate(2026, 3, 28), QTime(23, 30), berlin));
    EXPECT_EQ(Leitner::grade(leitnerState(1, ""), true, clock.now().toTimeZone(berlin)).due, QStringLiteral("2026-03-30"));
}

TEST(Leitner, ACardIsDueWithoutADayOrOnADayUpToToday)
{
    // Today itself counts as due; the 11th is the first day that does not. The box makes no
    // difference.
    const struct
    {
        std::optional<LeitnerState> state;
        bool due;
    } cases[] = {
        {std::nullopt, true},
        {leitnerState(3, ""), true},
        {leitnerState(3, "2026-03-09"), true},
        {leitnerState(3, "2026-03-10"), true},
        {leitnerState(3, "2026-03-11"), false},
        {leitnerState(5, "2026-02-01"), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Leitner::isDue(c.state, kLeitnerNoon), c.due) << (c.state ? c.state->due.toStdString() : "none");
    }
    // Padding the year to four digits keeps day keys in date order when they are compared as text.
    EXPECT_EQ(Leitner::dayKey(QDateTime(QDate(987, 1, 2), QTime(0, 0), Qt::LocalTime)), QStringLiteral("0987-01-02"));
}

TEST(LeitnerState, JsonWritesGOnlyAboveZeroAndReadsAnyNumberTruncated)
{
    EXPECT_EQ(leitnerState(2, "2026-03-11", 1773144000000).toJson(), Json::parse(R"({"box":2,"due":"2026-03-11","g":1773144000000})"));
    EXPECT_EQ(leitnerState(1, "").toJson(), Json::parse(R"({"box":1,"due":""})"));
    // Compared as text, so the order of the keys is checked too, and a negative `g` must be absent
    // rather than written as 0.
    EXPECT_EQ(toJsonString(leitnerState(1, "", -5).toJson()), QStringLiteral(R"({"box":1,"due":""})"));

    // Missing and null fields take the defaults: box 1, no day, `g` 0. Fractions are cut towards
    // zero, so 4.9 gives 4 and -2.5 gives -2. The box is not limited on reading: 12 stays 12 until
    // the card is graded. A string or a boolean in place of a number fails the whole read.
    const struct
    {
        const char *json;
        std::optional<LeitnerState> state;
    } cases[] = {
        {R"({"box":3})", leitnerState(3, "", 0)},
        {R"({})", leitnerState(1, "", 0)},
        {R"({"box":null,"due":null,"g":null})", leitnerState(1, "", 0)},
        {R"({"box":4.9,"due":"2026-01-01","g":1700000000000.7})", leitnerState(4, "2026-01-01", 1700000000000)},
        {R"({"box":-2.5,"g":-1.5})", leitnerState(-2, "", -1)},
        {R"({"box":12})", leitnerState(12, "", 0)},
        {R"({"box":"3"})", std::nullopt},
        {R"({"due":5})", std::nullopt},
        {R"({"g":"1"})", std::nullopt},
        {R"({"box":true})", std::nullopt},
    };
    for (const auto &c : cases) {
        std::optional<LeitnerState> read;
        try {
            // If decoding throws, `read` stays empty, which is how the rows expecting no state
            // pass. Only JsonDecodeError is caught, so another kind of exception still fails the
            // test.
            read = LeitnerState::fromJson(Json::parse(c.json));
        } catch (const JsonDecodeError &) {
        }
        EXPECT_EQ(read, c.state) << c.json;
    }
}
