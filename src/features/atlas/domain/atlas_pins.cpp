/*
 * Groups projected pins into discs and answers the questions of layout, painting and tapping about
 * those groups. placeAtlasPins runs first; the other functions take its list and refer to a group
 * by its index there, so the list must keep its order between calls. The room reserved for a name
 * tag has a fixed size, whereas atlasTagBox fits the box to the measured text.
 */
#include "features/atlas/domain/atlas_pins.h"

#include <QLineF>

#include <algorithm>

namespace {

constexpr double kAtlasPinSquare = 12.0;
constexpr double kAtlasSelectedPinSquare = 17.0;
constexpr double kAtlasTagRoomTopLimit = 4.0;
constexpr double kAtlasTagCrowdMargin = 10.0;
constexpr double kAtlasTagPadX = 7.0;
constexpr double kAtlasTagPadY = 4.0;
constexpr double kAtlasTagEdge = 6.0;
constexpr double kAtlasTagGap = 18.0;

QRectF atlasTagRoom(QPointF point, bool above)
{
    const double centreY = point.y() + (above ? -kAtlasTagRoomOffset : kAtlasTagRoomOffset);
    return QRectF(point.x() - kAtlasTagRoomWidth / 2, centreY - kAtlasTagRoomHeight / 2, kAtlasTagRoomWidth, kAtlasTagRoomHeight);
}

// Left and top inclusive, right and bottom exclusive.
bool atlasRoomCrowded(const QRectF &room, qsizetype index, const QList<AtlasPlacedPin> &groups)
{
    // The grown room is 170 by 50. Points, not discs, are tested against it, and the group's own
    // point is skipped because it is not a crowding neighbour.
    const QRectF grown = room.adjusted(-kAtlasTagCrowdMargin, -kAtlasTagCrowdMargin, kAtlasTagCrowdMargin, kAtlasTagCrowdMargin);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i == index) {
            continue;
        }
        const QPointF p = groups[i].point;
        if (p.x() >= grown.left() && p.x() < grown.right() && p.y() >= grown.top() && p.y() < grown.bottom()) {
            return true;
        }
    }
    return false;
}

} // namespace

bool AtlasPlacedPin::selected() const
{
    return std::any_of(pins.begin(), pins.end(), [](const AtlasPin &pin) { return pin.selected; });
}

const AtlasPin &AtlasPlacedPin::shown() const
{
    for (const AtlasPin &pin : pins) {
        if (pin.selected) {
            return pin;
        }
    }
    // Relies on a group never being empty, which placeAtlasPins ensures by creating each one with
    // its first pin.
    return pins.first();
}

QList<AtlasPlacedPin> placeAtlasPins(const QList<AtlasPin> &pins, const AtlasView &view, QSizeF size)
{
    QList<AtlasPlacedPin> groups;
    for (const AtlasPin &pin : pins) {
        const QPointF p = view.project(AtlasLatLng{pin.lat, pin.lng}, size);
        // Distance is measured to the group's fixed point, so groups do not chain. With pins at x
        // 0, 10 and 20 on one line, the second joins the first, but the third is 20 away from that
        // point and starts its own group.
        auto joined = std::find_if(groups.begin(), groups.end(),
            [&](const AtlasPlacedPin &group) { return QLineF(group.point, p).length() < kAtlasPinJoinDistance; });
        if (joined == groups.end()) {
            groups.append(AtlasPlacedPin{p, {pin}});
        } else {
            joined->pins.append(pin);
        }
    }
    return groups;
}

bool atlasTagAbove(qsizetype index, const QList<AtlasPlacedPin> &groups)
{
    const QPointF point = groups[index].point;
    const QRectF upper = atlasTagRoom(point, true);
    // A point at y 50 gives a room centred at 18 with its top at 3, so the tag goes below; at y 51
    // the top is exactly 4 and the upper room is still allowed.
    if (upper.top() < kAtlasTagRoomTopLimit) {
        return false;
    }
    if (!atlasRoomCrowded(upper, index, groups)) {
        return true;
    }
    // The upper room is crowded here, so a crowded lower room sends the tag back above.
    return atlasRoomCrowded(atlasTagRoom(point, false), index, groups);
}

QList<QRectF> atlasPinRects(const QList<AtlasPlacedPin> &groups)
{
    QList<QRectF> rects;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const AtlasPlacedPin &group = groups[i];
        const bool selected = group.selected();
        const double half = selected ? kAtlasSelectedPinSquare : kAtlasPinSquare;
        // A selected group adds two rectangles, so positions in the result do not match positions
        // in groups.
        rects.append(QRectF(group.point.x() - half, group.point.y() - half, 2 * half, 2 * half));
        if (selected) {
            rects.append(atlasTagRoom(group.point, atlasTagAbove(i, groups)));
        }
    }
    return rects;
}

QList<qsizetype> atlasPinPaintOrder(const QList<AtlasPlacedPin> &groups)
{
    QList<qsizetype> order;
    order.reserve(groups.size());
    // The first pass takes the unselected groups and the second the selected ones, so selected
    // discs are painted over the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups[i].selected() == (pass == 1)) {
                order.append(i);
            }
        }
    }
    return order;
}

std::optional<qsizetype> atlasTaggedGroup(const QList<AtlasPlacedPin> &groups)
{
    // The highest selected index is also the last one painted. The signed index lets the loop end
    // at -1, including for an empty list.
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        if (groups[i].selected()) {
            return i;
        }
    }
    return std::nullopt;
}

QRectF atlasTagBox(QPointF point, QSizeF textSize, double canvasWidth, bool above)
{
    const double width = textSize.width() + 2 * kAtlasTagPadX;
    const double height = textSize.height() + 2 * kAtlasTagPadY;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a box too wide for the canvas then starts at 6. For a text 40 wide at x 10, the
    // box is 54 wide and its left edge moves from -17 to 6.
    const double left = std::clamp(point.x() - width / 2, kAtlasTagEdge, std::max(kAtlasTagEdge, canvasWidth - width - kAtlasTagEdge));
    const double top = above ? point.y() - kAtlasTagGap - height : point.y() + kAtlasTagGap;
    return QRectF(left, top, width, height);
}

std::optional<int> atlasTappedPin(const QList<AtlasPlacedPin> &groups, QPointF tap)
{
    const AtlasPlacedPin *nearest = nullptr;
    // Starting at the reach makes one strict comparison serve both as the limit and as the search
    // for the nearest.
    double best = kAtlasTapReach;
    for (const AtlasPlacedPin &group : groups) {
        const double d = QLineF(group.point, tap).length();
        if (d < best) {
            best = d;
            nearest = &group;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    qsizetype first = -1;
    for (qsizetype i = 0; i < nearest->pins.size(); ++i) {
        if (nearest->pins[i].selected) {
            first = i;
            break;
        }
    }
    // With none selected, first is -1 and the result is pin 0. In a group of three, selected pin 1
    // leads to pin 2, and pin 2 wraps round to 0, so repeated taps can step through the group.
    return nearest->pins[(first + 1) % nearest->pins.size()].id;
}
