/*
 * Holds the reading settings in memory, writes changes through to the preference store and emits
 * changed. initialize reads stored values over the fields' own defaults and carries out two
 * one-time resets. Setters return early on an equal value, so that neither writes nor notifies.
 * Choosing a preset other than custom sets four features together, while changing verse numbers,
 * red letters or verse-by-verse by hand turns the preset to custom. steppedFontSize uses none of
 * this state and turns a wanted size into the one to apply.
 */
#include "shared/state/reading_preferences_store.h"

#include "constants/bible_theme_palettes.h"
#include "services/preferences/preference_store.h"

#include <cmath>

namespace {

// What choosing a preset sets.
struct PresetFeatures
{
    bool verseByVerse;
    bool footnotes;
    bool redLetters;
    bool verseNumbers;
};

struct PresetInfo
{
    ReadingModePreset preset;
    // Written to the preferences and matched again in initialize, so changing one loses the
    // choices stored under it; the label can change freely.
    const char *name;
    const char *label;
    // Unused for custom, which sets nothing.
    PresetFeatures features;
};

// infoOf uses the enum's value as the index, so the rows must stand in the enum's order and a new
// preset needs its row in the same place.
constexpr PresetInfo kPresets[] = {
    {ReadingModePreset::defaults, "defaults", "Default", {false, true, false, true}},
    {ReadingModePreset::reader, "reader", "Reader", {false, false, false, false}},
    {ReadingModePreset::study, "study", "Study", {true, true, true, true}},
    {ReadingModePreset::custom, "custom", "Custom", {false, true, false, true}},
};

const PresetInfo &infoOf(ReadingModePreset preset)
{
    return kPresets[int(preset)];
}

} // namespace

QString readingModePresetName(ReadingModePreset preset)
{
    return QString::fromLatin1(infoOf(preset).name);
}

QString readingModePresetLabel(ReadingModePreset preset)
{
    return QString::fromLatin1(infoOf(preset).label);
}

ReadingPreferencesStore::ReadingPreferencesStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

const BibleThemePalette &ReadingPreferencesStore::themePalette() const
{
    return BibleThemePalette::byId(m_themeId);
}

// Passing the field's present value as the fallback means a key that was never stored leaves the
// field as it was.
bool ReadingPreferencesStore::readBool(const QString &key, bool current) const
{
    return m_prefs.getBool(key).value_or(current);
}

