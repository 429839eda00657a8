// The Paths language: what a stored code reads as, when the settings and the language
// provider notify, and the quiz progress tints' value semantics.

#include "features/paths/application/paths_settings.h"
#include "shared/state/quiz_progress_tints.h"

#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using TestSupport::runTask;

namespace {

// Only the exact lower-case string "es" selects Spanish. Another language, another letter case, a
// number and a missing value all read as English, and none of them makes the load fail.
TEST(PathsSettings, ReadsOnlyEsAsSpanish)
{
    const struct
    {
        std::optional<PreferenceValue> stored;
        StudyLanguage expected;
    } cases[] = {
        {PreferenceValue(QStringLiteral("es")), StudyLanguage::es},
        {PreferenceValue(QStringLiteral("fr")), StudyLanguage::en},
        {PreferenceValue(QStringLiteral("ES")), StudyLanguage::en},
        {PreferenceValue(qint64(1)), StudyLanguage::en},
        {std::nullopt, StudyLanguage::en},
    };
    for (const auto &testCase : cases) {
        // Each case gets its own store and settings, because a load happens once per settings
        // object and would otherwise carry over to the next case.
        MemoryPreferenceStore prefs;
        if (testCase.stored) {
            prefs.setValue(PathsSettings::kLanguageKey, *testCase.stored);
        }
        PathsSettings settings(&prefs);
        QSignalSpy changed(&settings, &PathsSettings::changed);
        // Constructing the settings reads nothing. Until load or setLanguage has run, the language
        // is the English default.
        EXPECT_FALSE(settings.isLoaded());
        runTask(settings.load());
        EXPECT_TRUE(settings.isLoaded());
        EXPECT_EQ(settings.language(), testCase.expected);
        // Loading notifies only when it finds another language than the English it starts with.
        EXPECT_EQ(changed.count(), testCase.expected == StudyLanguage::es ? 1 : 0);
        // A second load reads nothing again.
        prefs.setString(PathsSettings::kLanguageKey, QStringLiteral("es"));
        runTask(settings.load());
        EXPECT_EQ(settings.language(), testCase.expected);
    }
}

TEST(PathsSettings, SettingTheLanguageNotifiesOnlyOnAChange)
{
    MemoryPreferenceStore prefs;
    PathsSettings settings(&prefs);
    // The provider listens to the settings and passes on a change of language, so the two spies
    // show whether both layers stay in step.
    PathsLanguageProvider language(settings);
    QSignalSpy settingsChanged(&settings, &PathsSettings::changed);
    QSignalSpy languageChanged(&language, &PathsLanguageProvider::changed);

    // Choosing the language that is already in force sends no signal, yet the settings count as
    // loaded from then on.
    runTask(settings.setLanguage(StudyLanguage::en));
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_EQ(settingsChanged.count(), 0);

    runTask(settings.setLanguage(StudyLanguage::es));
    EXPECT_EQ(settings.language(), StudyLanguage::es);
    EXPECT_EQ(prefs.getString(PathsSettings::kLanguageKey), QStringLiteral("es"));
    EXPECT_EQ(settingsChanged.count(), 1);
    EXPECT_EQ(languageChanged.count(), 1);
    EXPECT_EQ(language.language(), StudyLanguage::es);

    // Choosing Spanish a second time leaves the count at 1, so listeners do not rebuild for
    // nothing.
    runTask(settings.setLanguage(StudyLanguage::es));
    EXPECT_EQ(settingsChanged.count(), 1);

    // A stored language set later is not read once the settings count as loaded.
    PathsSettings fresh(&prefs);
    // The store still holds "es" at this point while the new object starts in English. The choice
    // has to be written although the object's own language does not change, or the old "es" would
    // come back at the next start. The load that follows must not undo the choice.
    runTask(fresh.setLanguage(StudyLanguage::en));
    runTask(fresh.load());
    EXPECT_EQ(fresh.language(), StudyLanguage::en);
    EXPECT_EQ(prefs.getString(PathsSettings::kLanguageKey), QStringLiteral("en"));
}

TEST(PathsSettings, TheLanguageProviderIgnoresNotificationsThatKeepTheLanguage)
{
    MemoryPreferenceStore prefs;
    PathsSettings settings(&prefs);
    PathsLanguageProvider language(settings);
    QSignalSpy languageChanged(&language, &PathsLanguageProvider::changed);
    // Emitted by hand, without any change behind it. The provider has to compare the language with
    // the one it last knew instead of forwarding each signal.
    Q_EMIT settings.changed();
    runTask(settings.load());
    EXPECT_EQ(languageChanged.count(), 0);
}

TEST(QuizProgressTints, HoldTheirFourColoursAsValues)
{
    EXPECT_EQ(QuizProgressTints::standard(),
        (QuizProgressTints{Color::argb(0xFF4F9160), Color::argb(0xFFC07A52), Color::argb(0xFF949EA4), Color::argb(0xFFD0C7AE)}));
    // The top byte is the opacity. 0x38 is 56 of 255, so the dark track is about 22 percent
    // opaque, while the colour for right answers has 0xFF and is solid.
    EXPECT_EQ(QuizProgressTints::darkScene().track.toArgb(), 0x38D6CDB8u);
    EXPECT_EQ(QuizProgressTints::darkScene().right.toArgb(), 0xFF6FB283u);
    EXPECT_NE(QuizProgressTints::standard(), QuizProgressTints::darkScene());
}

} // namespace
