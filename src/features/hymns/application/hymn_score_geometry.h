#pragma once

#include "services/hymns/hymn_score_map.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// Where the engraved page and what is drawn over it stand on screen: pure arithmetic
// over a score map and the scale the page is drawn at (pixels per score unit).
namespace HymnScoreGeometry {

// Room kept free under the tallest line of music when it decides the scale.
constexpr double kViewportSpare = 24;
// Automatic scrolling leaves a line alone while it lies this close to the viewport.
constexpr double kFollowSlack = 24;
// Content wider than the view by no more than this stays centred.
constexpr double kCentreSlack = 0.5;

// The page fills the width (`maxWidth` ÷ page width) unless its tallest system would not
// fit `maxHeight` with 24 px to spare; an unbounded height (infinite or not a number)
// leaves the width alone.
double fitScale(const HymnScoreMap &map, double maxWidth, double maxHeight);

// Whether content this wide needs a horizontal scroll in a view this wide.
bool scrollsHorizontally(double contentWidth, double viewWidth);

// What automatic scrolling does for the cursor's line of music.
struct FollowStep
{
    enum class Kind { Stay, Jump, Animate };
    Kind kind = Kind::Stay;
    double target = 0;

    bool operator==(const FollowStep &) const = default;
};
// Nothing while the line lies within 24 px of the viewport (`offset`, height `viewport`);
// otherwise a target that shows it with up to 16 % of the viewport above it (clamped to
// 0 … `maxExtent`), jumped to when more than a viewport away, else animated to.
FollowStep followStep(const CursorBar &bar, double scale, double offset, double viewport, double maxExtent);

// The system the stage card stands behind at a pass fraction: the cursor's, clamped to
// the systems there are; 0 without a cursor.
int stageSystem(const HymnScoreMap &map, double fraction);
// The card behind system `system` (clamped), padded 1.4 staff spaces left and right;
// none without systems.
std::optional<QRectF> stageRect(const HymnScoreMap &map, int system, double scale);

// A rectangle given in score units at left `x`, top `y`, on screen.
QRectF rowRect(double x, double scale, double y, double width, double height);

// Every lyric row of every system across its system's width: what hides the engraved
// words while lyrics are off.
QList<QRectF> lyricRowRects(const HymnScoreMap &map, double scale);
// The rows that sing stanza `verse` (from 1), one per system that has one.
QList<QRectF> verseRowRects(const HymnScoreMap &map, int verse, double scale);

// A verse number drawn left of a lyric row: its label ("2."), its text size, the x of its
// right edge and the y of its middle.
struct VerseNumberMark
{
    QString label;
    double size = 0;
    double right = 0;
    double middle = 0;

    bool operator==(const VerseNumberMark &) const = default;
};
// For every row of a system that is not shared whose words start right of 0: the row's
// number (else its position from 1), at 0.42 of the row's height, when that is 4 px or
// more.
QList<VerseNumberMark> verseNumberMarks(const HymnScoreMap &map, double scale);

// How brightly a cursor column flashes: 1 when it starts, fading out over the first 35 %
// of its time; 0 with reduced motion.
double cursorPulse(double barProgress, bool reduceMotion);

} // namespace HymnScoreGeometry