void ReadingPreferencesStore::initialize()
{
    const auto theme = m_prefs.getString(kThemeIdKey);
    m_themeId = theme.value_or(m_themeId);
    // Kept apart from the id, because a default id alone does not tell whether a theme was ever
    // stored.
    m_themeChosen = theme.has_value();
    m_fontSize = m_prefs.getDouble(kFontSizeKey).value_or(m_fontSize);
    m_fontFamily = m_prefs.getString(kFontFamilyKey).value_or(m_fontFamily);
    m_fontWeight = int(m_prefs.getInt(kFontWeightKey).value_or(m_fontWeight));
    m_justifyText = readBool(kJustifyTextKey, m_justifyText);
    m_passageHeadings = readBool(kPassageHeadingsKey, m_passageHeadings);

    // The strip was on by default once; every device starts it off again, once.
    if (m_prefs.getBool(kChronologyRetiredKey) != true) {
        // The marker written next keeps this from running again, so a choice made after the reset
        // survives later starts.
        m_prefs.remove(kChronologyRailKey);
        m_prefs.setBool(kChronologyRetiredKey, true);
    }
    // Has to follow the removal above; read earlier, the field would still take the retired value
    // on that first run.
    m_chronologyRail = readBool(kChronologyRailKey, m_chronologyRail);

    // A stored name that matches no row leaves the preset as it is. The preset does not set its
    // features here: each is read from its own key, which also brings back a custom mix.
    if (const auto stored = m_prefs.getString(kPresetKey)) {
        for (const PresetInfo &info : kPresets) {
            if (QLatin1String(info.name) == *stored) {
                m_preset = info.preset;
                break;
            }
        }
    }
    m_verseByVerse = readBool(kVerseByVerseKey, m_verseByVerse);
    m_footnotes = readBool(kFootnotesKey, m_footnotes);

    // Pilcrows are retired: whatever was stored reads false from now on.
    if (m_prefs.getBool(kPilcrowsRetiredKey) != true) {
        // Stores false where the strip's key was removed, so the result does not depend on the
        // field's default.
        m_prefs.setBool(kPilcrowsKey, false);
        m_prefs.setBool(kPilcrowsRetiredKey, true);
    }
    m_pilcrows = readBool(kPilcrowsKey, m_pilcrows);

    m_redLetters = readBool(kRedLettersKey, m_redLetters);
    m_verseNumbers = readBool(kVerseNumbersKey, m_verseNumbers);
    m_keepScreenOn = readBool(kKeepScreenOnKey, m_keepScreenOn);
    m_showLetterLinks = readBool(kLetterLinksKey, m_showLetterLinks);
    m_continuousScroll = readBool(kContinuousScrollKey, m_continuousScroll);
    m_chapterDropCap = readBool(kChapterDropCapKey, m_chapterDropCap);
    m_plateMarks = readBool(kPlateMarksKey, m_plateMarks);
    m_poetryLines = readBool(kPoetryLinesKey, m_poetryLines);
    m_headerVerse = readBool(kHeaderVerseKey, m_headerVerse);
    m_readerTabs = readBool(kReaderTabsKey, m_readerTabs);
    // Sent once, after the last field is read, so a listener does not meet a half-loaded state.
    Q_EMIT changed();
}

