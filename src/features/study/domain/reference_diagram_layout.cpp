/*
 * Lays linked passages out on an ellipse and computes the shapes that decorate the edges. The
 * layout first drops links whose far passage is not stored, then spaces the rest evenly by angle.
 * The edge functions work on bare points: one finds where an edge meets a rectangle, the others
 * build an arrowhead and marks placed by a fraction of the way along. Nothing is kept between
 * calls, so equal inputs and an unchanged store give equal geometry.
 */
#include "features/study/domain/reference_diagram_layout.h"

#include "features/study/application/add_reference_rules.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDiagramNodeHeight = 48.0;
constexpr double kDiagramNodeMinWidth = 60.0;
constexpr double kDiagramNodePadding = 28.0;
constexpr double kDiagramLabelPt = 11.0;
constexpr double kDiagramTypePt = 9.0;
// The gaps are 0.34, 0.34 and, across the wrap, 0.32, so the marks stay nearly even all round the
// loop.
constexpr std::array<double, 3> kFlowMarkOffsets = {0.0, 0.34, 0.68};

double diagramFraction(double value)
{
    // Floor, unlike truncation, also wraps negative values forward: 1.2 gives 0.2 and -0.25 gives
    // 0.75.
    return value - std::floor(value);
}

double diagramDistance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

QString referenceOtherPassageId(const QString &passageId, const ReferenceLink &link)
{
    // The passage is expected to be one of the two ends; if it is neither, the from end is
    // returned.
    return link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
}

QString referenceTargetLabel(const QString &passageId, const ReferenceLink &link, const BibleStudyStore &store)
{
    const bool isStart = link.fromPassageId == passageId;
    // The note must come from the same side as the far passage. A note id the store cannot
    // resolve, or a blank title, falls through to the passage's reference.
    const std::optional<QString> &farNoteId = isStart ? link.toVerseNoteId : link.fromVerseNoteId;
    if (farNoteId) {
        if (const std::optional<VerseNote> note = store.getVerseNoteById(*farNoteId)) {
            const QString title = note->title.trimmed();
            if (!title.isEmpty()) {
                return title;
            }
        }
    }
    const QString farId = isStart ? link.toPassageId : link.fromPassageId;
    const std::optional<BiblePassage> far = store.getPassageById(farId);
    return far ? formatReferenceShort(*far) : farId;
}

int connectedReferenceNodeCount(const QString &passageId, const QList<ReferenceLink> &links, const BibleStudyStore &store)
{
    // Same test as in computeDiagramNodeLayout, so the count matches the nodes laid out for the
    // same links and store.
    return int(std::count_if(links.cbegin(), links.cend(),
        [&](const ReferenceLink &link) { return store.getPassageById(referenceOtherPassageId(passageId, link)).has_value(); }));
}

QSizeF diagramRadii(const QSizeF &canvas)
{
    // A 440 by 300 canvas gives 140 and 110; one 300 wide would give 70 across and is raised to
    // 120.
    return QSizeF(std::clamp(canvas.width() / 2.0 - 80.0, 120.0, 150.0), std::clamp(canvas.height() / 2.0 - 40.0, 80.0, 120.0));
}

QList<DiagramNodeLayout> computeDiagramNodeLayout(const QString &passageId, const QList<ReferenceLink> &references, const QSizeF &canvas,
    const BibleStudyStore &store, const DiagramTextWidth &textWidth)
{
    // Collected before any placing, because the angle step depends on how many links remain. The
    // pointers refer into the caller's list, which must stay unchanged during the call.
    QList<const ReferenceLink *> kept;
    kept.reserve(references.size());
    for (const ReferenceLink &link : references) {
        if (store.getPassageById(referenceOtherPassageId(passageId, link))) {
            kept.append(&link);
        }
    }
    const QSizeF radii = diagramRadii(canvas);
    const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
    // The max avoids dividing by zero when no link is kept. Four nodes get a step of 90 degrees
    // and sit above, right, below and left.
    const double step = 2.0 * std::numbers::pi / double(std::max<qsizetype>(kept.size(), 1));
    QList<DiagramNodeLayout> nodes;
    nodes.reserve(kept.size());
    for (qsizetype j = 0; j < kept.size(); ++j) {
        const ReferenceLink &link = *kept.at(j);
        // y grows downward, so from straight above the angle runs clockwise.
        const double theta = double(j) * step - std::numbers::pi / 2.0;
        DiagramNodeLayout node;
        node.id = link.id;
        node.label = referenceTargetLabel(passageId, link, store);
        node.typeLabel = referenceTypeLabel(link.type);
        node.color = referenceTypeDisplayColor(link.type);
        node.center = QPointF(centre.x() + radii.width() * std::cos(theta), centre.y() + radii.height() * std::sin(theta));
        // Texts 90 and 40 wide give 118; texts 20 and 15 wide give 48, raised to 60.
        const double width
            = std::max(std::max(textWidth(node.label, kDiagramLabelPt), textWidth(node.typeLabel, kDiagramTypePt)) + kDiagramNodePadding,
                kDiagramNodeMinWidth);
        node.rect = QRectF(node.center.x() - width / 2.0, node.center.y() - kDiagramNodeHeight / 2.0, width, kDiagramNodeHeight);
        node.note = link.note;
        nodes.append(std::move(node));
    }
    return nodes;
}

