#pragma once

#include "models/study_records.h"
#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class BibleStudyStore;

// The geometry of the reference diagram: one study passage in the middle of the canvas
// and the passages linked to it on an ellipse around it, as a pure function of the
// passage, its links, the canvas size and the store, so that the painter and the tap
// handler always agree on the rectangles. GUI-free: the caller measures text.

// The width of a text laid out on one line at `pointSize`, weight 600.
using DiagramTextWidth = std::function<double(const QString &text, double pointSize)>;

// One laid-out node: the link it stands for, the far end's label, the type's label and
// colour, its centre and rectangle, and the link's note.
struct DiagramNodeLayout
{
    QString id;
    QString label;
    QString typeLabel;
    Color color;
    QPointF center;
    QRectF rect;
    std::optional<QString> note;

    bool operator==(const DiagramNodeLayout &) const = default;
};

// The other end of a link seen from the passage: its `toPassageId` when the link starts
// at the passage, else its `fromPassageId`.
QString referenceOtherPassageId(const QString &passageId, const ReferenceLink &link);

// The text that names the far end of a link: the trimmed title of the verse note it is
// anchored to on the far side when that is not blank, else the far passage's short
// reference, else (far passage not stored) its raw id.
QString referenceTargetLabel(const QString &passageId, const ReferenceLink &link, const BibleStudyStore &store);

// The links whose other end is a stored passage.
int connectedReferenceNodeCount(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store);

// The ellipse's radii for a canvas: W/2 − 80 within 120..150 across, H/2 − 40 within
// 80..120 down.
QSizeF diagramRadii(const QSizeF &canvas);

// A node per link whose far passage is stored, in link order, clockwise from straight
// above the centre; each as wide as the longer of its label (11 pt) and type label (9 pt)
// plus 28, at least 60, and 48 high.
QList<DiagramNodeLayout> computeDiagramNodeLayout(const QString &passageId, const QList<ReferenceLink> &references, const QSizeF &canvas,
    const BibleStudyStore &store, const DiagramTextWidth &textWidth);

// A rectangle centred on `center`, `height` high and `textWidth` + 28 wide, at least
// `minWidth`.
QRectF measureDiagramNodeRect(const QPointF &center, double textWidth, double height, double minWidth);

// Where the ray from the rectangle's centre toward `point` leaves the rectangle.
QPointF pointOnRectFromCenter(const QRectF &rect, const QPointF &point);

// The arrowhead from `from` to `tip`: the tip and the two corners of its 10-px-deep,
// 10-px-wide base; none when the two points are at most 1 apart.
std::optional<std::array<QPointF, 3>> diagramArrowTriangle(const QPointF &from, const QPointF &tip);

// One moving mark of an edge: a dash through `center` along the edge and a soft dot on it.
struct ReferenceFlowMark
{
    QPointF center;
    QPointF dashFrom;
    QPointF dashTo;
    double opacity = 0;
    double strokeWidth = 0;
    double dotRadius = 0;
    double dotOpacity = 0;
};

// The marks of one edge travelling from `leave` to `arrive`: three, a third of the loop
// apart, each skipped near the ends (m < 0.08 or m > 0.94); opacity
// (1.35 − 1.6 |m − 0.5|) × intensity within 0.25..0.98. None for an edge of length ≤ 1.
std::vector<ReferenceFlowMark> referenceFlowMarks(
    const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity = 1);

// The single travelling dot: a halo and a core that swell in from `leave`, are brightest
// halfway and fade out at `arrive`.
struct ReferenceFlowDot
{
    QPointF center;
    double haloRadius = 0;
    double haloOpacity = 0;
    double coreRadius = 0;
    double coreOpacity = 0;
};
std::optional<ReferenceFlowDot> referenceFlowDot(const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity = 1);
