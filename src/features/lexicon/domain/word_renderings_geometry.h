#pragma once

#include "services/word_study/word_study_models.h"
#include "shared/state/card_decoration.h"
#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// What the renderings graph of a source word draws, as numbers: the donut's segments and
// their arcs, which segment a point of the ring falls on, and which row a tap arms or opens.

// One segment of the donut and its row: the top six renderings by count in the rank
// colours, then, beyond six, one grey segment grouping the rest ("+2 other").
struct RenderingWedge
{
    QString label;
    int count = 0;
    // count ÷ the total of all renderings.
    double fraction = 0;
    Color color;
    // The grouped segment of the renderings beyond the sixth.
    bool isOther = false;
    // The words the list of renderings leaves out (the rarer renderings of a word whose
    // full count is known): a grey segment that neither opens nor lists anything.
    bool isRest = false;

    bool operator==(const RenderingWedge &) const = default;
};

namespace WordRenderings {

inline constexpr int kRankedWedges = 6;
// The gap after each segment, in radians.
inline constexpr double kGap = 0.012;
inline constexpr double kStartAngle = -1.5707963267948966;
inline constexpr double kDonutArea = 180;
inline constexpr double kRingWidth = 22;
inline constexpr double kHighlightedRingWidth = 30;
inline constexpr double kDimmedOpacity = 0.32;
inline constexpr int kTailMs = 220;

// The rank colours, first to sixth, and the grey of the grouped tail.
const std::array<Color, kRankedWedges> &rankColors();
inline constexpr Color kTailColor = Color::rgb(0x9CA3AF);

// The label of the segment of the words the listed renderings leave out.
inline const QString kRestLabel = QStringLiteral("other renderings");

// The sum of all counts, or the word's full count (`occurrences`) where that is larger.
int total(const QList<WordRenderingStat> &renderings, int occurrences = 0);
// The renderings by count, highest first (equal counts in no promised order).
QList<WordRenderingStat> sorted(const QList<WordRenderingStat> &renderings);
// The segments, each a share of `total(renderings, occurrences)`: the ranked and grouped
// ones, then, where the full count is larger than the listed renderings', one grey segment
// for the rest ("other renderings"). None for no renderings or a total of 0.
QList<RenderingWedge> wedges(const QList<WordRenderingStat> &renderings, int occurrences = 0);
// The renderings after the sixth, each its own grey segment (not grouped); none for a
// total of 0.
QList<RenderingWedge> tailWedges(const QList<WordRenderingStat> &renderings, int occurrences = 0);

// One segment's arc: it starts at `start` (radians, 0 at three o'clock, growing
// clockwise on the screen) and sweeps `sweep` clockwise.
struct Arc
{
    double start = 0;
    double sweep = 0;
};

// From the top, clockwise: each segment sweeps fraction × (2π − gap × n) and the next
// starts one gap after it ends, so arcs and gaps close the circle.
QList<Arc> arcs(const QList<RenderingWedge> &wedges);
// The ring's radius in a square of `side`: (side − 30) ÷ 2.
double ringRadius(double side);
// The segment under `point` (relative to the ring's centre, y down), or none when the
// point is off the ring (farther than half the highlighted width from its middle line) or
// in a gap.
std::optional<int> wedgeAt(const QList<RenderingWedge> &wedges, QPointF point, double radius);

// "occurrence" for 1, else "occurrences"; then a blank and the suffix when given.
QString occurrencesLabel(int total, const QString &countSuffix = QString());

// The trimmed Strong's number when the lexicon may open it: `linkToLexicon` and a number
// like G26 or h1234a (a letter G or H in any case, digits, at most one letter more).
std::optional<QString> lexiconStrong(const std::optional<QString> &strongId, bool linkToLexicon);
// "/lexicon/G26".
QString lexiconRoute(const QString &strong);

// What the graph remembers across rebuilds: the row armed by a first tap, the rendering
// highlighted (lower-cased) and whether the renderings beyond six are listed.
struct TapState
{
    std::optional<QString> armedKey;
    std::optional<QString> highlighted;
    bool tailExpanded = false;

    bool operator==(const TapState &) const = default;
};

// The key of a row of the listed tail: "tail:" and its label.
QString tailKey(const QString &label);

// A tap on the row `key` that has an opener or not. A second tap on the armed row opens
// (true) and changes nothing; any other tap arms the row (or, without an opener, disarms
// all) and then, for a ranked row (`highlightText` given), toggles its highlight.
bool rowTap(TapState &state, const QString &key, const std::optional<QString> &highlightText, bool hasOpener);

// The tap hint under the rows, and the open chip's words for a rendering.
QString tapHint(bool toLexicon);
QString openChipLabel(const QString &label, bool toLexicon);
// What a long press on a row with an opener is described as.
QString openActionLabel(bool toLexicon);

} // namespace WordRenderings

// The framed graph's card, also the lexicon's renderings card: the plain card colour, a
// 12 px corner and a 1 px border in the palette's border colour.
CardDecoration wordRenderingsCardDecoration(const AppColorSlots &palette = AppColors::current());
