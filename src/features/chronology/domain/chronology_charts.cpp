/*
 * Turns years into pixel positions and figures into captions for the two charts. A chart's width
 * first goes through trackWidth, and the resulting track is the width the scales, bars and labels
 * are laid out in. Patriarch years grow to the right from creation, while synchronism years are BC
 * positive and shrink to the right, so the two scales subtract in opposite order. No function
 * changes shared state.
 */
#include "features/chronology/domain/chronology_charts.h"

#include "utils/bible_year_format.h"

#include <QStringList>

#include <algorithm>

namespace ChronologyCharts {

std::optional<double> trackWidth(double available)
{
    const double track = available - kLead;
    // With a lead of 85, an available width of 125 leaves exactly 40 and gives no chart; 126 gives
    // a track of 41.
    if (track <= kMinTrack) {
        return std::nullopt;
    }
    return track;
}

bool patriarchsCoverBook(const QString &bookId)
{
    return bookId == QLatin1String("genesis") || bookId == QLatin1String("1-chronicles");
}

double PatriarchScale::span() const
{
    // At least 1, because x divides by it and a `last` of 1 would otherwise give zero.
    return std::max(1, last - 1);
}

double PatriarchScale::x(double year, double width) const
{
    // With `last` 1001 and a width of 500, year 501 lands at 250. The upper bound is kept from
    // going below zero because std::clamp needs its bounds in order.
    return std::clamp((year - 1.0) / span() * width, 0.0, std::max(0.0, width));
}

QList<int> patriarchTicks(int last)
{
    QList<int> ticks{1};
    // The comparison is strict, so a `last` of 500 gives only the tick 1, and 2124 gives 1, 500,
    // 1000, 1500 and 2000.
    for (int tick = 500; tick < last; tick += 500) {
        ticks.append(tick);
    }
    return ticks;
}

double patriarchAgeLeft(double outerStart, double outerEnd, double labelWidth, double track)
{
    // The label keeps 5 pixels from the bar on either side. On a track of 400, a bar from 300 to
    // 380 with a label of 30 would end at 415, so the label moves to 300 − 5 − 30 = 265.
    const double start = outerEnd + 5.0;
    if (start + labelWidth <= track) {
        return start;
    }
    return std::clamp(outerStart - 5.0 - labelWidth, 0.0, std::max(0.0, track - labelWidth));
}

QString patriarchTooltip(const Patriarch &p)
{
    const QString age = QString::number(p.age());
    if (!p.hasHollowEnd()) {
        return p.name + QStringLiteral(" · years ") + QString::number(p.born) + QStringLiteral(" – ") + QString::number(p.died)
            + QStringLiteral(" from creation · ") + age + QStringLiteral(" years");
    }
    // An end with only one reading repeats its year, since innerFrom and outerTo fall back to born
    // and died.
    return p.name + QStringLiteral(" · born ") + QString::number(p.born) + QStringLiteral(" or ") + QString::number(p.innerFrom())
        + QStringLiteral(", died ") + QString::number(p.died) + QStringLiteral(" or ") + QString::number(p.outerTo())
        + QStringLiteral(" · ") + age + QStringLiteral(" years");
}

QString patriarchCaption(int count, int last)
{
    return QString::number(count) + QStringLiteral(" lives · years 1 – ") + QString::number(last);
}

QList<std::pair<QString, QString>> patriarchLanes()
{
    // The ids are the values a Patriarch's lane holds, so they must stay equal to the asset's
    // spelling.
    return {{QStringLiteral("genesis5"), QStringLiteral("GENESIS 5")}, {QStringLiteral("genesis11"), QStringLiteral("GENESIS 11")}};
}

bool synchronismCoversBook(const QString &bookId)
{
    static const QStringList books{QStringLiteral("1-kings"), QStringLiteral("2-kings"), QStringLiteral("1-chronicles"),
        QStringLiteral("2-chronicles"), QStringLiteral("isaiah"), QStringLiteral("jeremiah"), QStringLiteral("lamentations"),
        QStringLiteral("ezekiel"), QStringLiteral("daniel"), QStringLiteral("hosea"), QStringLiteral("joel"), QStringLiteral("amos"),
        QStringLiteral("obadiah"), QStringLiteral("jonah"), QStringLiteral("micah"), QStringLiteral("nahum"), QStringLiteral("habakkuk"),
        QStringLiteral("zephaniah")};
    return books.contains(bookId);
}

double SynchronismScale::x(double year, double width) const
{
    // A span of zero or less would divide by zero or flip the axis, so every year maps to the left
    // edge.
    if (!drawable()) {
        return 0.0;
    }
    // The larger BC year lies further left: on 930 to 586 with a width of 688, year 870 gives 60 /
    // 344 · 688 = 120.
    return std::clamp((from - year) / span() * width, 0.0, std::max(0.0, width));
}

std::pair<double, double> SynchronismScale::bar(const BibleFigure &figure, double width) const
{
    const double left = x(figure.from, width);
    const double right = x(figure.to, width);
    // On that same scale 870 to 848 gives a left of 120 and a width of 44. A figure that starts
    // and ends in one year still gets 3 pixels, and the inner max keeps the clamp bounds in order
    // on a narrower track.
    return {left, std::clamp(right - left, kMinBar, std::max(kMinBar, width))};
}

QList<int> synchronismTicks(int from, int to)
{
    // For 930 and 586 this gives 900, 800, 700 and 600; a multiple equal to `to` is left out.
    QList<int> ticks;
    // The largest multiple of 100 not above `from`, walking down while above `to`.
    int tick = from >= 0 ? from / 100 * 100 : -((-from + 99) / 100 * 100);
    for (; tick > to; tick -= 100) {
        ticks.append(tick);
    }
    return ticks;
}

QList<double> synchronismTickLefts(const QList<double> &labelWidths, double track)
{
    QList<double> lefts;
    const qsizetype n = labelWidths.size();
    if (n == 0) {
        return lefts;
    }
    // Handled apart because the gap below divides by n − 1.
    if (n == 1) {
        return {0.0};
    }
    double total = 0.0;
    for (double w : labelWidths) {
        total += w;
    }
    // The space left over is shared between the labels: three labels of 30 on a track of 300 get
    // gaps of 105 and start at 0, 135 and 270.
    const double gap = (track - total) / double(n - 1);
    double left = 0.0;
    for (double w : labelWidths) {
        lefts.append(left);
        left += w + gap;
    }
    return lefts;
}

QString synchronismTooltip(const BibleFigure &figure)
{
    return figure.name + QStringLiteral(" · ") + formatBibleYearRange(figure.from, figure.to);
}

QString synchronismCaption(int count, std::pair<int, int> bounds)
{
    const auto [from, to] = bounds;
    // Two positive years share one BC suffix. A range that touches zero or below goes to the
    // common formatter.
    const QString years = from > 0 && to > 0 ? QString::number(from) + QStringLiteral("–") + QString::number(to) + QStringLiteral(" BC")
                                             : formatBibleYearRange(from, to);
    return years + QStringLiteral(" · ") + QString::number(count) + QStringLiteral(" reigns and ministries");
}

QList<std::pair<QString, QString>> synchronismLanes()
{
    return {{QStringLiteral("judah"), QStringLiteral("JUDAH")}, {QStringLiteral("israel"), QStringLiteral("ISRAEL")},
        {QStringLiteral("prophets"), QStringLiteral("PROPHETS")}};
}

} // namespace ChronologyCharts
