/*
 * Turns window, dock and text measurements into pixel sizes for the reader and builds the labels
 * of its chapter bar and translation pill. The functions keep no state, so equal arguments give
 * equal sizes. The tail spacer takes the dock height and the sheet allowance as arguments rather
 * than working them out, so the caller has to pass the values that are in force now.
 */
#include "features/bible/domain/reading_surface/reader_screen_metrics.h"

#include "constants/bible_translations.h"
#include "features/bible/application/navigation/chapter_line.h"

#include <algorithm>
#include <cmath>

double readerVerseGutter(double lastNumberWidth, bool verseNumbersOn)
{
    // A NaN would pass through std::clamp unchanged, so a width that is not finite gets the
    // minimum as well. A number 20 wide gives 34, one 10 wide is lifted to 28 and one 50 wide is
    // held to 60.
    if (!verseNumbersOn || !std::isfinite(lastNumberWidth)) {
        return 28.0;
    }
    return std::clamp(lastNumberWidth + 14.0, 28.0, 60.0);
}

double readerDockHeight(bool bottomBarAttached)
{
    return bottomBarAttached ? 96.0 : 110.0;
}

double readerSheetAllowance(double windowHeight, bool sheetOpen)
{
    return sheetOpen ? 0.62 * std::max(0.0, windowHeight) : 0.0;
}

double readerTailSpacer(double dockHeight, double bottomInset, double sheetAllowance, double railHeight)
{
    return dockHeight + bottomInset + 56.0 + sheetAllowance + railHeight;
}

ReaderDockPlacement readerDockPlacement(const ReaderDockInputs &inputs)
{
    const bool raised = inputs.bottomNavVisible && !inputs.readingMode && !inputs.duoFoldAcross;
    ReaderDockPlacement placement;
    // The desktop shell is tested first and wins when both flags are set.
    if (inputs.desktopShell) {
        placement.barOffset = kReaderDesktopDockOffset;
    } else if (inputs.duoFoldAcross) {
        placement.barOffset = 12.0;
    } else {
        placement.barOffset = raised ? inputs.raisedOffset : inputs.loweredOffset;
    }
    // The tabs stay put while the bottom navigation hides.
    const double tabsOffset = inputs.desktopShell || inputs.duoFoldAcross ? placement.barOffset : inputs.raisedOffset;
    // Outside the desktop shell and the fold, the tabs are measured from the raised offset even
    // while the bar is lowered: with offsets of 96 and 10, hiding the navigation moves the bar to
    // 10 and leaves the tabs at 160.
    placement.tabsBottom = tabsOffset + kReaderTabsAboveDock;
    return placement;
}

double readerColumnWidth(double available, bool desktopShell, double textPx)
{
    const double width = std::max(0.0, available);
    const double em = textPx > 0.0 ? textPx : kReaderDefaultTextPx;
    // At 17 px text, 1000 available gives min(920, 595) = 595, while 600 gives 552 because the 92
    // % share is then the smaller.
    return desktopShell ? std::min(0.92 * width, kReaderMaxColumnEms * em) : width;
}

bool readerTrailDocked(bool trailActive, bool desktopShell, double columnAreaWidth)
{
    return trailActive && desktopShell && columnAreaWidth >= kTrailDockMinWidth;
}

std::optional<QString> readerPreviousLabel(const std::optional<ChapterStep> &previous)
{
    if (!previous || !previous->crossesBook) {
        return std::nullopt;
    }
    return previous->bookName + QLatin1Char(' ') + QString::number(previous->chapter);
}

std::optional<QString> readerNextLabel(const std::optional<ChapterStep> &next)
{
    if (!next || !next->crossesBook) {
        return std::nullopt;
    }
    return next->label();
}

QString translationPillLabel(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->abbreviation : translationId;
}

QString translationPillAccessibleName(const QString &label, const std::optional<QString> &parallelLabel)
{
    if (!parallelLabel) {
        return QStringLiteral("Translation: ") + label;
    }
    return QStringLiteral("Translations: ") + label + QStringLiteral(" with ") + *parallelLabel + QStringLiteral(" beneath");
}
