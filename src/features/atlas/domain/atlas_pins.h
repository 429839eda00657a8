#pragma once

#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/application/atlas_view.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// One group of pins drawn as one disc: pins whose points lie closer than
// kAtlasPinJoinDistance on screen share the first one's point.
struct AtlasPlacedPin
{
    // The projected point of the group's first pin, never moved by later ones.
    QPointF point;
    // In input order; never empty.
    QList<AtlasPin> pins;

    bool selected() const;
    // The first selected pin, else the first: its style, label and name stand for the group.
    const AtlasPin &shown() const;
};

inline constexpr double kAtlasPinJoinDistance = 13.0;
// Radius of a pin's disc.
inline constexpr double kAtlasPinRadius = 9.0;
inline constexpr double kAtlasSelectedPinRadius = 11.5;
// The room a selected pin's name tag may take, centred this far above or below the point.
inline constexpr double kAtlasTagRoomWidth = 150.0;
inline constexpr double kAtlasTagRoomHeight = 30.0;
inline constexpr double kAtlasTagRoomOffset = 32.0;
// A tap reaches the nearest group closer than this.
inline constexpr double kAtlasTapReach = 24.0;

// Groups the pins in input order: each joins the first group made so far whose point lies
// below kAtlasPinJoinDistance from its own (exactly that distance stays apart).
QList<AtlasPlacedPin> placeAtlasPins(const QList<AtlasPin> &pins, const AtlasView &view, QSizeF size);

// Whether the name tag of `groups[index]` goes above its point: below when the upper room
// would reach above y 4; above when no other group's point lies in the upper room grown
// by 10; else below when the lower room is clear of them, and above when both are crowded.
bool atlasTagAbove(qsizetype index, const QList<AtlasPlacedPin> &groups);

// What the pins and the selected groups' tag rooms cover, for the lettering to keep clear
// of: per group a square of half-side 17 (selected) or 12, and for a selected group its
// tag room where `atlasTagAbove` puts it.
QList<QRectF> atlasPinRects(const QList<AtlasPlacedPin> &groups);

// The groups as they are painted: unselected ones first, then the selected ones, each
// part in placement order. The paired index is the group's place in `groups`.
QList<qsizetype> atlasPinPaintOrder(const QList<AtlasPlacedPin> &groups);

// The group whose tag is drawn (the last selected one in paint order), if any.
std::optional<qsizetype> atlasTaggedGroup(const QList<AtlasPlacedPin> &groups);

// The name tag's box for a text of `textSize` over a point: the text grown by 7 left and
// right and 4 above and below, centred on the point's x but kept 6 from the canvas's
// sides, its edge 18 above or below the point.
QRectF atlasTagBox(QPointF point, QSizeF textSize, double canvasWidth, bool above);

// The widest the tag's text may be on a canvas of `canvasWidth`.
inline double atlasTagTextMaxWidth(double canvasWidth)
{
    return canvasWidth - 24;
}

// The pin id a tap at `tap` reports: in the nearest group strictly within kAtlasTapReach
// (a later group only when strictly nearer), the pin after the first selected one
// (cyclically; the first when none is selected). None when no group is in reach.
std::optional<int> atlasTappedPin(const QList<AtlasPlacedPin> &groups, QPointF tap);
