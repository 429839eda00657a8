// The stored trivia round settings and the remembered mode of the Paths page.

#include "features/paths/application/paths_mode.h"
#include "features/paths/application/trivia_settings.h"

#include "recording_preference_store.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using TestSupport::runTask;

namespace {

TEST(TriviaSettings, ReadsTheStoredLevelAndCountWithTheirFallbacks)
{
    // Rows three and four hold values that are refused. An unknown level name gives ramp, and 7 is
    // not an accepted count, so it gives 0. Names are matched with their case, so "Hard" is
    // unknown too, and a count stored as the text "5" is not converted to a number.
    const struct
    {
        PreferenceValue level;
        PreferenceValue count;
        TriviaLevel expectedLevel;
        int expectedCount;
    } cases[] = {
        {PreferenceValue(QStringLiteral("hard")), PreferenceValue(qint64(5)), TriviaLevel::hard, 5},
        {PreferenceValue(QStringLiteral("any")), PreferenceValue(qint64(3)), TriviaLevel::any, 3},
        {PreferenceValue(QStringLiteral("bogus")), PreferenceValue(qint64(7)), TriviaLevel::ramp, 0},
        {PreferenceValue(QStringLiteral("Hard")), PreferenceValue(QStringLiteral("5")), TriviaLevel::ramp, 0},
    };
    for (const auto &testCase : cases) {
        MemoryPreferenceStore prefs;
        // Written as raw values, so that a row can store a type the settings do not expect.
        prefs.setValue(TriviaSettings::kLevelKey, testCase.level);
        prefs.setValue(TriviaSettings::kCountKey, testCase.count);
        TriviaSettings settings(&prefs);
        QSignalSpy changed(&settings, &TriviaSettings::changed);
        // Constructing the object reads nothing; the stored values arrive only with the load.
        EXPECT_FALSE(settings.isLoaded());
        runTask(settings.load());
        EXPECT_TRUE(settings.isLoaded());
        EXPECT_EQ(settings.level(), testCase.expectedLevel);
        EXPECT_EQ(settings.count(), testCase.expectedCount);
        // One notification per load, also for the rows where both values are fallbacks.
        EXPECT_EQ(changed.count(), 1);
        // Read once.
        prefs.setString(TriviaSettings::kLevelKey, QStringLiteral("easy"));
        runTask(settings.load());
        EXPECT_EQ(settings.level(), testCase.expectedLevel);
        EXPECT_EQ(changed.count(), 1);
    }
    // A store without either key gives the same fallbacks as one with unusable values.
    MemoryPreferenceStore empty;
    TriviaSettings defaults(&empty);
    runTask(defaults.load());
    EXPECT_EQ(defaults.level(), TriviaLevel::ramp);
    EXPECT_EQ(defaults.count(), 0);
}

TEST(TriviaSettings, SettersNotifyBeforeTheyStore)
{
    MemoryPreferenceStore prefs;
    TriviaSettings settings(&prefs);
    QStringList storedWhenNotified;
    // Records what the store holds at the moment of the signal. "none" means that listeners were
    // told before the write, so they must read the new level from the settings and not from the
    // store.
    QObject::connect(&settings, &TriviaSettings::changed, &settings,
        [&] { storedWhenNotified << prefs.getString(TriviaSettings::kLevelKey).value_or(QStringLiteral("none")); });
    runTask(settings.setLevel(TriviaLevel::hard));
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_EQ(settings.level(), TriviaLevel::hard);
    // Exactly one entry: the load that the setter brings with it does not send a second signal.
    EXPECT_EQ(storedWhenNotified, QStringList{QStringLiteral("none")});
    EXPECT_EQ(prefs.getString(TriviaSettings::kLevelKey), QStringLiteral("hard"));

    // A count that is not offered is turned into 0, and that 0 is also what gets stored, so the
    // store never receives the 4.
    runTask(settings.setCount(4));
    EXPECT_EQ(settings.count(), 0);
    EXPECT_EQ(prefs.getInt(TriviaSettings::kCountKey), 0);
    runTask(settings.setCount(5));
    EXPECT_EQ(prefs.getInt(TriviaSettings::kCountKey), 5);
    // Loaded by the setters: a later load reads nothing.
    prefs.setString(TriviaSettings::kLevelKey, QStringLiteral("easy"));
    runTask(settings.load());
    EXPECT_EQ(settings.level(), TriviaLevel::hard);
}

TEST(PathsMode, ReadsTheStoredCatechismOnceAfterTheFirstTurn)
{
    RecordingPreferenceStore prefs;
    prefs.setString(PathsModeValue::kModeKey, QStringLiteral("catechism"));
    // Drops whatever the setup logged, so that the list holds only the reads made by the value
    // under test.
    prefs.reads.clear();
    PathsModeValue value(&prefs);
    QSignalSpy changed(&value, &PathsModeValue::changed);
    // Right after construction the default applies and the store is untouched. The read happens
    // once the event loop runs, which the wait below allows.
    EXPECT_EQ(value.mode(), PathsMode::trivia);
    EXPECT_TRUE(prefs.reads.isEmpty());
    ASSERT_TRUE(TestSupport::waitFor([&] { return value.mode() == PathsMode::catechism; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.reads, QStringList{QStringLiteral("value study_paths_mode")});

    // Anything else stays trivia; a mode set before the read wins.
    MemoryPreferenceStore other;
    // The capital letter matters: the mode name is compared exactly.
    other.setString(PathsModeValue::kModeKey, QStringLiteral("Catechism"));
    PathsModeValue stays(&other);
    MemoryPreferenceStore stored;
    stored.setString(PathsModeValue::kModeKey, QStringLiteral("catechism"));
    PathsModeValue chosen(&stored);
    // Choosing trivia sets the mode it already has, yet it must still count as a choice, or the
    // delayed read would replace it with the stored catechism.
    chosen.setMode(PathsMode::trivia);
    // Nothing is expected to change, so there is no condition to wait for; the event loop is run
    // explicitly to give the delayed reads their turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(stays.mode(), PathsMode::trivia);
    EXPECT_EQ(chosen.mode(), PathsMode::trivia);
}

// The key is written out here instead of using the constant, so renaming the stored key makes this
// test fail. Users' remembered modes depend on that name.
TEST(PathsMode, RememberingWritesTheModeName)
{
    MemoryPreferenceStore prefs;
    rememberPathsMode(PathsMode::catechism, &prefs);
    EXPECT_EQ(prefs.getString(QStringLiteral("study_paths_mode")), QStringLiteral("catechism"));
    rememberPathsMode(PathsMode::trivia, &prefs);
    EXPECT_EQ(prefs.getString(QStringLiteral("study_paths_mode")), QStringLiteral("trivia"));
}

} // namespace
