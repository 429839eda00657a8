#include "features/letters/domain/letter_narration_follow.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Sections of 4, 2 and 3 paragraphs: queue indexes 0–3, 4–5 and 6–8.
LetterBody bodyOfCounts(const QString &id, const QList<int> &counts)
{
    LetterBody body;
    body.id = id;
    for (int i = 0; i < counts.size(); ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i);
        for (int j = 0; j < counts[i]; ++j) {
            section.paragraphs << QStringLiteral("p");
        }
        body.sections << section;
    }
    return body;
}

} // namespace

TEST(LetterNarrationFollowTest, NarratedPositionOfAQueueIndex)
{
    const LetterBody body = bodyOfCounts(QStringLiteral("b"), {4, 0, 2, 3});
    const std::optional<QString> track = QStringLiteral("letter:b");
    struct Case
    {
        std::optional<QString> track;
        int index;
        std::optional<LetterNarratedPosition> expected;
    };
    const QList<Case> cases = {
        {track, 0, LetterNarratedPosition{0, 0}},
        {track, 3, LetterNarratedPosition{3, 0}},
        // The empty section is passed over.
        {track, 4, LetterNarratedPosition{0, 2}},
        {track, 8, LetterNarratedPosition{2, 3}},
        // A longer queue than the body, a negative index.
        {track, 9, std::nullopt},
        {track, -1, std::nullopt},
        // Another letter, a hymn, nothing loaded.
        {QStringLiteral("letter:other"), 1, std::nullopt},
        {QStringLiteral("hymn-1"), 1, std::nullopt},
        {std::nullopt, 1, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(letterNarratedPosition(c.track, c.index, body), c.expected)
            << c.track.value_or(QStringLiteral("none")).toStdString() << " " << c.index;
    }
    EXPECT_EQ(letterParagraphKey(LetterNarratedPosition{2, 1}), QStringLiteral("1:2"));
}

TEST(LetterNarrationFollowTest, FollowsEachNewParagraphOnceAndHoldsSixSecondsAfterADrag)
{
    FakeClock clock;
    LetterNarrationFollow follow(clock);
    EXPECT_EQ(follow.follow(LetterNarratedPosition{3, 0}), QStringLiteral("0:3"));
    EXPECT_EQ(follow.follow(LetterNarratedPosition{0, 1}), QStringLiteral("1:0"));
    // The same paragraph again (a pause and resume) scrolls no more.
    EXPECT_EQ(follow.follow(LetterNarratedPosition{0, 1}), std::nullopt);
    // Nothing narrated here.
    EXPECT_EQ(follow.follow(std::nullopt), std::nullopt);
    // A seek back follows the earlier paragraph again.
    EXPECT_EQ(follow.follow(LetterNarratedPosition{3, 0}), QStringLiteral("0:3"));

    follow.noteUserScroll();
    EXPECT_EQ(follow.suspendedUntilMs(), clock.nowMs() + 6000);
    clock.advance(3s);
    // Within the hold: skipped and not remembered.
    EXPECT_EQ(follow.follow(LetterNarratedPosition{1, 1}), std::nullopt);
    EXPECT_EQ(follow.lastFollowedParagraph(), QStringLiteral("0:3"));
    // A further drag pushes the end out.
    follow.noteUserScroll();
    clock.advance(4s);
    EXPECT_EQ(follow.follow(LetterNarratedPosition{1, 1}), std::nullopt);
    clock.advance(2s);
    EXPECT_EQ(follow.follow(LetterNarratedPosition{1, 1}), QStringLiteral("1:1"));
}

TEST(LetterNarrationFollowTest, LeavingStopsOnlyThisLettersNarration)
{
    struct Case
    {
        std::optional<QString> track;
        std::optional<QString> bodyId;
        bool stops;
    };
    const QList<Case> cases = {
        {QStringLiteral("letter:route-id"), std::nullopt, true},
        {QStringLiteral("letter:body-id"), QStringLiteral("body-id"), true},
        {QStringLiteral("letter:route-id"), QStringLiteral("body-id"), true},
        // A body that failed to load still stops the narration under the route's id only.
        {QStringLiteral("letter:body-id"), std::nullopt, false},
        {QStringLiteral("letter:another"), QStringLiteral("body-id"), false},
        {QStringLiteral("confession:route-id"), std::nullopt, false},
        {QStringLiteral("bible:kjv:GEN"), std::nullopt, false},
        {std::nullopt, QStringLiteral("body-id"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(letterNarrationStopsOnLeave(c.track, QStringLiteral("route-id"), c.bodyId), c.stops)
            << c.track.value_or(QStringLiteral("none")).toStdString();
    }
}
