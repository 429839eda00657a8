/*
 * Checks how ReadingPreferencesStore loads, migrates, changes and saves the reader's settings. The
 * values are held in memory; initialize() fills them from the preference store and runs two
 * one-time migrations, and the setters change memory, write and emit changed. The fixture counts
 * these signals and the recording store lists the writes in order, which lets the tests check what
 * was written and also whether it came before or after the notification.
 */
#include "shared/state/reading_preferences_store.h"

#include "constants/bible_theme_palettes.h"
#include "recording_preference_store.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Store = ReadingPreferencesStore;

// The four switches that a preset controls, gathered so that a test can compare them in one step.
// The order is that of the aggregate lists below: verse by verse, footnotes, red letters, verse
// numbers.
struct Features
{
    bool verseByVerse;
    bool footnotes;
    bool redLetters;
    bool verseNumbers;
    bool operator==(const Features &) const = default;
};

Features featuresOf(const Store &store)
{
    return {store.verseByVerse(), store.footnotes(), store.redLetters(), store.verseNumbers()};
}

struct Fixture
{
    Fixture()
    {
        // Connected before any test calls initialize(), so the signal from loading is counted too.
        QObject::connect(&store, &Store::changed, [this] { ++notified; });
    }

    RecordingPreferenceStore prefs;
    // Must follow prefs, from which it is constructed.
    Store store{prefs};
    int notified = 0;
};

} // namespace

TEST(ReadingPreferencesStoreTest, AFreshDeviceReadsTheDefaultsAndRunsItsMigrationsOnce)
{
    Fixture f;
    f.store.initialize();
    EXPECT_EQ(f.store.themeId(), "peach");
    EXPECT_FALSE(f.store.themeChosen());
    EXPECT_EQ(f.store.themePalette().id, BibleThemePalette::byId("peach").id);
    EXPECT_EQ(f.store.fontSize(), 17);
    EXPECT_EQ(f.store.fontFamily(), "Cardo");
    EXPECT_EQ(f.store.fontWeight(), 400);
    EXPECT_EQ(f.store.preset(), ReadingModePreset::defaults);
    EXPECT_EQ(featuresOf(f.store), (Features{false, true, false, true}));
    const bool flags[] = {f.store.justifyText(), f.store.passageHeadings(), f.store.chronologyRail(), f.store.pilcrows(),
        f.store.keepScreenOn(), f.store.showLetterLinks(), f.store.poetryLines()};
    for (bool flag : flags) {
        EXPECT_FALSE(flag);
    }
    const bool onFlags[]
        = {f.store.continuousScroll(), f.store.chapterDropCap(), f.store.plateMarks(), f.store.headerVerse(), f.store.readerTabs()};
    for (bool flag : onFlags) {
        EXPECT_TRUE(flag);
    }
    EXPECT_EQ(f.notified, 1);
    // Each migration resets its setting and then sets its own flag: the rail's key is removed,
    // while the pilcrows' key is written.
    EXPECT_EQ(f.prefs.writes,
        (QStringList{"remove reading_chronology_rail", "set reading_chronology_rail_retired_v1", "set reading_pilcrows",
            "set reading_pilcrows_retired_v1"}));

    f.prefs.writes.clear();
    f.store.initialize();
    // Both flags are now stored, so a second start writes nothing, though it still notifies.
    EXPECT_TRUE(f.prefs.writes.isEmpty());
    EXPECT_EQ(f.notified, 2);
}

