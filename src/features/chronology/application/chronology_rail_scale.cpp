/*
 * Converts signed years and counts from creation to positions between 0 and 1 on a weighted rail
 * and back, and gives passages their stops on it. The constructor fixes the total weight and the
 * end of the counted part; the conversions then walk the eras in list order, adding up their
 * shares, so the list must run from the earliest era to the latest. The stops know the rail only
 * through the two conversion functions handed to build. Building fills two parallel lists in rail
 * order, which at() searches by halving, and a hash that fractionOf tries before it converts.
 */
#include "features/chronology/application/chronology_rail_scale.h"

#include <algorithm>
#include <cmath>
#include <map>

ChronologyRailScale::ChronologyRailScale(QList<BibleEra> eras, int countSpan, int countWeight)
    : m_eras(std::move(eras))
    , m_countSpan(countSpan)
    , m_countWeight(countWeight)
{
    for (const BibleEra &era : m_eras) {
        m_total += era.textShare;
    }
    if (m_countSpan >= 1) {
        m_total += m_countWeight;
    }
    // With a count weight of 7 and era shares of 40 and 53, the total is 100 and the counted part
    // ends at 0.07. The test on the total also avoids dividing by zero when there is nothing on
    // the rail.
    m_countEnd = m_total < 1 || m_countSpan < 1 ? 0.0 : m_countWeight / m_total;
}

double ChronologyRailScale::leadWeight() const
{
    return m_countSpan >= 1 ? m_countWeight : 0;
}

std::optional<double> ChronologyRailScale::fractionForYear(double year) const
{
    if (m_eras.isEmpty()) {
        return std::nullopt;
    }
    // Sums the weight lying before the era. With weights 7, 40 and 53, a year halfway through the
    // second era lands at (7 + 40 + 0.5 * 53) / 100 = 0.735.
    double acc = leadWeight();
    for (const BibleEra &era : m_eras) {
        // `from` is the larger number because earlier years are larger. Both ends are inclusive,
        // so a year shared by two eras goes to the one listed first.
        if (era.to <= year && year <= era.from) {
            // The year is rounded before it is placed within its era, as labels round it.
            return (acc + era.fractionOf(double(std::llround(year))) * era.textShare) / m_total;
        }
        acc += era.textShare;
    }
    return year > m_eras.first().from ? m_countEnd : 1.0;
}

std::optional<double> ChronologyRailScale::fractionForCount(double count) const
{
    if (m_countSpan < 1 || m_eras.isEmpty()) {
        return std::nullopt;
    }
    // A span of 1 would divide by zero, so its only count sits at 0. With a span of 2001, count
    // 1001 gives 0.5, half of the counted part; counts outside the span are clamped to its ends.
    const double t = m_countSpan > 1 ? std::clamp((count - 1) / double(m_countSpan - 1), 0.0, 1.0) : 0.0;
    return t * m_countEnd;
}

std::optional<double> ChronologyRailScale::yearForFraction(double x) const
{
    if (m_eras.isEmpty() || x < m_countEnd) {
        return std::nullopt;
    }
    double start = m_countEnd;
    const BibleEra *found = &m_eras.last();
    double length = found->textShare / m_total;
    for (qsizetype i = 0; i < m_eras.size(); ++i) {
        const BibleEra &era = m_eras[i];
        length = era.textShare / m_total;
        // A position on a border belongs to the earlier era. The last era takes whatever is left,
        // so rounding in the summed lengths, or an x past 1, still finds an era.
        if (x <= start + length || i == m_eras.size() - 1) {
            found = &era;
            break;
        }
        start += length;
    }
    const double e = length > 0 ? (x - start) / length : 0.0;
    // Years fall as the rail runs forward, hence the subtraction: a quarter of the way through an
    // era from 1000 to 600 is 900.
    return found->from - std::clamp(e, 0.0, 1.0) * (found->from - found->to);
}

std::optional<double> ChronologyRailScale::countForFraction(double x) const
{
    // The border itself is accepted here and by yearForFraction too, so at exactly `countEnd` both
    // a count and a year are available.
    if (m_countSpan < 1 || m_countEnd <= 0 || x > m_countEnd) {
        return std::nullopt;
    }
    return std::clamp(x / m_countEnd, 0.0, 1.0) * (m_countSpan - 1) + 1;
}

