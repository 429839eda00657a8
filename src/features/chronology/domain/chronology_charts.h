#pragma once

#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The geometry and texts of the insights page's two time charts: the patriarchs' lives on
// a scale of years from creation, and the reigns and ministries of the divided kingdom on
// one BC scale. Every row starts with a 78-pixel name column and a 7-pixel gap; the track
// takes the rest of the width.
namespace ChronologyCharts {

inline constexpr double kNameColumn = 78.0;
inline constexpr double kNameGap = 7.0;
inline constexpr double kLead = kNameColumn + kNameGap;
// A track this narrow or narrower holds no chart.
inline constexpr double kMinTrack = 40.0;
inline constexpr double kMinBar = 3.0;

// The track of a chart `available` pixels wide, or none when it is too narrow.
std::optional<double> trackWidth(double available);

// Measures a text as the chart lays it out.
using TextWidth = std::function<double(const QString &)>;

// --- Patriarchs ---

// Genesis and 1 Chronicles.
bool patriarchsCoverBook(const QString &bookId);

// Years 1 to `last` across a track: x(y) = (y − 1) / span · w, clamped to 0..w, with
// span = last − 1 and at least 1.
struct PatriarchScale
{
    int last = 1;

    double span() const;
    double x(double year, double width) const;
};

// 1, then 500, 1000, … while below `last`.
QList<int> patriarchTicks(int last);

// The left edge of an age label `labelWidth` wide: right of the outer span when it fits
// inside the track, else left of it, clamped to the track.
double patriarchAgeLeft(double outerStart, double outerEnd, double labelWidth, double track);

// "Adam · years 1 – 931 from creation · 930 years", or with hollow ends "Abram · born 1949
// or 2009, died 2124 or 2124 · 175 years".
QString patriarchTooltip(const Patriarch &patriarch);

// "20 lives · years 1 – 2124".
QString patriarchCaption(int count, int last);

// The lanes drawn, in order: (id, label).
QList<std::pair<QString, QString>> patriarchLanes();

// --- Kings and prophets ---

// The 18 books of the kings and of the prophets of their time.
bool synchronismCoversBook(const QString &bookId);

// Years `from` (left) down to `to` (right): x(y) = (from − y) / span · w, clamped to 0..w.
struct SynchronismScale
{
    int from = FigureIndex::kDefaultFrom;
    int to = FigureIndex::kDefaultTo;

    int span() const { return from - to; }
    // False for a data set spanning less than a year, which has no scale.
    bool drawable() const { return span() >= 1; }
    double x(double year, double width) const;
    // Left edge and width of a figure's bar: the width clamped to 3..track.
    std::pair<double, double> bar(const BibleFigure &figure, double width) const;
};

// The multiples of 100 above `to` and not above `from`, largest first.
QList<int> synchronismTicks(int from, int to);

// The left edges of tick labels spread evenly across the track: the first at 0, the last
// ending at the right edge. A single label sits at the left edge.
QList<double> synchronismTickLefts(const QList<double> &labelWidths, double track);

// "Rehoboam · 931 – 913 BC".
QString synchronismTooltip(const BibleFigure &figure);

// "975–535 BC · 54 reigns and ministries": the years the chart spans (`FigureIndex::bounds`),
// so that the caption names the chronology shipped rather than another's dates.
QString synchronismCaption(int count, std::pair<int, int> bounds);

QList<std::pair<QString, QString>> synchronismLanes();

} // namespace ChronologyCharts
