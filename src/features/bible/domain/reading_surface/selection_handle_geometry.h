#pragma once

#include <QRectF>

// Where the two word-selection handles stand and what a tap on one does. A handle fills a
// 50 × 48 slot: a bar 28 high whose top is level with the token's top, standing on the
// token's outer edge (left edge of the first word, right edge of the last, mirrored for
// right-to-left text), with a knob on the bar's outer end.
namespace SelectionHandleGeometry {

constexpr double kSlotWidth = 50.0;
constexpr double kSlotHeight = 48.0;
// From the slot's edge to the bar on the bar's side.
constexpr double kBarInset = 16.0;
// The slot reaches this far beyond the token's edge on the other side (50 − 16).
constexpr double kFarInset = 34.0;
constexpr double kAboveToken = 10.0;
constexpr double kBarHeight = 28.0;
constexpr double kColumnWidth = 18.0;
constexpr double kKnobRest = 15.0;
constexpr double kKnobDragging = 19.0;
constexpr double kBarRest = 2.2;
constexpr double kBarDragging = 3.0;

// Whether the handle's bar stands at its slot's left edge: the start handle's in
// left-to-right text, the end handle's in right-to-left text.
bool barOnLeft(bool isStart, bool rightToLeft);

// The handle's slot for the token's rectangle.
QRectF slotRect(bool isStart, bool rightToLeft, const QRectF &token);

// A tap at local `x`: the outer half (the bar's side) expands, the inner half contracts.
bool shouldExpandFromTouch(double x, bool barOnLeft);

enum class Step { none, expand, contract };
// What a tap asking to expand (or contract) does, falling back to the other direction.
Step triggerStep(bool expand, bool canExpand, bool canContract);

} // namespace SelectionHandleGeometry
