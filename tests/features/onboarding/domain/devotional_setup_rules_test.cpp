/*
 * Follows the devotional questionnaire from chosen answers to the profile that is stored. Answers
 * are option indexes, one per question, and question 2, the depth, decides which reading modes
 * question 3 offers. The tests choose answers, look at the question as it would be shown, and
 * build a profile from the answers, an existing profile and a clock. What they guard most is that
 * an index stays within the offered options and that settings the questionnaire does not ask about
 * survive.
 */
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/onboarding/domain/devotional_setup_rules.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

using Mode = ScriptureReadingMode;

// A stored profile whose own settings the questionnaire must carry over.
DevotionalProfile storedProfile()
{
    DevotionalProfile stored = DevotionalProfile::defaultProfile();
    stored.cadence = DevotionalCadence::fewTimesWeek;
    stored.translationId = QStringLiteral("web");
    stored.language = QStringLiteral("es");
    stored.freeOrder = false;
    stored.faithStage = FaithStage::seeker;
    stored.readingMode = Mode::ntYear;
    // Stands for a key this code does not know, which must come through the questionnaire
    // unchanged.
    stored.unknownJson = Json{{"futureKey", 7}};
    return stored;
}

} // namespace

TEST(DevotionalSetupRules, TheModesOfferedFollowTheDepth)
{
    // The order is part of the contract: a mode's position here is the answer index stored for
    // question 3, so 4 is rovoder and 5 is genreWeekly.
    EXPECT_EQ(devotionalSetupModes(DevotionalDepth::chapter),
        (QList<Mode>{Mode::curated, Mode::shuffle, Mode::wholeCanon, Mode::canonical, Mode::rovoder, Mode::genreWeekly, Mode::ntYear,
            Mode::psalmsProverbs}));
    for (const DevotionalDepth depth : {DevotionalDepth::verse, DevotionalDepth::passage}) {
        EXPECT_EQ(devotionalSetupModes(depth), (QList<Mode>{Mode::curated, Mode::shuffle})) << wireName(depth).toStdString();
    }
    // The mode page lists exactly the labels of those modes, in the same order.
    const DevotionalSetupQ full = devotionalSetupQuestionFor(3, kDevotionalSetupInitialAnswers);
    ASSERT_EQ(full.options.size(), 8);
    EXPECT_EQ(full.options[4], QStringLiteral("Orlenby — the whole Bible in a year"));
    EXPECT_EQ(full.subtitle, devotionalSetupQuestions()[3].subtitle);
}

TEST(DevotionalSetupRules, AShorterDepthResetsAModeItNoLongerOffers)
{
    DevotionalSetupAnswers answers = kDevotionalSetupInitialAnswers;
    answers = devotionalSetupChoose(answers, 2, 2); // "A full chapter"
    answers = devotionalSetupChoose(answers, 3, 5); // "Genre plan — a different genre each day"
    EXPECT_EQ(answers[3], 5);
    answers = devotionalSetupChoose(answers, 2, 1); // "A short passage"
    // Index 5 does not exist among the two modes of a passage, so the answer goes back to 0, the
    // guided rotation, as soon as the depth changes.
    EXPECT_EQ(answers[3], 0);
    const DevotionalSetupQ modes = devotionalSetupQuestionFor(3, answers);
    EXPECT_EQ(modes.options, (QStringList{QStringLiteral("A guided rotation"), QStringLiteral("Shuffle — surprise me")}));
    EXPECT_EQ(modes.subtitle, kDevotionalSetupShortModeSubtitle);

    // A mode the shorter depth still offers is kept.
    answers = devotionalSetupChoose(kDevotionalSetupInitialAnswers, 3, 1);
    answers = devotionalSetupChoose(answers, 2, 0); // "A single verse to dwell on"
    EXPECT_EQ(answers[3], 1);
    FakeClock clock;
    const DevotionalProfile profile = _profileFromAnswers(DevotionalProfile::defaultProfile(), answers, clock);
    EXPECT_EQ(profile.readingMode, Mode::shuffle);
    EXPECT_EQ(profile.depth, DevotionalDepth::verse);
}

TEST(DevotionalSetupRules, StoredAnswersBeyondTheirOptionsAreClampedAtDisplayAndAtUse)
{
    // Each index is clamped to its question: 9 becomes 3, the last of four options, and -3 becomes
    // 0. The 7 stays, because depth 2 offers eight modes.
    const DevotionalSetupAnswers wild = {9, -3, 2, 7};
    EXPECT_EQ(devotionalSetupSelectedIndex(0, wild), 3);
    EXPECT_EQ(devotionalSetupSelectedIndex(1, wild), 0);
    EXPECT_EQ(devotionalSetupSelectedIndex(3, wild), 7);
    // With depth 0 only two modes remain, so 7 is clamped to 1. The profile built below must agree
    // with the option shown, hence shuffle.
    const DevotionalSetupAnswers shortDepth = {0, 0, 0, 7};
    EXPECT_EQ(devotionalSetupSelectedIndex(3, shortDepth), 1);
    FakeClock clock;
    const DevotionalProfile profile = _profileFromAnswers(DevotionalProfile::defaultProfile(), shortDepth, clock);
    EXPECT_EQ(profile.readingMode, Mode::shuffle);
    // The single-answer mappings clamp as well, so they can be called with a stored index
    // directly.
    EXPECT_EQ(faithStageForAnswer(9), FaithStage::mature);
    EXPECT_EQ(familiarityForAnswer(-3), ScriptureFamiliarity::beginner);
}

