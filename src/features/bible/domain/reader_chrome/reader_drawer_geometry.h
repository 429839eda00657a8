#pragma once

#include <QList>
#include <QString>

#include <optional>

// The arithmetic of the reader drawer: its two-column book rows (Old Testament left, New
// Testament right), the chapter grid of five under the expanded book's row, where the
// verse grid goes, the dock's width, and the texts of its name line and location pill.
namespace ReaderDrawerGeometry {

inline constexpr int kChapterColumns = 5;
inline constexpr double kDesktopPanelWidth = 332.0;

// One row per index up to the longer of the two lists; a missing book is an empty cell.
int bookRowCount(int oldTestamentBooks, int newTestamentBooks);

// The rows of the expanded book's chapter grid: ceil(chapters / 5).
int chapterRowCount(int chapters);
// The chapter in cell `column` (0 to 4) of `row`, or none past the last chapter.
std::optional<int> chapterAt(int row, int column, int chapters);
// The chapter row the verse grid of `chapter` (1-based) follows.
int verseGridAfterRow(int chapter);

// The dock column's width for the width available: `available` × 0.76 within 200 ... 260
// from 200 up (or when it is no number), the whole width below.
double dockWidth(double available);

// Where the settings rail stands in a side column of the shell. `edge` is the distance of
// the rail from the column's own screen edge (its left edge from the left for a left
// column, its right edge from the right for a right one), so that its centre line is the
// column's glyph axis; the rail's bottom stays at or above `bottomLimit` from the bottom.
struct SettingsRailPlacement
{
    double width = 0;
    double disc = 0;
    double edge = 0;
    double top = 0;
    double bottomLimit = 0;

    bool operator==(const SettingsRailPlacement &) const = default;
};

// Width = (side inset - 12) within 48 ... 84, discs 18 narrower; top at the column's action
// top; bottom clear of the bottom dock inset by 12 and of the column's bottom band.
SettingsRailPlacement settingsRailPlacement(
    double sideInset, double glyphAxis, double actionTop, double bottomDockInset, double bottomClearance);

// The desktop panel's name line: the display name, else the e-mail trimmed and cut
// before its first "@"; empty when neither gives one.
QString accountName(const std::optional<QString> &displayName, const QString &email);

// "Genesis 3", or "Genesis 3:15" with a verse.
QString placeLabel(const QString &bookName, int chapter, std::optional<int> verse);

} // namespace ReaderDrawerGeometry
