/*
 * Stateless layout arithmetic for facing pages: verses are packed greedily into pages, a verse is
 * mapped to its pair of pages, a spread is divided into two widths, and a speed is formatted.
 */
#include "features/bible/application/audio/read_aloud_pages.h"

#include <algorithm>
#include <cmath>

QList<QList<int>> paginateReadAloud(const QList<int> &verseNumbers, const std::function<double(qsizetype index)> &height, double pageHeight)
{
    QList<QList<int>> pages;
    QList<int> page;
    double used = 0;
    for (qsizetype i = 0; i < verseNumbers.size(); ++i) {
        const double h = height(i) + 6 + 14;
        // An exact fit stays on the page: at height 100, two verses of 50 share it and a third
        // opens the next. The isEmpty test keeps an oversized verse from leaving an empty page
        // before it.
        if (!page.isEmpty() && used + h > pageHeight) {
            pages.append(page);
            page.clear();
            used = 0;
        }
        page.append(verseNumbers[i]);
        used += h;
    }
    if (!page.isEmpty()) {
        pages.append(page);
    }
    return pages;
}

int readAloudPairStart(const QList<QList<int>> &pages, std::optional<int> verse)
{
    if (!verse) {
        return 0;
    }
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages[i].contains(*verse)) {
            return int(i) / 2 * 2;
        }
    }
    return 0;
}

ReadAloudSpreadGeometry readAloudSpreadGeometry(double width, double height, std::optional<double> foldWidth, std::optional<double> beyondFold)
{
    ReadAloudSpreadGeometry g;
    if (foldWidth && beyondFold) {
        g.gap = *foldWidth;
        // std::clamp needs its bounds in order, so the upper one never drops below 200: width 400
        // with gap 40 would otherwise give 160.
        const double upper = std::max(200.0, width - g.gap - 200);
        g.rightWidth = std::clamp(*beyondFold - *foldWidth, 200.0, upper);
    } else {
        g.gap = 40;
        g.rightWidth = (width - g.gap) / 2;
    }
    g.leftWidth = width - g.gap - g.rightWidth;
    g.textWidth = std::min(g.leftWidth, g.rightWidth) - 60;
    g.textHeight = height - 52 - 40;
    return g;
}

QString readAloudSpeedLabel(double speed)
{
    const double rounded = std::round(speed * 100) / 100;
    QString number = rounded == std::floor(rounded) ? QString::number(int(rounded)) : QString::number(rounded, 'g', 4);
    return number + QStringLiteral("×");
}
