// What the devotional settings show and do: every value's label in both languages, the
// options and note of each picker, what a choice makes of the profile and which
// translation follows a language choice.

#include "features/devotional/domain/devotional_settings_rules.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// Short names for the two languages, used to keep the label tables below readable.
constexpr StudyLanguage kSettingsEn = StudyLanguage::en;
constexpr StudyLanguage kSettingsEs = StudyLanguage::es;

TEST(DevotionalSettingsRules, EveryValueHasItsLabelInBothLanguages)
{
    // The labels are computed while the table is built, so each row holds the expected and the
    // shown text side by side and the loop needs no knowledge of which enum a row came from.
    const struct
    {
        QString english;
        QString spanish;
        QString shownEnglish;
        QString shownSpanish;
    } cases[] = {
        {"A single verse", "Un solo versículo", devotionalDepthLabel(DevotionalDepth::verse, kSettingsEn),
            devotionalDepthLabel(DevotionalDepth::verse, kSettingsEs)},
        {"A short passage", "Un pasaje breve", devotionalDepthLabel(DevotionalDepth::passage, kSettingsEn),
            devotionalDepthLabel(DevotionalDepth::passage, kSettingsEs)},
        {"A full chapter", "Un capítulo completo", devotionalDepthLabel(DevotionalDepth::chapter, kSettingsEn),
            devotionalDepthLabel(DevotionalDepth::chapter, kSettingsEs)},
        {"Exploring / curious", "Explorando / con curiosidad", devotionalFaithLabel(FaithStage::seeker, kSettingsEn),
            devotionalFaithLabel(FaithStage::seeker, kSettingsEs)},
        {"New to faith", "Nuevo en la fe", devotionalFaithLabel(FaithStage::newBeliever, kSettingsEn),
            devotionalFaithLabel(FaithStage::newBeliever, kSettingsEs)},
        {"Growing in faith", "Creciendo en la fe", devotionalFaithLabel(FaithStage::growing, kSettingsEn),
            devotionalFaithLabel(FaithStage::growing, kSettingsEs)},
        {"Walked for years", "Años caminando", devotionalFaithLabel(FaithStage::mature, kSettingsEn),
            devotionalFaithLabel(FaithStage::mature, kSettingsEs)},
        {"Just starting out", "Recién empiezo", devotionalFamiliarityLabel(ScriptureFamiliarity::beginner, kSettingsEn),
            devotionalFamiliarityLabel(ScriptureFamiliarity::beginner, kSettingsEs)},
        {"Know my way around", "Me oriento bien", devotionalFamiliarityLabel(ScriptureFamiliarity::some, kSettingsEn),
            devotionalFamiliarityLabel(ScriptureFamiliarity::some, kSettingsEs)},
        {"Read it regularly", "La leo con regularidad", devotionalFamiliarityLabel(ScriptureFamiliarity::seasoned, kSettingsEn),
            devotionalFamiliarityLabel(ScriptureFamiliarity::seasoned, kSettingsEs)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.shownEnglish, c.english);
        EXPECT_EQ(c.shownSpanish, c.spanish);
    }

    // Short in the row, long in the picker.
    const struct
    {
        ScriptureReadingMode mode;
        const char *shortEn;
        const char *shortEs;
        const char *longEn;
        const char *longEs;
    } modes[] = {
        {ScriptureReadingMode::curated, "Guided rotation", "Rotación guiada", "Guided rotation", "Rotación guiada"},
        {ScriptureReadingMode::shuffle, "Shuffle", "Al azar", "Shuffle — surprise me", "Al azar: sorpréndeme"},
        {ScriptureReadingMode::wholeCanon, "Whole Bible", "Toda la Biblia", "Whole Bible — a chapter a day",
            "Toda la Biblia: un capítulo al día"},
        {ScriptureReadingMode::canonical, "Book by book", "Libro por libro", "Read a book straight through",
            "Leer un libro de principio a fin"},
        {ScriptureReadingMode::rovoder, "Orlenby plan", "Plan Orlenby", "Orlenby — the whole Bible in a year",
            "Orlenby: toda la Biblia en un año"},
        {ScriptureReadingMode::genreWeekly, "Genre plan", "Plan por géneros", "Genre plan — a different genre each day",
            "Plan por géneros: un género distinto cada día"},
        {ScriptureReadingMode::ntYear, "NT in a year", "NT en un año", "New Testament in a year — weekdays only",
            "Nuevo Testamento en un año: solo entre semana"},
        {ScriptureReadingMode::psalmsProverbs, "Psalms & Proverbs", "Salmos y Proverbios", "Psalms & Proverbs — twice in a year",
            "Salmos y Proverbios: dos veces al año"},
    };
    // The texts hold accents and dashes, so they are read as UTF-8; Latin-1 would garble them.
    for (const auto &m : modes) {
        EXPECT_EQ(devotionalReadingModeLabel(m.mode, kSettingsEn), QString::fromUtf8(m.shortEn));
        EXPECT_EQ(devotionalReadingModeLabel(m.mode, kSettingsEs), QString::fromUtf8(m.shortEs));
        EXPECT_EQ(devotionalReadingModeLong(m.mode, kSettingsEn), QString::fromUtf8(m.longEn));
        EXPECT_EQ(devotionalReadingModeLong(m.mode, kSettingsEs), QString::fromUtf8(m.longEs));
    }

    EXPECT_EQ(devotionalLanguageLabel(QStringLiteral("es")), QStringLiteral("Español"));
    EXPECT_EQ(devotionalLanguageLabel(QStringLiteral("en")), QStringLiteral("English"));
    // Only es gives the Spanish label here; a code without a label of its own shows as English, in
    // line with the profile, which decodes an unsupported language as en.
    EXPECT_EQ(devotionalLanguageLabel(QStringLiteral("fr")), QStringLiteral("English"));
    EXPECT_EQ(devotionalTranslationLabel(QStringLiteral("kjv")), QStringLiteral("KJV"));
    EXPECT_EQ(devotionalTranslationLabel(QStringLiteral("nbla")), QStringLiteral("NBLA"));
    // An id that the app does not know still gets a label, its own text in capitals, so the row is
    // never blank.
    EXPECT_EQ(devotionalTranslationLabel(QStringLiteral("xyz9")), QStringLiteral("XYZ9"));
}