TEST(ReadingPreferencesStoreTest, StoredValuesLoadAndTheRetiredOnesAreReset)
{
    Fixture f;
    f.prefs.setString(Store::kThemeIdKey, "no-such-theme");
    f.prefs.setDouble(Store::kFontSizeKey, 21.5);
    f.prefs.setString(Store::kFontFamilyKey, "Lora");
    f.prefs.setInt(Store::kFontWeightKey, 600);
    f.prefs.setBool(Store::kChronologyRailKey, true);
    f.prefs.setBool(Store::kPilcrowsKey, true);
    f.prefs.setString(Store::kPresetKey, "study");
    f.prefs.setBool(Store::kRedLettersKey, true);
    f.prefs.setBool(Store::kContinuousScrollKey, false);
    f.store.initialize();
    // An unknown theme id is kept as stored and counts as chosen; only the palette falls back, and
    // to the dark one, not to the default "peach".
    EXPECT_EQ(f.store.themeId(), "no-such-theme");
    EXPECT_TRUE(f.store.themeChosen());
    EXPECT_EQ(f.store.themePalette().id, BibleThemePalette::dark().id);
    EXPECT_EQ(f.store.fontSize(), 21.5);
    EXPECT_EQ(f.store.fontFamily(), "Lora");
    EXPECT_EQ(f.store.fontWeight(), 600);
    // Both were stored as true, but no migration flag was, so this first start turns them off.
    EXPECT_FALSE(f.store.chronologyRail());
    EXPECT_FALSE(f.store.pilcrows());
    // Loaded as stored, without applying the preset's features.
    EXPECT_EQ(f.store.preset(), ReadingModePreset::study);
    // Study would turn on verse by verse as well. It stays false because its key was not stored,
    // and red letters are on because theirs was.
    EXPECT_EQ(featuresOf(f.store), (Features{false, true, true, true}));
    EXPECT_FALSE(f.store.continuousScroll());

    // Turned on after the migration, the strip stays on across starts.
    f.store.setChronologyRail(true);
    // A second store over the same preferences plays the next start: the flag is found, so the
    // stored true is loaded and not reset.
    Store restarted(f.prefs);
    restarted.initialize();
    EXPECT_TRUE(restarted.chronologyRail());

    // An unknown preset name keeps the default.
    Fixture g;
    g.prefs.setString(Store::kPresetKey, "bold");
    g.store.initialize();
    EXPECT_EQ(g.store.preset(), ReadingModePreset::defaults);
}

TEST(ReadingPreferencesStoreTest, PresetsAndHandTogglesKeepTheirRule)
{
    Fixture f;
    f.store.initialize();
    // The switches are told before the four feature keys are written.
    QStringList writesWhenNotified;
    f.prefs.writes.clear();
    auto watch = QObject::connect(&f.store, &Store::changed, [&] { writesWhenNotified = f.prefs.writes; });
    f.store.setPreset(ReadingModePreset::study);
    // Disconnected so that later changes cannot overwrite the captured list.
    QObject::disconnect(watch);
    EXPECT_EQ(writesWhenNotified, (QStringList{"set reading_preset"}));
    // The preset's key plus all four features, including footnotes and verse numbers, which were
    // already on.
    EXPECT_EQ(f.prefs.writes.size(), 5);
    EXPECT_EQ(featuresOf(f.store), (Features{true, true, true, true}));
    EXPECT_EQ(f.prefs.getString(Store::kPresetKey), "study");
    EXPECT_EQ(f.prefs.getBool(Store::kVerseByVerseKey), true);

    f.prefs.writes.clear();
    f.notified = 0;
    // Changing by hand a feature that presets control turns the preset into custom. That makes two
    // writes, the preset first, but one notification.
    f.store.setVerseNumbers(false);
    EXPECT_EQ(f.store.preset(), ReadingModePreset::custom);
    EXPECT_EQ(featuresOf(f.store), (Features{true, true, true, false}));
    EXPECT_EQ(f.prefs.writes, (QStringList{"set reading_preset", "set reading_verse_numbers"}));
    EXPECT_EQ(f.prefs.getString(Store::kPresetKey), "custom");
    EXPECT_EQ(f.notified, 1);
    // The value is already false, so nobody is notified again.
    f.store.setVerseNumbers(false);
    EXPECT_EQ(f.notified, 1);

    f.store.setPreset(ReadingModePreset::reader);
    EXPECT_EQ(featuresOf(f.store), (Features{false, false, false, false}));
    // Justified text belongs to no preset, so changing it leaves the preset at reader.
    f.store.setJustifyText(true);
    EXPECT_EQ(f.store.preset(), ReadingModePreset::reader);
    f.prefs.writes.clear();
    f.store.setPreset(ReadingModePreset::reader);
    EXPECT_TRUE(f.prefs.writes.isEmpty());
    // Custom has no feature values of its own: the switches stay as reader left them and just the
    // preset's key is written.
    f.store.setPreset(ReadingModePreset::custom);
    EXPECT_EQ(featuresOf(f.store), (Features{false, false, false, false}));
    EXPECT_EQ(f.prefs.writes, (QStringList{"set reading_preset"}));
}