QRectF measureDiagramNodeRect(const QPointF &center, double textWidth, double height, double minWidth)
{
    const double width = std::max(textWidth + kDiagramNodePadding, minWidth);
    return QRectF(center.x() - width / 2.0, center.y() - height / 2.0, width, height);
}

QPointF pointOnRectFromCenter(const QRectF &rect, const QPointF &point)
{
    const QPointF c = rect.center();
    const QPointF d = point - c;
    // How far out the point lies, counted in half-sizes, on the axis where that is larger;
    // dividing by it puts that axis on the border. For a 100 by 48 rectangle and an offset of
    // (100, 24) it is 2, giving (50, 12) on the right side. A point inside is pushed outward the
    // same way. The inner max keeps an empty rectangle from dividing by zero.
    const double s = std::max(std::abs(d.x()) / std::max(rect.width() / 2.0, 1.0), std::abs(d.y()) / std::max(rect.height() / 2.0, 1.0));
    // A point at the centre gives no direction, so the centre itself is returned.
    if (s <= 0.0) {
        return c;
    }
    return c + d / s;
}

std::optional<std::array<QPointF, 3>> diagramArrowTriangle(const QPointF &from, const QPointF &tip)
{
    const double length = diagramDistance(from, tip);
    if (length <= 1.0) {
        return std::nullopt;
    }
    const QPointF u = (tip - from) / length;
    const QPointF base = tip - 10.0 * u;
    // The direction turned by a quarter, used to spread the base. From (0, 0) to a tip at (20, 0),
    // the base centre is (10, 0) and the corners are (10, 5) and (10, -5).
    const QPointF n(-u.y(), u.x());
    return std::array<QPointF, 3>{tip, base + 5.0 * n, base - 5.0 * n};
}

std::vector<ReferenceFlowMark> referenceFlowMarks(const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity)
{
    std::vector<ReferenceFlowMark> marks;
    const double length = diagramDistance(arrive, leave);
    if (length <= 1.0) {
        return marks;
    }
    const QPointF u = (arrive - leave) / length;
    for (const double offset : kFlowMarkOffsets) {
        // With t and phase 0 the positions are 0, 0.34 and 0.68, so the first is skipped and two
        // marks come back; at t = 0.5 they are 0.5, 0.84 and 0.18, and all three are drawn.
        const double m = diagramFraction(t + phase + offset);
        if (m < 0.08 || m > 0.94) {
            continue;
        }
        ReferenceFlowMark mark;
        mark.center = leave + (arrive - leave) * m;
        // At intensity 1 this is cut to 0.98 around the middle and is 0.71 at m = 0.9; the floor
        // of 0.25 matters only at low intensity.
        mark.opacity = std::clamp((1.35 - 1.6 * std::abs(m - 0.5)) * intensity, 0.25, 0.98);
        mark.dashFrom = mark.center - 8.0 * u;
        mark.dashTo = mark.center + 8.0 * u;
        mark.strokeWidth = 3.0 * intensity;
        mark.dotRadius = 3.2 * intensity;
        mark.dotOpacity = 0.3 * mark.opacity;
        marks.push_back(mark);
    }
    return marks;
}

std::optional<ReferenceFlowDot> referenceFlowDot(const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity)
{
    if (diagramDistance(arrive, leave) <= 1.0) {
        return std::nullopt;
    }
    const double m = diagramFraction(t + phase);
    // Rises from 0 at the ends to 1 halfway. At m = 0.25 it is 0.5, which at intensity 1 gives a
    // core opacity of 0.45 and a halo of 0.08.
    const double w = std::clamp(1.0 - 2.0 * std::abs(m - 0.5), 0.0, 1.0);
    if (w <= 0.0) {
        return std::nullopt;
    }
    ReferenceFlowDot dot;
    dot.center = leave + (arrive - leave) * m;
    dot.haloRadius = 6.0 * intensity;
    dot.haloOpacity = std::clamp(0.16 * w * intensity, 0.0, 1.0);
    dot.coreRadius = 2.6 * intensity;
    dot.coreOpacity = std::clamp(0.9 * w * intensity, 0.0, 1.0);
    return dot;
}
