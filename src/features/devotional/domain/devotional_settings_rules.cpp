/*
 * Supplies the wording and the choices of the devotional settings and works out the profile that
 * follows from a choice. The profile functions take a profile by const reference and return a
 * changed copy, which the caller has to keep. A language choice has two results, the changed
 * profile and a possible new translation id, and they come from two separate functions.
 */
#include "features/devotional/domain/devotional_settings_rules.h"

#include "constants/bible_translations.h"
#include "utils/clock.h"

namespace {

// Whatever is not `es` reads as English, so a further StudyLanguage value would get the English
// texts.
bool settingsInSpanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

// Both literals arrive as plain UTF-8 bytes, so fromUtf8 is needed to keep accents such as the one
// in "Un capítulo completo" intact.
QString settingsText(StudyLanguage language, const char *english, const char *spanish)
{
    return settingsInSpanish(language) ? QString::fromUtf8(spanish) : QString::fromUtf8(english);
}

} // namespace

// The result refers to a function static, so it stays valid until the program ends and later calls
// build nothing new.
const DevotionalSettingsTexts &devotionalSettingsTexts(StudyLanguage language)
{
    // Both sets are filled by position, so the strings must follow the field order of
    // DevotionalSettingsTexts. All fields are QString: a swapped pair would compile and label the
    // wrong row.
    static const DevotionalSettingsTexts english{QStringLiteral("Devotional settings"), QStringLiteral("Translation"),
        QStringLiteral("Devotional translation"), QStringLiteral("Reading depth"), QStringLiteral("Where you are"),
        QStringLiteral("Bible familiarity"), QStringLiteral("Scripture selection"), QStringLiteral("Language")};
    static const DevotionalSettingsTexts spanish{QStringLiteral("Ajustes del devocional"), QStringLiteral("Traducción"),
        QStringLiteral("Traducción del devocional"), QStringLiteral("Profundidad de lectura"), QStringLiteral("Dónde estás"),
        QStringLiteral("Familiaridad con la Biblia"), QStringLiteral("Selección de la Escritura"), QStringLiteral("Idioma")};
    return settingsInSpanish(language) ? spanish : english;
}

// The last enumerator leaves the switch and shares the final return, so a value outside the
// enumeration still yields a text. With no default branch, a compiler that checks switches can
// point out a new enumerator left unhandled.
QString devotionalDepthLabel(DevotionalDepth depth, StudyLanguage language)
{
    switch (depth) {
    case DevotionalDepth::verse:
        return settingsText(language, "A single verse", "Un solo versículo");
    case DevotionalDepth::passage:
        return settingsText(language, "A short passage", "Un pasaje breve");
    case DevotionalDepth::chapter:
        break;
    }
    return settingsText(language, "A full chapter", "Un capítulo completo");
}

QString devotionalFaithLabel(FaithStage stage, StudyLanguage language)
{
    switch (stage) {
    case FaithStage::seeker:
        return settingsText(language, "Exploring / curious", "Explorando / con curiosidad");
    case FaithStage::newBeliever:
        return settingsText(language, "New to faith", "Nuevo en la fe");
    case FaithStage::growing:
        return settingsText(language, "Growing in faith", "Creciendo en la fe");
    case FaithStage::mature:
        break;
    }
    return settingsText(language, "Walked for years", "Años caminando");
}

QString devotionalFamiliarityLabel(ScriptureFamiliarity familiarity, StudyLanguage language)
{
    switch (familiarity) {
    case ScriptureFamiliarity::beginner:
        return settingsText(language, "Just starting out", "Recién empiezo");
    case ScriptureFamiliarity::some:
        return settingsText(language, "Know my way around", "Me oriento bien");
    case ScriptureFamiliarity::seasoned:
        break;
    }
    return settingsText(language, "Read it regularly", "La leo con regularidad");
}