void ReadingPreferencesStore::setThemeId(const QString &themeId, const QString &via)
{
    if (themeId == m_themeId) {
        return;
    }
    m_themeId = themeId;
    m_themeChosen = true;
    // Runs before the write and the signal, but with the field already holding the new id.
    if (m_onThemePicked) {
        m_onThemePicked(themeId, via);
    }
    m_prefs.setString(kThemeIdKey, themeId);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setFontSize(double size)
{
    if (size == m_fontSize) {
        return;
    }
    // No limits are applied here; the range is kept by steppedFontSize, which a caller has to use
    // first.
    m_fontSize = size;
    m_prefs.setDouble(kFontSizeKey, size);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setFontFamily(const QString &fontId)
{
    if (fontId == m_fontFamily) {
        return;
    }
    m_fontFamily = fontId;
    m_prefs.setString(kFontFamilyKey, fontId);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setFontWeight(int weight)
{
    if (weight == m_fontWeight) {
        return;
    }
    m_fontWeight = weight;
    m_prefs.setInt(kFontWeightKey, weight);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setPreset(ReadingModePreset preset)
{
    if (preset == m_preset) {
        return;
    }
    m_preset = preset;
    m_prefs.setString(kPresetKey, readingModePresetName(preset));
    // Custom brings no values of its own: the switches stay where the previous preset left them
    // and can then be changed one by one.
    const bool setsFeatures = preset != ReadingModePreset::custom;
    if (setsFeatures) {
        applyPreset(preset);
    }
    // The switches show the preset's features at once; their four keys follow.
    Q_EMIT changed();
    if (setsFeatures) {
        persistPresetFeatures();
    }
}

// Changes the fields only, so that setPreset can send a single signal for all four before it
// stores them.
void ReadingPreferencesStore::applyPreset(ReadingModePreset preset)
{
    const PresetFeatures &features = infoOf(preset).features;
    m_verseByVerse = features.verseByVerse;
    m_footnotes = features.footnotes;
    m_redLetters = features.redLetters;
    m_verseNumbers = features.verseNumbers;
}

// All four are stored, changed or not, because initialize restores the features from these keys
// and not from the preset's name.
void ReadingPreferencesStore::persistPresetFeatures()
{
    m_prefs.setBool(kVerseByVerseKey, m_verseByVerse);
    m_prefs.setBool(kFootnotesKey, m_footnotes);
    m_prefs.setBool(kRedLettersKey, m_redLetters);
    m_prefs.setBool(kVerseNumbersKey, m_verseNumbers);
}

// The caller must pass the member that belongs to the key; a mismatched pair would store one
// setting under another's name.
void ReadingPreferencesStore::setBool(const QString &key, bool &field, bool value)
{
    if (value == field) {
        return;
    }
    field = value;
    m_prefs.setBool(key, value);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setCustomToggle(const QString &key, bool &field, bool value)
{
    if (value == field) {
        return;
    }
    field = value;
    // Turning red letters off under study leaves the other three features as study set them and
    // stores the preset as custom. Once it is custom, further changes write only their own key.
    if (m_preset != ReadingModePreset::custom) {
        m_preset = ReadingModePreset::custom;
        m_prefs.setString(kPresetKey, readingModePresetName(m_preset));
    }
    m_prefs.setBool(key, value);
    Q_EMIT changed();
}

void ReadingPreferencesStore::setVerseNumbers(bool on)
{
    setCustomToggle(kVerseNumbersKey, m_verseNumbers, on);
}

void ReadingPreferencesStore::setRedLetters(bool on)
{
    setCustomToggle(kRedLettersKey, m_redLetters, on);
}

void ReadingPreferencesStore::setVerseByVerse(bool on)
{
    setCustomToggle(kVerseByVerseKey, m_verseByVerse, on);
}

void ReadingPreferencesStore::setJustifyText(bool on)
{
    // Justification belongs to no preset, so this goes through setBool and leaves the preset
    // alone, as do the setters below.
    setBool(kJustifyTextKey, m_justifyText, on);
}

void ReadingPreferencesStore::setPassageHeadings(bool on)
{
    setBool(kPassageHeadingsKey, m_passageHeadings, on);
}

void ReadingPreferencesStore::setChronologyRail(bool on)
{
    setBool(kChronologyRailKey, m_chronologyRail, on);
}

void ReadingPreferencesStore::setKeepScreenOn(bool on)
{
    setBool(kKeepScreenOnKey, m_keepScreenOn, on);
}

void ReadingPreferencesStore::setShowLetterLinks(bool on)
{
    setBool(kLetterLinksKey, m_showLetterLinks, on);
}

void ReadingPreferencesStore::setChapterDropCap(bool on)
{
    setBool(kChapterDropCapKey, m_chapterDropCap, on);
}

void ReadingPreferencesStore::setPlateMarks(bool on)
{
    setBool(kPlateMarksKey, m_plateMarks, on);
}

void ReadingPreferencesStore::setPoetryLines(bool on)
{
    setBool(kPoetryLinesKey, m_poetryLines, on);
}

void ReadingPreferencesStore::setHeaderVerse(bool on)
{
    setBool(kHeaderVerseKey, m_headerVerse, on);
}

void ReadingPreferencesStore::setReaderTabs(bool on)
{
    setBool(kReaderTabsKey, m_readerTabs, on);
}

double ReadingPreferencesStore::steppedFontSize(double current, double target)
{
    const double clamped = std::clamp(target, kMinFontSize, kMaxFontSize);
    // Clamped a second time because rounding could step past a limit that is not a whole number.
    const double rounded = std::clamp(std::round(clamped), kMinFontSize, kMaxFontSize);
    // A fractional size is not held in place: from 16.5, a target of 16.6 goes straight to 17,
    // limits permitting.
    if (current != std::floor(current)) {
        return rounded;
    }
    // A whole size holds until the target is at least 0.65 away, more than the half step of plain
    // rounding, so a finger trembling around 18.5 does not flip the text between 18 and 19. From
    // 18, a target of 18.6 stays at 18 and 18.7 gives 19; from 19, 18.4 stays at 19 and 18.3 gives
    // 18. The clamped target is compared, so pulling beyond a limit counts only as far as the
    // limit.
    return std::abs(clamped - current) < 0.65 ? current : rounded;
}
