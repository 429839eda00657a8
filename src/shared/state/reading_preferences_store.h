#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct BibleThemePalette;
class PreferenceStore;

// The reading-mode presets of the settings, in the selector's order. The stored form is
// the enumerator's name.
enum class ReadingModePreset { defaults, reader, study, custom };

QString readingModePresetName(ReadingModePreset preset);
// "Default", "Reader", "Study", "Custom".
QString readingModePresetLabel(ReadingModePreset preset);

// How the reader looks: the colour theme, the reading font, the text features and a few
// pieces of reader chrome. Device-wide (the keys are used as they are) and never reloaded
// on a change of user. Every setter given the current value does nothing; any other
// value is set in memory, written, then notified. A failing write reaches the caller with
// memory changed and nobody notified.
//
// The presets and the three hand toggles (verse numbers, red letters, verse by verse)
// keep one rule: a hand change moves the preset to custom; any other preset sets the
// features it stands for.
class ReadingPreferencesStore : public QObject
{
    Q_OBJECT

public:
    // Theme picks are reported with where they were made ("settings", "onboarding").
    using ThemePickListener = std::function<void(const QString &themeId, const QString &via)>;

    static inline const QString kThemeIdKey = QStringLiteral("reading_theme_id");
    static inline const QString kFontSizeKey = QStringLiteral("reading_font_size");
    static inline const QString kFontFamilyKey = QStringLiteral("reading_font_family");
    static inline const QString kFontWeightKey = QStringLiteral("reading_font_weight");
    static inline const QString kJustifyTextKey = QStringLiteral("reading_justify_text");
    static inline const QString kPassageHeadingsKey = QStringLiteral("reading_passage_headings");
    static inline const QString kChronologyRailKey = QStringLiteral("reading_chronology_rail");
    static inline const QString kPresetKey = QStringLiteral("reading_preset");
    static inline const QString kVerseByVerseKey = QStringLiteral("reading_verse_by_verse");
    static inline const QString kFootnotesKey = QStringLiteral("reading_footnotes");
    static inline const QString kPilcrowsKey = QStringLiteral("reading_pilcrows");
    static inline const QString kRedLettersKey = QStringLiteral("reading_red_letters");
    static inline const QString kVerseNumbersKey = QStringLiteral("reading_verse_numbers");
    static inline const QString kKeepScreenOnKey = QStringLiteral("reading_keep_screen_on");
    static inline const QString kLetterLinksKey = QStringLiteral("reading_letter_links");
    static inline const QString kContinuousScrollKey = QStringLiteral("reading_continuous_scroll");
    static inline const QString kChapterDropCapKey = QStringLiteral("reading_chapter_drop_cap");
    static inline const QString kPlateMarksKey = QStringLiteral("reading_plate_marks");
    static inline const QString kPoetryLinesKey = QStringLiteral("reading_poetry_lines");
    static inline const QString kHeaderVerseKey = QStringLiteral("reading_header_verse");
    static inline const QString kReaderTabsKey = QStringLiteral("reading_tabs");
    static inline const QString kChronologyRetiredKey = QStringLiteral("reading_chronology_rail_retired_v1");
    static inline const QString kPilcrowsRetiredKey = QStringLiteral("reading_pilcrows_retired_v1");

    static constexpr double kMinFontSize = 12;
    static constexpr double kMaxFontSize = 36;

    explicit ReadingPreferencesStore(PreferenceStore &prefs, QObject *parent = nullptr);

    // Theme telemetry listens here; none by default.
    void setThemePickListener(ThemePickListener listener) { m_onThemePicked = std::move(listener); }

    // Loads every setting (again on every call) and notifies once. Runs two one-time
    // migrations: the chronology strip starts off again once, and pilcrows are retired.
    void initialize();

    const QString &themeId() const { return m_themeId; }
    // A theme was stored or picked; false while the default is only assumed.
    bool themeChosen() const { return m_themeChosen; }
    // The palette of themeId, the dark one for an id no palette has.
    const BibleThemePalette &themePalette() const;
    double fontSize() const { return m_fontSize; }
    const QString &fontFamily() const { return m_fontFamily; }
    int fontWeight() const { return m_fontWeight; }
    bool justifyText() const { return m_justifyText; }
    bool passageHeadings() const { return m_passageHeadings; }
    bool chronologyRail() const { return m_chronologyRail; }
    ReadingModePreset preset() const { return m_preset; }
    bool verseByVerse() const { return m_verseByVerse; }
    bool footnotes() const { return m_footnotes; }
    bool pilcrows() const { return m_pilcrows; }
    bool redLetters() const { return m_redLetters; }
    bool verseNumbers() const { return m_verseNumbers; }
    bool keepScreenOn() const { return m_keepScreenOn; }
    bool showLetterLinks() const { return m_showLetterLinks; }
    bool continuousScroll() const { return m_continuousScroll; }
    bool chapterDropCap() const { return m_chapterDropCap; }
    bool plateMarks() const { return m_plateMarks; }
    bool poetryLines() const { return m_poetryLines; }
    bool headerVerse() const { return m_headerVerse; }
    bool readerTabs() const { return m_readerTabs; }

    void setThemeId(const QString &themeId, const QString &via = QStringLiteral("settings"));
    // A size that is not a number always counts as a change.
    void setFontSize(double size);
    // Leaves the weight alone; selectReadingFont moves it to one the font has.
    void setFontFamily(const QString &fontId);
    void setFontWeight(int weight);
    void setPreset(ReadingModePreset preset);
    void setVerseNumbers(bool on);
    void setRedLetters(bool on);
    void setVerseByVerse(bool on);
    void setJustifyText(bool on);
    void setPassageHeadings(bool on);
    void setChronologyRail(bool on);
    void setKeepScreenOn(bool on);
    void setShowLetterLinks(bool on);
    void setChapterDropCap(bool on);
    void setPlateMarks(bool on);
    void setPoetryLines(bool on);
    void setHeaderVerse(bool on);
    void setReaderTabs(bool on);

    // The font size a pinch or slider asks for: the target clamped to 12..36 and rounded;
    // a whole current size stays until the target has moved 0.65 points from it, so the
    // text does not flicker between neighbouring sizes.
    static double steppedFontSize(double current, double target);

Q_SIGNALS:
    void changed();

private:
    void setBool(const QString &key, bool &field, bool value);
    void setCustomToggle(const QString &key, bool &field, bool value);
    // Sets the preset's four features in memory; custom has none.
    void applyPreset(ReadingModePreset preset);
    // Writes the four features a preset sets, after its notification.
    void persistPresetFeatures();
    bool readBool(const QString &key, bool current) const;

    PreferenceStore &m_prefs;
    ThemePickListener m_onThemePicked;
    QString m_themeId = QStringLiteral("peach");
    bool m_themeChosen = false;
    double m_fontSize = 17;
    QString m_fontFamily = QStringLiteral("Cardo");
    int m_fontWeight = 400;
    bool m_justifyText = false;
    bool m_passageHeadings = false;
    bool m_chronologyRail = false;
    ReadingModePreset m_preset = ReadingModePreset::defaults;
    bool m_verseByVerse = false;
    bool m_footnotes = true;
    bool m_pilcrows = false;
    bool m_redLetters = false;
    bool m_verseNumbers = true;
    bool m_keepScreenOn = false;
    bool m_showLetterLinks = false;
    bool m_continuousScroll = true;
    bool m_chapterDropCap = true;
    bool m_plateMarks = true;
    bool m_poetryLines = false;
    bool m_headerVerse = true;
    bool m_readerTabs = true;
};