// The row's short form, kept apart from devotionalReadingModeLong: `ntYear` is "NT in a year" here
// and "New Testament in a year — weekdays only" there. Renaming a mode means changing both.
QString devotionalReadingModeLabel(ScriptureReadingMode mode, StudyLanguage language)
{
    switch (mode) {
    case ScriptureReadingMode::curated:
        return settingsText(language, "Guided rotation", "Rotación guiada");
    case ScriptureReadingMode::shuffle:
        return settingsText(language, "Shuffle", "Al azar");
    case ScriptureReadingMode::wholeCanon:
        return settingsText(language, "Whole Bible", "Toda la Biblia");
    case ScriptureReadingMode::canonical:
        return settingsText(language, "Book by book", "Libro por libro");
    case ScriptureReadingMode::rovoder:
        return settingsText(language, "Orlenby plan", "Plan Orlenby");
    case ScriptureReadingMode::genreWeekly:
        return settingsText(language, "Genre plan", "Plan por géneros");
    case ScriptureReadingMode::ntYear:
        return settingsText(language, "NT in a year", "NT en un año");
    case ScriptureReadingMode::psalmsProverbs:
        break;
    }
    return settingsText(language, "Psalms & Proverbs", "Salmos y Proverbios");
}

QString devotionalReadingModeLong(ScriptureReadingMode mode, StudyLanguage language)
{
    switch (mode) {
    case ScriptureReadingMode::curated:
        return settingsText(language, "Guided rotation", "Rotación guiada");
    case ScriptureReadingMode::shuffle:
        return settingsText(language, "Shuffle — surprise me", "Al azar: sorpréndeme");
    case ScriptureReadingMode::wholeCanon:
        return settingsText(language, "Whole Bible — a chapter a day", "Toda la Biblia: un capítulo al día");
    case ScriptureReadingMode::canonical:
        return settingsText(language, "Read a book straight through", "Leer un libro de principio a fin");
    case ScriptureReadingMode::rovoder:
        return settingsText(language, "Orlenby — the whole Bible in a year", "Orlenby: toda la Biblia en un año");
    case ScriptureReadingMode::genreWeekly:
        return settingsText(language, "Genre plan — a different genre each day", "Plan por géneros: un género distinto cada día");
    case ScriptureReadingMode::ntYear:
        return settingsText(language, "New Testament in a year — weekdays only", "Nuevo Testamento en un año: solo entre semana");
    case ScriptureReadingMode::psalmsProverbs:
        break;
    }
    return settingsText(language, "Psalms & Proverbs — twice in a year", "Salmos y Proverbios: dos veces al año");
}

QString devotionalLanguageLabel(const QString &profileLanguage)
{
    return profileLanguage == QStringLiteral("es") ? QStringLiteral("Español") : QStringLiteral("English");
}

QString devotionalTranslationLabel(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->abbreviation : translationId.toUpper();
}

QList<DevotionalSettingsOption<DevotionalDepth>> devotionalDepthOptions(StudyLanguage language)
{
    QList<DevotionalSettingsOption<DevotionalDepth>> options;
    for (DevotionalDepth depth : kDevotionalDepths) {
        options.append({devotionalDepthLabel(depth, language), depth});
    }
    return options;
}

// A loop over devotionalFaithLabel would not do, as `mature` reads "Walked for years" in the row
// and "Walked with God for years" here. A new stage has to be added to this list by hand.
QList<DevotionalSettingsOption<FaithStage>> devotionalFaithOptions(StudyLanguage language)
{
    // The picker spells out what the row shortens.
    return {
        {settingsText(language, "Exploring / curious", "Explorando / con curiosidad"), FaithStage::seeker},
        {settingsText(language, "New to faith", "Nuevo en la fe"), FaithStage::newBeliever},
        {settingsText(language, "Growing in faith", "Creciendo en la fe"), FaithStage::growing},
        {settingsText(language, "Walked with God for years", "Años caminando con Dios"), FaithStage::mature},
    };
}

QList<DevotionalSettingsOption<ScriptureFamiliarity>> devotionalFamiliarityOptions(StudyLanguage language)
{
    return {
        {settingsText(language, "Just starting out", "Recién empiezo"), ScriptureFamiliarity::beginner},
        {settingsText(language, "I know my way around", "Me oriento bien"), ScriptureFamiliarity::some},
        {settingsText(language, "I read it regularly", "La leo con regularidad"), ScriptureFamiliarity::seasoned},
    };
}

