/*
 * Turns positions and sizes in score units into pixels for the page and its overlays. fitScale
 * picks a scale from the space there is; the drawing functions take a scale as an argument, so an
 * overlay lines up with the page only when both use the same one. The system index from
 * stageSystem is what stageRect expects. Nothing is kept between calls.
 */
#include "features/hymns/application/hymn_score_geometry.h"

#include "services/hymns/hymn_score_playback.h"

#include <algorithm>
#include <cmath>

namespace HymnScoreGeometry {

double fitScale(const HymnScoreMap &map, double maxWidth, double maxHeight)
{
    if (map.width() <= 0) {
        return 0;
    }
    const double byWidth = maxWidth / map.width();
    double tallest = 0;
    for (const ScoreSystem &system : map.systems()) {
        tallest = std::max(tallest, system.height);
    }
    const double room = maxHeight - kViewportSpare;
    // Without a usable height the width decides alone: a maxHeight of 20 leaves room at -4, which
    // would make the scale negative.
    if (tallest <= 0 || !std::isfinite(room) || room <= 0) {
        return byWidth;
    }
    // A page 1000 wide in 800 px asks for 0.8; a tallest system of 500 in 324 px has 300 px of
    // room and asks for 0.6, which wins.
    return std::min(byWidth, room / tallest);
}

bool scrollsHorizontally(double contentWidth, double viewWidth)
{
    return contentWidth > viewWidth + kCentreSlack;
}

FollowStep followStep(const CursorBar &bar, double scale, double offset, double viewport, double maxExtent)
{
    const double top = bar.top * scale;
    const double bottom = (bar.top + bar.height) * scale;
    if (top >= offset - kFollowSlack && bottom <= offset + viewport + kFollowSlack) {
        return FollowStep{};
    }
    // Half the free space caps the lead: a 400 px line in a 500 px viewport gets 50 px instead of
    // 80 and stands centred. A line taller than the viewport gets no lead, so its top shows first.
    const double margin = std::max(0.0, (viewport - (bottom - top)) / 2);
    const double lead = std::min(0.16 * viewport, margin);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const double target = std::clamp(top - lead, 0.0, std::max(0.0, maxExtent));
    if (std::abs(target - offset) > viewport) {
        return FollowStep{FollowStep::Kind::Jump, target};
    }
    return FollowStep{FollowStep::Kind::Animate, target};
}

int stageSystem(const HymnScoreMap &map, double fraction)
{
    const std::optional<CursorBar> bar = HymnScorePlayback::resolve(map, fraction);
    return bar ? bar->system : 0;
}

std::optional<QRectF> stageRect(const HymnScoreMap &map, int system, double scale)
{
    const QList<ScoreSystem> &systems = map.systems();
    if (systems.isEmpty()) {
        return std::nullopt;
    }
    // The empty check above must come first, since the upper bound would be -1 without systems.
    const ScoreSystem &shown = systems.at(std::clamp(system, 0, int(systems.size()) - 1));
    const double pad = map.space() * scale * 1.4;
    return QRectF(shown.x * scale - pad, shown.y * scale, shown.width * scale + 2 * pad, shown.height * scale);
}

QRectF rowRect(double x, double scale, double y, double width, double height)
{
    return QRectF(x * scale, y * scale, width * scale, height * scale);
}

QList<QRectF> lyricRowRects(const HymnScoreMap &map, double scale)
{
    QList<QRectF> rects;
    for (const ScoreSystem &system : map.systems()) {
        for (const VerseRow &row : system.rows) {
            rects.append(rowRect(system.x, scale, row.y, system.width, row.height));
        }
    }
    return rects;
}

QList<QRectF> verseRowRects(const HymnScoreMap &map, int verse, double scale)
{
    QList<QRectF> rects;
    if (verse <= 0) {
        return rects;
    }
    for (const ScoreSystem &system : map.systems()) {
        if (const std::optional<VerseRow> row = system.rowFor(verse)) {
            rects.append(rowRect(system.x, scale, row->y, system.width, row->height));
        }
    }
    return rects;
}

QList<VerseNumberMark> verseNumberMarks(const HymnScoreMap &map, double scale)
{
    QList<VerseNumberMark> marks;
    for (const ScoreSystem &system : map.systems()) {
        if (system.shared) {
            continue;
        }
        for (int j = 0; j < system.rows.size(); ++j) {
            const VerseRow &row = system.rows.at(j);
            if (row.x <= 0) {
                continue;
            }
            const double size = row.height * scale * 0.42;
            if (size < 4) {
                continue;
            }
            // A row 20 high at scale 1 gives a size of 8.4; with its words at x 50 the label ends
            // at 45.8, half a text size clear of them.
            marks.append(VerseNumberMark{QString::number(row.number.value_or(j + 1)) + QLatin1Char('.'), size,
                row.x * scale - size * 0.5, (row.y + row.height / 2) * scale});
        }
    }
    return marks;
}

double cursorPulse(double barProgress, bool reduceMotion)
{
    if (reduceMotion) {
        return 0;
    }
    // Falls in a straight line: 0.175 of the way through gives 0.5.
    return std::clamp(1 - barProgress / 0.35, 0.0, 1.0);
}

} // namespace HymnScoreGeometry