TEST(DevotionalSetupRules, TheDefaultAnswersChangeOnlyTheFourChoicesOfTheStoredProfile)
{
    FakeClock clock;
    const DevotionalProfile stored = storedProfile();
    const DevotionalProfile profile = _profileFromAnswers(stored, kDevotionalSetupInitialAnswers, clock);
    // The stored profile had seeker and ntYear, so these checks show that the answers replace old
    // choices, while the checks from cadence on show what is carried over.
    EXPECT_EQ(profile.faithStage, FaithStage::growing);
    EXPECT_EQ(profile.familiarity, ScriptureFamiliarity::some);
    EXPECT_EQ(profile.depth, DevotionalDepth::chapter);
    EXPECT_EQ(profile.readingMode, Mode::curated);
    EXPECT_FALSE(profile.skipped);
    EXPECT_EQ(profile.cadence, DevotionalCadence::fewTimesWeek);
    EXPECT_EQ(profile.translationId, QStringLiteral("web"));
    EXPECT_EQ(profile.language, QStringLiteral("es"));
    EXPECT_FALSE(profile.freeOrder);
    EXPECT_EQ(profile.unknownJson, (Json{{"futureKey", 7}}));
}

TEST(DevotionalSetupRules, APlanModeStartsItsPlanOnceAndAShuffleMakesItsSaltOnce)
{
    FakeClock clock;
    // Taken before the loop moves the clock by 5 ms twice. The plan starts further down are
    // compared with it, so the clock must still give the same date key by then.
    const QString today = devotionalDateKey(clock.now());
    DevotionalSetupAnswers answers = kDevotionalSetupInitialAnswers;

    struct Case
    {
        int modeAnswer;
        Mode mode;
    };
    // Reading the whole canon gets a salt just as shuffle does.
    for (const Case c : {Case{1, Mode::shuffle}, Case{2, Mode::wholeCanon}}) {
        answers[3] = c.modeAnswer;
        const DevotionalProfile fresh = _profileFromAnswers(DevotionalProfile::defaultProfile(), answers, clock);
        EXPECT_EQ(fresh.readingMode, c.mode);
        // The expected salt is made from the same clock, so this only holds while the clock has
        // not moved since the profile was built.
        EXPECT_EQ(fresh.shuffleSalt, DevotionalProfile::newShuffleSalt(clock));
        DevotionalProfile salted = DevotionalProfile::defaultProfile();
        salted.shuffleSalt = 42;
        clock.advance(std::chrono::milliseconds(5));
        // An existing salt must be kept, since a new one would change a shuffle already under way.
        EXPECT_EQ(_profileFromAnswers(salted, answers, clock).shuffleSalt, 42);
    }

    answers[3] = 5; // genre plan
    const DevotionalProfile weekly = _profileFromAnswers(DevotionalProfile::defaultProfile(), answers, clock);
    EXPECT_EQ(weekly.weeklyPlanStart, today);
    // Only the chosen plan gets a start date; the other one stays unset.
    EXPECT_EQ(weekly.rovoderPlanStart, std::nullopt);
    // Both plans already have a start, so the same profile serves the genre check here and the
    // one-year check below. Choosing a plan again must not set it back to its first day.
    DevotionalProfile started = DevotionalProfile::defaultProfile();
    started.weeklyPlanStart = QStringLiteral("2025-03-02");
    started.rovoderPlanStart = QStringLiteral("2025-04-05");
    EXPECT_EQ(_profileFromAnswers(started, answers, clock).weeklyPlanStart, QStringLiteral("2025-03-02"));

    answers[3] = 4; // the one-year plan
    const DevotionalProfile yearly = _profileFromAnswers(DevotionalProfile::defaultProfile(), answers, clock);
    EXPECT_EQ(yearly.readingMode, Mode::rovoder);
    EXPECT_EQ(yearly.rovoderPlanStart, today);
    EXPECT_EQ(_profileFromAnswers(started, answers, clock).rovoderPlanStart, QStringLiteral("2025-04-05"));
}

TEST(DevotionalSetupRules, SkippingGivesTheDefaultProfileMarkedSkipped)
{
    const DevotionalProfile skip = devotionalSetupSkipProfile();
    DevotionalProfile expected = DevotionalProfile::defaultProfile();
    expected.skipped = true;
    // Comparing the JSON covers all the fields that are written out, so skipping can differ from
    // the default in the skipped mark alone.
    EXPECT_EQ(skip.toJson(), expected.toJson());
    EXPECT_TRUE(skip.skipped);
    EXPECT_EQ(skip.readingMode, Mode::curated);
    EXPECT_EQ(skip.translationId, std::nullopt);
}
