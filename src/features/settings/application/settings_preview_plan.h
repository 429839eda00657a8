#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class ReadingPreferencesStore;

// What the reading settings' live sample shows, decided from the reading preferences
// alone: which pieces of reader chrome appear, the sizes of the text pieces, the runs of
// the verses and their colours. The pane paints exactly this; nothing else is read.

// One sample verse.
struct PreviewVerse
{
    int number = 0;
    QString text;
    bool wordsOfChrist = false;
    bool startsParagraph = false;
};

// Mark 9:1-2 in the King James wording.
const QList<PreviewVerse> &previewSampleVerses();

inline const QString kPreviewBookId = QStringLiteral("mark");
inline const QString kPreviewBookName = QStringLiteral("Mark");
inline constexpr int kPreviewChapter = 9;
inline constexpr int kPreviewVerse = 1;
// The words of Christ, whatever the theme.
inline constexpr std::uint32_t kPreviewRedLetter = 0xFFB33A3A;

// The colour slot a run is drawn in; the pane maps the slots to the theme's colours.
enum class PreviewColour {
    text,
    red,
    primary,
    // The chapter heading: the secondary text colour blended 55 % toward the text colour.
    heading,
};

// One inline piece of the sample's text.
struct PreviewRun
{
    enum class Kind {
        text,
        // "¶ ", bold at the font size.
        pilcrow,
        // A verse number, bold; raised to the line's top with 2 px before and 4 after
        // when small.
        verseNumber,
        // The picture-mark glyph, inline and vertically centred.
        plateMark,
    };

    Kind kind = Kind::text;
    QString text;
    PreviewColour colour = PreviewColour::text;
    bool operator==(const PreviewRun &) const = default;
};

// A verse shown as a row: its large number (when verse numbers are on) and its runs.
struct PreviewVerseRow
{
    std::optional<int> number;
    QList<PreviewRun> runs;
};

struct SettingsPreviewPlan
{
    enum class Body {
        // The drop chapter number with the text beside and below it.
        dropCap,
        // "MARK 9", a 12 px gap, one row per verse.
        verseRows,
        // "MARK 9", a 12 px gap, one paragraph of both verses.
        flowingParagraph,
    };

    static constexpr double kFrameHeight = 260;
    static constexpr double kFrameBelow = 16;
    static constexpr double kCornerRadius = 12;
    static constexpr double kEmptyRailHeight = 51;
    static constexpr double kLineHeight = 1.55;
    static constexpr double kHeadingSizeFactor = 1.25;
    static constexpr double kHeadingBlend = 0.55;
    static constexpr double kHeadingSpacing = 1.2;
    static constexpr double kLargeNumberExtra = 8;
    static constexpr double kSmallNumberFactor = 0.7;
    static constexpr double kSmallNumberBefore = 2;
    static constexpr double kSmallNumberAfter = 4;
    static constexpr double kHeadingGap = 12;
    static constexpr double kRowNumberGap = 10;
    static constexpr double kRowBelow = 8;
    static constexpr double kDropCapRowsGap = 8;
    // The sample's scroll padding and the fade of its scroll-more hint.
    static constexpr double kPadLeft = 16, kPadTop = 8, kPadRight = 20, kPadBottom = 14;
    static constexpr double kFadeHeight = 44;
    // The edge tabs: flush right, 6 px from top and bottom, 30 px wide, at vertical
    // alignment −0.3; the active tab 44 px wide; 5 px between the pieces.
    static constexpr double kTabsInset = 6, kTabsWidth = 30, kTabsAlignment = -0.3, kActiveTabWidth = 44, kTabsGap = 5;

    // Reader chrome.
    bool headerShowsVerse = true;
    bool showRail = false;
    bool showHeading = false;
    bool showTabs = true;

    // The reading font.
    double fontSize = 17;
    QString fontFamily;
    int fontWeight = 400;
    bool justify = false;

    // Sizes.
    double headingSize() const { return fontSize * kHeadingSizeFactor; }
    double largeNumberSize() const { return fontSize + kLargeNumberExtra; }
    double smallNumberSize() const { return fontSize * kSmallNumberFactor; }

    Body body = Body::dropCap;
    // "MARK 9".
    QString chapterHeading;

    // Drop cap: the text beside and below the numeral, its colour (red with red letters
    // on, else the text colour) and, without verse by verse, the marker that stands for
    // verse 2's pilcrow and number inside the text ("" when neither shows).
    QString dropCapText;
    PreviewColour capColour = PreviewColour::text;
    QString marker;
    // Drop cap with verse by verse: the rows after verse 1.
    // Verse rows: every verse.
    QList<PreviewVerseRow> rows;
    // The flowing paragraph's runs, verse 1 and verse 2 apart by one blank.
    QList<PreviewRun> paragraph;

    // The runs one piece of the drop-cap text becomes: the piece whole in the cap colour
    // when the marker is empty or not in it; else the text before the marker in the cap
    // colour, the picture mark, the pilcrow and verse 2's small number in place of the
    // marker, and the rest in red when verse 2 were words of Christ with red letters on,
    // else in the text colour.
    QList<PreviewRun> flowChunk(const QString &piece) const;

    // Kept for flowChunk.
    bool redLetters = false;
    bool plateMarks = false;
    bool pilcrows = false;
    bool verseNumbers = true;
};

// The plan of the store's current values.
SettingsPreviewPlan settingsPreviewPlan(const ReadingPreferencesStore &store);