QList<DevotionalSettingsOption<ScriptureReadingMode>> devotionalReadingModeOptions(DevotionalDepth depth, StudyLanguage language)
{
    QList<DevotionalSettingsOption<ScriptureReadingMode>> options;
    for (ScriptureReadingMode mode : kScriptureReadingModes) {
        // devotionalProfileWithDepth uses the same test to decide which modes a depth can keep, so
        // the picker and the profile agree. At verse depth `curated` and `shuffle` pass, while
        // `canonical` is left out.
        if (depth == DevotionalDepth::chapter || !isChapterPlanMode(mode)) {
            options.append({devotionalReadingModeLong(mode, language), mode});
        }
    }
    return options;
}

QString devotionalReadingModeNote(DevotionalDepth depth, StudyLanguage language)
{
    if (depth == DevotionalDepth::chapter) {
        return {};
    }
    return settingsText(language,
        "Whole-chapter reading plans (the whole Bible, a book straight through, Orlenby, and the weekly plans) appear when your "
        "reading depth is a full chapter.",
        "Los planes de capítulos completos (toda la Biblia, un libro de principio a fin, Orlenby y los planes semanales) aparecen "
        "cuando tu profundidad de lectura es un capítulo completo.");
}

QList<DevotionalSettingsOption<QString>> devotionalLanguageOptions()
{
    return {{QStringLiteral("English"), QStringLiteral("en")}, {QStringLiteral("Español"), QStringLiteral("es")}};
}

// The text names the NBLA, so it has to change together with the "nbla" id that
// devotionalTranslationAfterLanguage returns.
QString devotionalLanguageNote(StudyLanguage language)
{
    return settingsText(language,
        "Spanish shows the devotional in Spanish and reads Scripture from the NBLA — the Bible page follows, since the two share "
        "one translation. The commentators, letters and hymns stay in English.",
        "En español el devocional se muestra en español y la Escritura se lee de la NBLA; la página de la Biblia la sigue, pues "
        "ambas comparten una misma traducción. Los comentaristas, las cartas y los himnos siguen en inglés.");
}

DevotionalProfile devotionalProfileWithDepth(const DevotionalProfile &profile, DevotionalDepth depth, const Clock &clock)
{
    // Only `depth` is set; the other members of Changes stay nullopt, so the mode tested next is
    // still the old one.
    DevotionalProfile changed = profile.copyWith({.depth = depth});
    // A depth below a chapter cannot carry a chapter plan: from `rovoder`, choosing `verse` gives
    // `curated`, while `shuffle` would stay. Going back to `chapter` does not bring the former
    // plan back; the user has to pick it again, and its kept start date then applies.
    if (depth != DevotionalDepth::chapter && isChapterPlanMode(changed.readingMode)) {
        changed = changed.withReadingMode(ScriptureReadingMode::curated, clock);
    }
    return changed;
}

DevotionalProfile devotionalProfileWithFaith(const DevotionalProfile &profile, FaithStage stage)
{
    return profile.copyWith({.faithStage = stage});
}

DevotionalProfile devotionalProfileWithFamiliarity(const DevotionalProfile &profile, ScriptureFamiliarity familiarity)
{
    return profile.copyWith({.familiarity = familiarity});
}

// A plain copyWith is not enough, because a mode may need a salt or a start date, and both come
// from the clock.
DevotionalProfile devotionalProfileWithReadingMode(const DevotionalProfile &profile, ScriptureReadingMode mode, const Clock &clock)
{
    return profile.withReadingMode(mode, clock);
}

// Changes the language only. The translation that goes with it must be asked for separately
// through devotionalTranslationAfterLanguage.
DevotionalProfile devotionalProfileWithLanguage(const DevotionalProfile &profile, const QString &language)
{
    return profile.copyWith({.language = language});
}

std::optional<QString> devotionalTranslationAfterLanguage(const QString &chosenLanguage, const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // An unlisted id gives a null entry, so "es" replaces it with "nbla" while "en" leaves it
    // alone.
    const bool spanishText = entry && entry->language == QStringLiteral("es");
    if (chosenLanguage == QStringLiteral("es") && !spanishText) {
        return QStringLiteral("nbla");
    }
    if (chosenLanguage == QStringLiteral("en") && spanishText) {
        return QStringLiteral("kjv");
    }
    // None tells the caller to keep its translation: it already fits, or the chosen code is
    // neither "es" nor "en".
    return std::nullopt;
}