TEST(DevotionalSettingsRules, PickersOfferTheirOptionsInOrder)
{
    QStringList faith;
    // The picker's wording is not always the row's: here it is "Walked with God for years", while
    // devotionalFaithLabel gives "Walked for years". Changing one leaves the other as it is.
    for (const auto &option : devotionalFaithOptions(kSettingsEn)) {
        faith << option.label;
    }
    EXPECT_EQ(faith, (QStringList{"Exploring / curious", "New to faith", "Growing in faith", "Walked with God for years"}));
    EXPECT_EQ(devotionalFaithOptions(kSettingsEs).last().label, QStringLiteral("Años caminando con Dios"));
    EXPECT_EQ(devotionalFaithOptions(kSettingsEs).first().label, QStringLiteral("Explorando / con curiosidad"));
    QStringList familiarity;
    for (const auto &option : devotionalFamiliarityOptions(kSettingsEn)) {
        familiarity << option.label;
    }
    // These options are full sentences in English, where the row drops the "I". The Spanish text
    // for the middle one is the same in both places.
    EXPECT_EQ(familiarity, (QStringList{"Just starting out", "I know my way around", "I read it regularly"}));
    EXPECT_EQ(devotionalFamiliarityOptions(kSettingsEs).at(1).label, QStringLiteral("Me oriento bien"));
    // Options compare by label and value together, so this also catches a right label on the wrong
    // depth.
    EXPECT_EQ(devotionalDepthOptions(kSettingsEs).last(),
        (DevotionalSettingsOption<DevotionalDepth>{QStringLiteral("Un capítulo completo"), DevotionalDepth::chapter}));

    // Below chapter depth only the two rotating modes, with the note saying why.
    for (DevotionalDepth depth : {DevotionalDepth::verse, DevotionalDepth::passage}) {
        const auto options = devotionalReadingModeOptions(depth, kSettingsEn);
        // The size is asserted first because at() must not be called with an index past the end.
        ASSERT_EQ(options.size(), 2);
        EXPECT_EQ(options.at(0).value, ScriptureReadingMode::curated);
        EXPECT_EQ(options.at(1).value, ScriptureReadingMode::shuffle);
        EXPECT_EQ(options.at(1).label, QStringLiteral("Shuffle — surprise me"));
        EXPECT_TRUE(devotionalReadingModeNote(depth, kSettingsEn).startsWith(QStringLiteral("Whole-chapter reading plans")));
        EXPECT_TRUE(devotionalReadingModeNote(depth, kSettingsEs).startsWith(QStringLiteral("Los planes de capítulos completos")));
    }
    const auto all = devotionalReadingModeOptions(DevotionalDepth::chapter, kSettingsEn);
    // Both numbers are tied to kScriptureReadingModes: a ninth mode fails here until the count and
    // the loop bound are raised.
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // The picker keeps the array's order, so reordering that array reorders the picker.
        EXPECT_EQ(all.at(i).value, kScriptureReadingModes.at(i));
    }
    // With all plans on offer there is nothing to explain, so the note is empty.
    EXPECT_TRUE(devotionalReadingModeNote(DevotionalDepth::chapter, kSettingsEn).isEmpty());

    // The languages are offered under their own names and the list takes no display language, so a
    // reader can find theirs whichever one is active.
    const auto languages = devotionalLanguageOptions();
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages.at(0), (DevotionalSettingsOption<QString>{QStringLiteral("English"), QStringLiteral("en")}));
    EXPECT_EQ(languages.at(1), (DevotionalSettingsOption<QString>{QStringLiteral("Español"), QStringLiteral("es")}));
    // Only the opening words are checked, so the rest of a note can be reworded without touching
    // the test.
    EXPECT_TRUE(devotionalLanguageNote(kSettingsEn).startsWith(QStringLiteral("Spanish shows the devotional in Spanish")));
    EXPECT_TRUE(devotionalLanguageNote(kSettingsEs).startsWith(QStringLiteral("En español el devocional")));
    EXPECT_EQ(devotionalSettingsTexts(kSettingsEs).sheetTitle, QStringLiteral("Ajustes del devocional"));
    EXPECT_EQ(devotionalSettingsTexts(kSettingsEn).translationPickerTitle, QStringLiteral("Devotional translation"));
}

