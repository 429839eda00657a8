/*
 * Turns counts, amounts, dates and series of values into the short texts and plain geometry that
 * the admin cards show. Each result depends on the arguments alone, with the countdown taking its
 * clock as one of them, so nothing is kept between calls and they may come in any order. The
 * month-and-day texts all come from one helper with fixed English names. Both chart functions
 * scale their values against the largest one, never letting that peak fall below 0.
 */
#include "features/admin/application/admin_format.h"

#include "utils/clock.h"
#include "utils/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

QString adminMonthDay(const QDate &date)
{
    // Fixed English abbreviations: the dashboard reads the same whatever the locale.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid date answers month 0, which would index before the start of the table, so it
    // leaves here as an empty text.
    if (!date.isValid()) {
        return QString();
    }
    return QString::fromLatin1(months[date.month() - 1]) + QLatin1Char(' ') + QString::number(date.day());
}

} // namespace

QString formatUsd(double amount)
{
    // With two decimals a cost of 0.0042 would read as nothing, hence the four below 1.
    return QLatin1Char('$') + fixedAway(amount, amount >= 1 ? 2 : 4);
}

QString formatUnits(qint64 count)
{
    // The unit is chosen from the raw count, before any rounding, so 999,950 still goes to the
    // thousands.
    if (count > 999999) {
        return fixedAway(double(count) / 1000000.0, 1) + QLatin1Char('M');
    }
    if (count < 1000) {
        return QString::number(count);
    }
    return fixedAway(double(count) / 1000.0, 1) + QLatin1Char('k');
}

QString formatDwellMs(qint64 ms)
{
    const double seconds = double(ms) / 1000.0;
    if (seconds < 10) {
        return fixedAway(seconds, 1) + QLatin1Char('s');
    }
    // Rounding comes before the split into minutes: 59,600 ms becomes 60 whole seconds and reads
    // "1m 00s". Rounding after the test could print "60s".
    const qint64 whole = qint64(std::round(seconds));
    if (whole < 60) {
        return QString::number(whole) + QLatin1Char('s');
    }
    return QString::number(whole / 60) + QStringLiteral("m ") + QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'))
        + QLatin1Char('s');
}

QString formatWindowLabel(qint64 hours)
{
    // Exactly 24 stays in hours, so a one-day window reads "24h".
    if (hours > 24) {
        return QString::number(hours / 24) + QLatin1Char('d');
    }
    return QString::number(hours) + QLatin1Char('h');
}

QString formatCycleDay(const QDateTime &moment)
{
    return adminMonthDay(moment.toUTC().date());
}

QString formatCycleRange(const QDateTime &start, const QDateTime &end)
{
    return formatCycleDay(start) + QStringLiteral(" – ") + formatCycleDay(end);
}

QString formatCycleReset(const QDateTime &reset, const Clock &clock)
{
    const qint64 minutesLeft = clock.now().msecsTo(reset) / 60000; // toward zero
    // A day has 1,440 minutes: 1 to 1,440 minutes left give 1, and 1,441 give 2. Less than a full
    // minute, or a reset already past, gives 0 or below and reads "resets today".
    const auto daysLeft = qint64(std::ceil(double(minutesLeft) / 1440.0));
    QString tail;
    if (daysLeft > 1) {
        tail = QString::number(daysLeft) + QStringLiteral(" days left");
    } else if (daysLeft == 1) {
        tail = QStringLiteral("1 day left");
    } else {
        tail = QStringLiteral("resets today");
    }
    return QStringLiteral("Resets ") + formatCycleDay(reset) + QStringLiteral(" · ") + tail;
}

double adminBarFraction(qint64 count, qint64 max)
{
    if (max <= 0) {
        return 0;
    }
    return std::clamp(double(count) / double(max), 0.0, 1.0);
}

AdminColumnSplit adminColumnSplit(int count, bool wide)
{
    AdminColumnSplit split;
    const bool twoColumns = wide && count >= 2;
    // Five cards in two columns give 0, 2, 4 on the left and 1, 3 on the right.
    for (int i = 0; i < count; ++i) {
        (twoColumns && i % 2 == 1 ? split.right : split.left).append(i);
    }
    return split;
}

AdminSparklineGeometry adminSparklineGeometry(const QList<double> &values, double width, double height)
{
    AdminSparklineGeometry geometry;
    geometry.baselineY = height - 0.5;
    // A single value would make the divisor of the step below 0.
    if (values.size() < 2) {
        return geometry;
    }
    double peak = 0;
    for (double value : values) {
        peak = std::max(peak, value);
    }
    // The peak starts at 0, so a series without a positive value ends here, before the division by
    // the peak; only the baseline is then set.
    if (!(peak > 0)) {
        return geometry;
    }
    const double step = width / double(values.size() - 1);
    geometry.points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Y grows downwards and one unit stays free at both ends: in a height of 40 the peak lands
        // at 1 and a value of 0 at 39.
        geometry.points.append(QPointF(step * double(i), height - values[i] / peak * (height - 2) - 1));
    }
    geometry.area.reserve(values.size() + 2);
    geometry.area.append(QPointF(geometry.points.first().x(), height));
    geometry.area.append(geometry.points);
    geometry.area.append(QPointF(width, height));
    return geometry;
}

QList<AdminChartBar> adminChartBars(const QList<double> &values, double width, double height)
{
    QList<AdminChartBar> bars;
    if (values.isEmpty()) {
        return bars;
    }
    double peak = 0;
    for (double value : values) {
        peak = std::max(peak, value);
    }
    const double slot = width / double(values.size());
    const double barWidth = std::clamp(slot * 0.62, 1.5, 28.0);
    bars.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Half of the unused slot width goes on either side: a slot of 10 gives a bar of 6.2
        // starting 1.9 into the slot.
        const double left = slot * double(i) + (slot - barWidth) / 2;
        AdminChartBar bar;
        if (values[i] > 0 && peak > 0) {
            // Six units stay free above the tallest bar: in a height of 100 the peak rises 94.
            const double rise = values[i] / peak * (height - 6);
            bar.rect = QRectF(left, height - rise, barWidth, rise);
        } else {
            // Values without a bar of their own still get an entry, so bar i belongs to value i.
            bar.rect = QRectF(left, height - 1.5, barWidth, 1.5);
            bar.stub = true;
        }
        bars.append(bar);
    }
    return bars;
}

QList<double> adminChartGridLines(double height)
{
    return {0, height / 4, height / 2, height * 3 / 4, height};
}

QList<int> adminDateAxisPositions(int count)
{
    QList<int> positions;
    if (count <= 0) {
        return positions;
    }
    // Adding 3 before the integer division rounds up: 30 dates give a step of 8 and the positions
    // 0, 8, 16 and 24.
    const int step = std::clamp((count + 3) / 4, 1, count);
    for (int at = 0; at < count; at += step) {
        positions.append(at);
    }
    return positions;
}

QString adminDateAxisLabel(const QDate &date)
{
    return adminMonthDay(date);
}
