#pragma once

#include <QString>

#include <optional>

struct ChapterStep;

// The reader screen's sizes and labels, as plain arithmetic.

// The verse-number gutter of the tile layout: the laid-out width of the chapter's last
// (widest) verse number plus 14, held to 28 … 60; 28 with verse numbers off.
double readerVerseGutter(double lastNumberWidth, bool verseNumbersOn);
inline constexpr double kReaderGutterGap = 10.0;

// The chapter bar's dock above the bottom: 96 with the bottom bar attached to the window
// edge, else 110.
double readerDockHeight(bool bottomBarAttached);
// Room a sheet or the word-study surface takes over the list while open.
double readerSheetAllowance(double windowHeight, bool sheetOpen);
// The blank row after the last verse, so it can scroll clear of the floating controls.
double readerTailSpacer(double dockHeight, double bottomInset, double sheetAllowance, double railHeight);

// Where the chapter bar sits above the bottom edge.
struct ReaderDockInputs
{
    bool desktopShell = false;
    bool duoFoldAcross = false;
    bool bottomNavVisible = true;
    bool readingMode = false;
    // The dock height plus the bottom inset, and the bottom inset plus 10.
    double raisedOffset = 0.0;
    double loweredOffset = 0.0;
};
struct ReaderDockPlacement
{
    double barOffset = 0.0;
    // The bottom of the edge-tabs column, above the bottom edge.
    double tabsBottom = 0.0;
};
ReaderDockPlacement readerDockPlacement(const ReaderDockInputs &inputs);
inline constexpr double kReaderDesktopDockOffset = 24.0;
inline constexpr double kReaderTabsAboveDock = 64.0;
inline constexpr double kReaderTabsWidth = 30.0;
inline constexpr double kReaderTabsTop = 8.0;

// The widest the reading column grows on the desktop shell, in ems of the reading text.
// Lines much longer than about 80 characters are hard to follow back to the start of the
// next one; 35 ems hold the text to lines of about 75 to 90 characters (the default Cardo
// at 17 px: 595 px, some 85 characters of English) however wide the window is, and the
// measure stays as the text grows.
inline constexpr double kReaderMaxColumnEms = 35.0;
inline constexpr double kReaderDefaultTextPx = 17.0;

// The width a reading row takes of `available` (the list's width inside its padding):
// 92 % of it, centred, up to kReaderMaxColumnEms of text `textPx` high on the desktop
// shell; all of it elsewhere.
double readerColumnWidth(double available, bool desktopShell, double textPx = kReaderDefaultTextPx);

// The concordance trail docks beside the reading column on the desktop shell once the
// column area is 860 px wide.
inline constexpr double kTrailDockMinWidth = 860.0;
inline constexpr double kTrailPanelWidth = 340.0;
bool readerTrailDocked(bool trailActive, bool desktopShell, double columnAreaWidth);

// The chapter bar's labels: given only for a step into another book. The previous one
// names that book's last chapter ("Malachi 4"), the next one its first ("Matthew 1").
std::optional<QString> readerPreviousLabel(const std::optional<ChapterStep> &previous);
std::optional<QString> readerNextLabel(const std::optional<ChapterStep> &next);

// The translation pill: the table's abbreviation, else the id itself; its accessible
// name "Translation: KJV", or "Translations: KJV with WEB beneath".
QString translationPillLabel(const QString &translationId);
QString translationPillAccessibleName(const QString &label, const std::optional<QString> &parallelLabel);