TEST(DevotionalSettingsRules, ADepthBelowAChapterLeavesAWholeChapterPlanForTheGuidedRotation)
{
    // The clock's day is months after the plan start set below, so a start that was wrongly made
    // anew would show as 2026-05-02.
    const FakeClock clock(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    DevotionalProfile profile;
    // The fields are set directly, past withReadingMode, so no start is made from the clock and
    // the one below is exactly what the rules receive.
    profile.readingMode = ScriptureReadingMode::rovoder;
    profile.rovoderPlanStart = QStringLiteral("2026-01-01");

    const DevotionalProfile passage = devotionalProfileWithDepth(profile, DevotionalDepth::passage, clock);
    EXPECT_EQ(passage.depth, DevotionalDepth::passage);
    // Rovoder reads whole chapters and is not on offer at passage depth. Leaving it would give the
    // profile a mode that its own picker does not list.
    EXPECT_EQ(passage.readingMode, ScriptureReadingMode::curated);
    // The start outlives the forced switch, so a reader who returns to chapter depth and this plan
    // picks up the old count.
    EXPECT_EQ(passage.rovoderPlanStart, QStringLiteral("2026-01-01"));

    // At chapter depth the plan stays; a rotating mode stays at any depth.
    EXPECT_EQ(devotionalProfileWithDepth(profile, DevotionalDepth::chapter, clock).readingMode, ScriptureReadingMode::rovoder);
    // A copy is changed, so the rovoder profile stays as it was for the checks at the end.
    DevotionalProfile shuffled = profile;
    shuffled.readingMode = ScriptureReadingMode::shuffle;
    shuffled.shuffleSalt = 7;
    const DevotionalProfile verse = devotionalProfileWithDepth(shuffled, DevotionalDepth::verse, clock);
    EXPECT_EQ(verse.readingMode, ScriptureReadingMode::shuffle);
    // The salt fixes the shuffled order, so a change of depth must not make a new one.
    EXPECT_EQ(verse.shuffleSalt, 7);

    // A calendar plan chosen without a start starts on the clock's day.
    const DevotionalProfile weekly = devotionalProfileWithReadingMode(DevotionalProfile(), ScriptureReadingMode::genreWeekly, clock);
    EXPECT_EQ(weekly.readingMode, ScriptureReadingMode::genreWeekly);
    EXPECT_EQ(weekly.weeklyPlanStart, QStringLiteral("2026-05-02"));
    // Faith stage, familiarity and language need no clock: they do not touch the reading mode or
    // its starts.
    EXPECT_EQ(devotionalProfileWithFaith(profile, FaithStage::mature).faithStage, FaithStage::mature);
    EXPECT_EQ(devotionalProfileWithFamiliarity(profile, ScriptureFamiliarity::seasoned).familiarity, ScriptureFamiliarity::seasoned);
    EXPECT_EQ(devotionalProfileWithLanguage(profile, QStringLiteral("es")).language, QStringLiteral("es"));
}

TEST(DevotionalSettingsRules, TheTranslationFollowsALanguageChoiceOnlyWhenItDoesNotFit)
{
    // No value means that the translation stays. The languages treat an id they do not know
    // differently: Spanish replaces it with nbla, while English keeps it and gives up only nbla
    // among these rows.
    const struct
    {
        const char *language;
        const char *translation;
        std::optional<QString> switched;
    } cases[] = {
        {"es", "kjv", QStringLiteral("nbla")},
        {"es", "unknown1", QStringLiteral("nbla")},
        {"es", "nbla", std::nullopt},
        {"es", "NBLA", std::nullopt},
        {"en", "nbla", QStringLiteral("kjv")},
        {"en", "NBLA", QStringLiteral("kjv")},
        {"en", "web", std::nullopt},
        {"en", "unknown1", std::nullopt},
    };
    for (const auto &c : cases) {
        // Ids are compared without regard to case: NBLA is kept for Spanish and replaced for
        // English just like nbla. The function only names the translation to switch to; applying
        // it is left to the caller.
        EXPECT_EQ(devotionalTranslationAfterLanguage(QString::fromLatin1(c.language), QString::fromLatin1(c.translation)), c.switched)
            << c.language << " over " << c.translation;
    }
}

} // namespace