std::optional<BibleEra> ChronologyRailScale::eraAtFraction(double x) const
{
    if (m_eras.isEmpty()) {
        return std::nullopt;
    }
    // The counted years belong to the first era.
    if (x < m_countEnd) {
        return m_eras.first();
    }
    const std::optional<double> year = yearForFraction(x);
    if (!year) {
        return std::nullopt;
    }
    // Rounded as in fractionForYear, so that a position just beside a border gets the era its
    // rounded year falls in.
    const double rounded = double(std::llround(*year));
    for (const BibleEra &era : m_eras) {
        if (era.to <= rounded && rounded <= era.from) {
            return era;
        }
    }
    return m_eras.last();
}

QList<ChronologyRailSegment> ChronologyRailScale::segments(double from, double to) const
{
    QList<ChronologyRailSegment> parts;
    if (m_eras.isEmpty() || !(from < to)) {
        return parts;
    }
    const double span = to - from;
    double acc = 0;
    // Clips one part to the range and rescales it: a part from 0.07 to 0.47 seen through 0.27 to
    // 0.67 becomes 0 to 0.5. `acc` moves on even when the part lies outside the range, since the
    // next part starts where this one ends.
    const auto offer = [&](double weight, std::optional<BibleEra> era) {
        const double next = acc + weight / m_total;
        const double lo = std::max(acc, from);
        const double hi = std::min(next, to);
        acc = next;
        if (lo < hi) {
            parts.append(ChronologyRailSegment{(lo - from) / span, (hi - from) / span, std::move(era)});
        }
    };
    if (m_countSpan >= 1) {
        offer(m_countWeight, std::nullopt);
    }
    for (const BibleEra &era : m_eras) {
        offer(era.textShare, era);
    }
    return parts;
}

std::optional<double> ChronologyRailStops::place(const Pericope &pericope, const Conversion &yearFraction, const Conversion &countFraction)
{
    if (const std::optional<double> year = pericope.year()) {
        return yearFraction(*year);
    }
    if (pericope.amStart) {
        return countFraction((*pericope.amStart + pericope.amEnd.value_or(*pericope.amStart)) / 2.0);
    }
    return std::nullopt;
}

ChronologyRailStops ChronologyRailStops::build(const QList<Pericope> &pericopes, Conversion yearFraction, Conversion countFraction)
{
    ChronologyRailStops stops;
    // Ordered by place; each group keeps its passages in the order given.
    std::map<double, QList<const Pericope *>> groups;
    for (const Pericope &pericope : pericopes) {
        if (const std::optional<double> at = place(pericope, yearFraction, countFraction)) {
            groups[*at].append(&pericope);
        }
    }
    stops.m_pericopes.reserve(pericopes.size());
    stops.m_fractions.reserve(pericopes.size());
    stops.m_stops.reserve(pericopes.size());
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const auto next = std::next(it);
        // A cell reaches halfway to each neighbouring place, and to 0 or 1 at the ends. Two
        // passages at 0.2 and one at 0.6 give cells 0 to 0.4 and 0.4 to 1, with stops at 0.1, 0.3
        // and 0.7; a stop can thus differ from the passage's raw place.
        const double lo = it == groups.begin() ? 0.0 : (std::prev(it)->first + it->first) / 2;
        const double hi = next == groups.end() ? 1.0 : (it->first + next->first) / 2;
        const QList<const Pericope *> &group = it->second;
        const double cell = (hi - lo) / double(group.size());
        for (qsizetype j = 0; j < group.size(); ++j) {
            const double stop = lo + cell * (double(j) + 0.5);
            stops.m_pericopes.append(*group[j]);
            stops.m_fractions.append(stop);
            stops.m_stops.insert(*group[j], stop);
        }
    }
    // Moved only now because place() calls both conversions in the first loop.
    stops.m_yearFraction = std::move(yearFraction);
    stops.m_countFraction = std::move(countFraction);
    return stops;
}

std::optional<Pericope> ChronologyRailStops::at(double x) const
{
    if (m_fractions.isEmpty()) {
        return std::nullopt;
    }
    // The first stop at or past x, or the last stop when every stop lies before it.
    qsizetype lo = 0;
    qsizetype hi = m_fractions.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_fractions[mid] < x) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    qsizetype index = lo;
    // The search leaves just two candidates, the stop at or past x and the one before it.
    if (index > 0 && std::abs(x - m_fractions[index - 1]) <= std::abs(m_fractions[index] - x)) {
        --index;
    }
    return m_pericopes[index];
}

std::optional<double> ChronologyRailStops::fractionOf(const Pericope &pericope) const
{
    if (const auto it = m_stops.constFind(pericope); it != m_stops.constEnd()) {
        return *it;
    }
    // Default-constructed stops hold empty functions, and calling one would throw.
    if (!m_yearFraction || !m_countFraction) {
        return std::nullopt;
    }
    return place(pericope, m_yearFraction, m_countFraction);
}
