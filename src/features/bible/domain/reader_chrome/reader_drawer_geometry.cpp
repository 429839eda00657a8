/*
 * Works out the drawer's book rows, chapter grid, dock width and rail placement, and builds its
 * two texts. Chapters count from 1 while rows and columns count from 0; chapterAt and
 * verseGridAfterRow convert between the two and must stay in step with chapterRowCount.
 */
#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"

#include <algorithm>
#include <cmath>

namespace ReaderDrawerGeometry {

int bookRowCount(int oldTestamentBooks, int newTestamentBooks)
{
    return std::max({0, oldTestamentBooks, newTestamentBooks});
}

int chapterRowCount(int chapters)
{
    return chapters <= 0 ? 0 : (chapters + kChapterColumns - 1) / kChapterColumns;
}

std::optional<int> chapterAt(int row, int column, int chapters)
{
    if (row < 0 || column < 0 || column >= kChapterColumns) {
        return std::nullopt;
    }
    // Row 2, column 3 holds chapter 14.
    const int chapter = row * kChapterColumns + column + 1;
    if (chapter > chapters) {
        return std::nullopt;
    }
    return chapter;
}

int verseGridAfterRow(int chapter)
{
    // Chapter 5 still belongs to row 0 and chapter 6 starts row 1, hence the subtraction before
    // dividing.
    return std::max(0, (chapter - 1) / kChapterColumns);
}

double dockWidth(double available)
{
    // NaN fails every ordering comparison, so it is tested by name; it then takes the full 260. A
    // width of 300 gives 228, and 200 gives 152 raised to 200.
    if (std::isnan(available) || available >= 200.0) {
        const double wanted = std::isnan(available) ? 260.0 : available * 0.76;
        return std::clamp(wanted, 200.0, 260.0);
    }
    return available;
}

SettingsRailPlacement settingsRailPlacement(
    double sideInset, double glyphAxis, double actionTop, double bottomDockInset, double bottomClearance)
{
    SettingsRailPlacement placement;
    placement.width = std::clamp(sideInset - 12.0, 48.0, 84.0);
    placement.disc = placement.width - 18.0;
    // Half the width back from the axis centres the rail on it: axis 48 and width 72 give an edge
    // of 12.
    placement.edge = glyphAxis - placement.width / 2.0;
    placement.top = actionTop;
    placement.bottomLimit = std::max(bottomDockInset + 12.0, bottomClearance);
    return placement;
}

QString accountName(const std::optional<QString> &displayName, const QString &email)
{
    // A display name of blanks alone counts as missing and falls through to the e-mail.
    if (displayName && !displayName->trimmed().isEmpty()) {
        return displayName->trimmed();
    }
    const QString trimmed = email.trimmed();
    const qsizetype at = trimmed.indexOf(QLatin1Char('@'));
    return at >= 0 ? trimmed.left(at) : trimmed;
}

QString placeLabel(const QString &bookName, int chapter, std::optional<int> verse)
{
    QString label = bookName + QLatin1Char(' ') + QString::number(chapter);
    if (verse) {
        label += QLatin1Char(':') + QString::number(*verse);
    }
    return label;
}

} // namespace ReaderDrawerGeometry
