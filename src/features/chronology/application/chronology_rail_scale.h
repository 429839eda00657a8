#pragma once

#include "models/pericope.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

// One stretch of the date rail within a range asked for: `start` and `end` run from 0 at
// the range's beginning to 1 at its end; `era` is none for the years counted from creation.
struct ChronologyRailSegment
{
    double start = 0;
    double end = 0;
    std::optional<BibleEra> era = {};

    bool operator==(const ChronologyRailSegment &) const = default;
};

// Maps time onto the date rail and back. The rail is the counted part (years from
// creation, weight `countWeight`) from 0 to `countEnd`, then one segment per era in list
// order, each as long as its `textShare` makes it, so eras with much text get much rail.
// Years are signed (BC positive, so a larger year is earlier); counts run forward from 1.
// Immutable; every conversion answers none where the rail has no such place.
class ChronologyRailScale
{
public:
    static constexpr int kCountWeight = 7;

    // `eras` in the index's order (ascending id, which is their order in time).
    ChronologyRailScale(QList<BibleEra> eras, int countSpan, int countWeight = kCountWeight);

    const QList<BibleEra> &eras() const { return m_eras; }
    int countSpan() const { return m_countSpan; }
    int countWeight() const { return m_countWeight; }
    // The eras' weights, plus the counted part's when any passage carries a count.
    double total() const { return m_total; }
    // Where the counted part ends: 0 without one.
    double countEnd() const { return m_countEnd; }

    // A year before every era lies at `countEnd`; after the last, or in a gap, at 1.
    std::optional<double> fractionForYear(double year) const;
    // Count 1 at 0, `countSpan` at `countEnd`; none without a counted part.
    std::optional<double> fractionForCount(double count) const;
    // The signed year under `x`, not rounded; none in the counted part.
    std::optional<double> yearForFraction(double x) const;
    // The year from creation under `x`; none outside the counted part.
    std::optional<double> countForFraction(double x) const;
    // The era under `x`: the first one in the counted part, the last one outside every era.
    std::optional<BibleEra> eraAtFraction(double x) const;
    // The parts of the rail within from..to, the counted part first; empty unless from < to.
    QList<ChronologyRailSegment> segments(double from, double to) const;

private:
    // Where the first era starts: the counted part's weight when there is one.
    double leadWeight() const;

    QList<BibleEra> m_eras;
    int m_countSpan;
    int m_countWeight;
    double m_total = 0;
    double m_countEnd = 0;
};

// A stop on the rail for every passage that has a place, passages that share a place
// spread over the cell between their neighbours so that a scrub reaches each one.
class ChronologyRailStops
{
public:
    // A year or a count to its rail fraction (none where the rail has no place for it).
    using Conversion = std::function<std::optional<double>(double)>;

    ChronologyRailStops() = default;

    // Places every passage by its year, else by the middle of its count; passages without
    // either are left out. The conversions are kept for `fractionOf` of other passages.
    static ChronologyRailStops build(const QList<Pericope> &pericopes, Conversion yearFraction, Conversion countFraction);
    // A passage's raw place: its year's fraction, else its count's, else none.
    static std::optional<double> place(const Pericope &pericope, const Conversion &yearFraction, const Conversion &countFraction);

    // The placed passages in rail order, with their stops (non-decreasing).
    const QList<Pericope> &pericopes() const { return m_pericopes; }
    const QList<double> &fractions() const { return m_fractions; }

    // The passage whose stop is nearest `x`, a tie going to the earlier; none when no
    // passage is placed.
    std::optional<Pericope> at(double x) const;
    // The passage's stop, or the raw place of a passage `build` was not given.
    std::optional<double> fractionOf(const Pericope &pericope) const;

private:
    QList<Pericope> m_pericopes;
    QList<double> m_fractions;
    QHash<Pericope, double> m_stops;
    Conversion m_yearFraction;
    Conversion m_countFraction;
};