TEST(ReadingPreferencesStoreTest, SettersWriteThenNotifyAndIgnoreTheCurrentValue)
{
    Fixture f;
    f.store.initialize();
    QStringList picks;
    f.store.setThemePickListener([&](const QString &id, const QString &via) { picks.append(id + "/" + via); });
    f.prefs.writes.clear();
    f.notified = 0;

    // The five calls below pass the current values. Setting the default theme this way does not
    // count as choosing it, so themeChosen() stays false.
    f.store.setThemeId("peach");
    f.store.setFontSize(17);
    f.store.setFontFamily("Cardo");
    f.store.setFontWeight(400);
    f.store.setPlateMarks(true);
    EXPECT_TRUE(f.prefs.writes.isEmpty());
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_FALSE(f.store.themeChosen());
    EXPECT_EQ(f.notified, 0);

    std::optional<double> sizeWhenNotified;
    // Reads the preference inside the notification, which proves that the size was written before
    // the signal. A preset differs: its feature keys follow the signal.
    QObject::connect(&f.store, &Store::changed, [&] { sizeWhenNotified = f.prefs.getDouble(Store::kFontSizeKey); });
    f.store.setFontSize(19.5);
    EXPECT_EQ(sizeWhenNotified, 19.5);
    // The second argument reaches the listener as the origin of the pick.
    f.store.setThemeId("cathedral", "onboarding");
    EXPECT_EQ(picks, (QStringList{"cathedral/onboarding"}));
    EXPECT_TRUE(f.store.themeChosen());
    EXPECT_EQ(f.prefs.getString(Store::kThemeIdKey), "cathedral");

    // A lost write reaches the caller; memory has the value, nobody was told.
    f.prefs.failWrite = [](const QString &key) { return key == Store::kFontWeightKey; };
    const int before = f.notified;
    EXPECT_THROW(f.store.setFontWeight(700), std::runtime_error);
    EXPECT_EQ(f.store.fontWeight(), 700);
    EXPECT_EQ(f.notified, before);

    f.prefs.failWrite = {};
    // NaN is not equal even to itself, so the check for an unchanged value cannot catch the second
    // call: it notifies again, where a repeated ordinary number would not.
    f.store.setFontSize(std::nan(""));
    f.notified = 0;
    f.store.setFontSize(std::nan(""));
    EXPECT_EQ(f.notified, 1);
}

TEST(ReadingPreferencesStoreTest, SteppedFontSize)
{
    // From a whole size the target must go clearly past the halfway point: from 17, 17.5 and 16.4
    // both stay at 17, while 17.7 gives 18 and 16.2 gives 16. This keeps a small wobble from
    // flipping the size. From the fractional 17.3 the nearest whole size is taken, so 17.5 gives
    // 18 at once. The results stay within 12 and 36: 40 gives 36 and 8 gives 12.
    const struct
    {
        double current;
        double target;
        double expected;
    } cases[] = {
        {17, 17.5, 17},
        {17, 17.7, 18},
        {17, 16.2, 16},
        {17, 16.4, 17},
        {17.3, 17.4, 17},
        {17.3, 17.5, 18},
        {17, 40, 36},
        {12, 11, 12},
        {36, 35.5, 36},
        {20, 8, 12},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Store::steppedFontSize(c.current, c.target), c.expected) << c.current << " → " << c.target;
    }
}
