#pragma once

#include "features/chronology/application/chronology_rail_scale.h"
#include "models/pericope.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

class ChronologyIndex;

// Where the date rail's pieces go and what they say, GUI-free: the bands and ticks of the
// strip, the cursor, the label line and the floating card of a scrub.
namespace ChronologyRailGeometry {

inline constexpr double kStripHeight = 22.0;
// The whole rail: the strip and the label line under it.
inline constexpr double kRailHeight = 51.0;
// Ticks and the counted band at these opacities of their palette colours.
inline constexpr double kCountedOpacity = 0.22;
inline constexpr double kTickOpacity = 0.35;
// Ticks start this far down the strip.
inline constexpr double kTickTop = 0.35;
inline constexpr double kCursorWidth = 2.0;
inline constexpr double kPeekWidth = 232.0;
inline constexpr double kPeekGap = 8.0;
inline constexpr double kPeekMargin = 10.0;

struct Band
{
    double x = 0;
    double width = 0;
    Color fill;

    bool operator==(const Band &) const = default;
};

// The bands of `segments` across `width`: the counted part in `primary` at 22 %, an era
// from `textMuted` (the first) to `borderLight` (the last) by its id among `eraCount`.
QList<Band> bands(const QList<ChronologyRailSegment> &segments, int eraCount, double width);
Color bandFill(const std::optional<BibleEra> &era, int eraCount);

// A tick at window position t: 1 px wide from its left x, kept on the strip (0 on one
// narrower than a pixel).
double tickX(double t, double width);
// The cursor's left x at drawn fraction f, kept on the strip (0 on one narrower than its
// 2 px).
double cursorX(double f, double width);
// The dashes of the undated cursor: [top, bottom) runs, 3 px drawn and 2 left.
QList<std::pair<double, double>> dashes(double height);

// The card's left edge: centred on the scrub and kept 10 px from both screen edges; on a
// screen too narrow for both, the left margin wins.
double peekLeft(double railLeft, double railWidth, double fraction, double screenWidth);

// What the label line under the strip says.
struct MetaText
{
    QString date;
    QString detail;
    bool showsMeanwhile = false;
};
MetaText metaText(const ChronologyIndex &index, const std::optional<Pericope> &pericope, bool scrubbing, bool hasMeanwhile);

// The card under a scrub: the place on the rail and the passage nearest it.
struct PeekText
{
    // "1446 BC" or "year 130 from creation".
    QString position;
    bool hasPassage = false;
    QString chapterLabel;
    QString verseLabel;
    QString title;
    QString date;
    bool disputed = false;
    // The era under the scrub; empty when none.
    QString era;
    // "Ruler at 1446 BC · release to open".
    QString ruler;
};
// None where the rail has neither a year nor a count (nothing is shown).
std::optional<PeekText> peekText(const ChronologyIndex &index, double fraction);

inline QString noPassageHere()
{
    return QStringLiteral("No dated passage here");
}
inline QString releaseToOpen()
{
    return QStringLiteral("Release to open");
}
inline QString notDatedYet()
{
    return QStringLiteral("Not dated yet");
}

} // namespace ChronologyRailGeometry
