#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"

#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

QPainterPath orbitArcPath(const std::vector<OrbitArcPlan> &arcs)
{
    QPainterPath path;
    for (const OrbitArcPlan &arc : arcs) {
        path.moveTo(arc.from);
        if (arc.control) {
            path.quadTo(*arc.control, arc.to);
        } else {
            path.lineTo(arc.to);
        }
    }
    return path;
}

void strokeOrbitArcs(QPainter &painter, const std::vector<OrbitArcPlan> &arcs, Color color, double opacity)
{
    if (arcs.empty()) {
        return;
    }
    painter.setPen(QPen(fadedQColor(color, opacity), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(orbitArcPath(arcs));
}

void paintOrbitFocusLink(QPainter &painter, const OrbitFocusLinkPlan &link)
{
    if (!link.segments.empty()) {
        painter.setPen(QPen(toQColor(link.color), link.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (link.dashed) {
            painter.drawLines(link.segments.data(), int(link.segments.size()));
        } else {
            // One stroke through the joined segments, so that a translucent link does not
            // darken where its pieces meet.
            QPolygonF line;
            line.reserve(qsizetype(link.segments.size()) + 1);
            line.append(link.segments.front().p1());
            for (const QLineF &segment : link.segments) {
                line.append(segment.p2());
            }
            painter.drawPolyline(line);
        }
    }
    painter.setPen(Qt::NoPen);
    for (const OrbitPulsePlan &pulse : link.pulses) {
        painter.setBrush(toQColor(pulse.color));
        painter.drawEllipse(pulse.centre, pulse.radius, pulse.radius);
    }
}

void drawOrbitRoundedRect(QPainter &painter, const OrbitRoundedRect &shape)
{
    painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
}

} // namespace

void paintOrbitPill(QPainter &painter, const OrbitNodePlan &node, const OrbitLabelCache &labels)
{
    if (const auto *dot = std::get_if<OrbitDotPlan>(&node.shape)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(dot->color));
        painter.drawEllipse(dot->centre, dot->radius, dot->radius);
        return;
    }
    const OrbitPillPlan &pill = std::get<OrbitPillPlan>(node.shape);
    const OrbitLabelEntry *entry = node.node ? labels.find(node.node->id) : nullptr;
    painter.save();
    painter.translate(pill.centre);
    painter.scale(pill.scale, pill.scale);
    painter.setPen(QPen(toQColor(pill.outline), pill.outlineWidth));
    painter.setBrush(toQColor(pill.fill));
    drawOrbitRoundedRect(painter, pill.shape);
    if (entry) {
        painter.setPen(toQColor(pill.labelColor));
        entry->label.draw(painter, pill.labelTopLeft);
        if (entry->detail && pill.detailTopLeft) {
            painter.setPen(toQColor(pill.detailColor));
            entry->detail->draw(painter, *pill.detailTopLeft);
        }
    }
    if (pill.fog) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(pill.fogColor));
        drawOrbitRoundedRect(painter, *pill.fog);
    }
    if (pill.ring) {
        painter.setPen(QPen(toQColor(pill.ringColor), pill.ringWidth));
        painter.setBrush(Qt::NoBrush);
        drawOrbitRoundedRect(painter, *pill.ring);
    }
    painter.restore();
}

void paintOrbitFramePlan(QPainter &painter, const OrbitFramePlan &plan, const OrbitLabelCache &labels)
{
    strokeOrbitArcs(painter, plan.faintArcs, plan.arcColor, plan.faintOpacity);
    strokeOrbitArcs(painter, plan.litArcs, plan.arcColor, plan.litOpacity);
    for (const OrbitFocusLinkPlan &link : plan.focusLinks) {
        paintOrbitFocusLink(painter, link);
    }
    for (const OrbitNodePlan &node : plan.nodes) {
        paintOrbitPill(painter, node, labels);
    }
}

void OrbitMapPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (hits) {
        hits->clear();
    }
    if (!graph || !camera || !labels || graph->nodes().empty() || !(size.width() > 0 && size.height() > 0)) {
        return;
    }
    OrbitFrameInput input;
    input.graph = graph.get();
    input.size = size;
    input.selectedId = selectedId;
    input.clock = clock;
    input.animate = animate;
    input.background = background;
    input.labels = &labels->sizes();
    input.palette = OrbitPaletteSlots::current();
    OrbitFramePlan plan = planOrbitFrame(input, *camera);

    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintOrbitFramePlan(painter, plan, *labels);
    painter.restore();
    if (hits) {
        *hits = std::move(plan.hits);
    }
}

bool OrbitMapPainter::shouldRepaint(const OrbitMapPainter &previous) const
{
    return graph != previous.graph || selectedId != previous.selectedId || animate != previous.animate || background != previous.background;
}
