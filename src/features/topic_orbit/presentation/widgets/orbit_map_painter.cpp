#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"

#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// A translucent stroke as its opaque blend over the map's backdrop. The map lies on its
// background colour (the same the far nodes fade toward), so the two differ only where
// strokes cross; and the raster engine fills opaque spans on its fast path but hands
// translucent ones out to worker threads, which costs several times the drawing.
QColor orbitOpaqueOver(Color colour, Color backdrop)
{
    if (colour.a == 255 || backdrop.a != 255) {
        return toQColor(colour);
    }
    return toQColor(lerpColor(backdrop, colour.withAlpha(255), colour.a / 255.0));
}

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

void strokeOrbitArcs(QPainter &painter, const std::vector<OrbitArcPlan> &arcs, Color color, double opacity, Color backdrop)
{
    if (arcs.empty()) {
        return;
    }
    painter.setPen(QPen(orbitOpaqueOver(color.withOpacity(opacity * color.a / 255.0), backdrop), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(orbitArcPath(arcs));
}

void paintOrbitFocusLink(QPainter &painter, const OrbitFocusLinkPlan &link, Color backdrop)
{
    if (!link.segments.empty()) {
        painter.setPen(QPen(orbitOpaqueOver(link.color, backdrop), link.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (link.dashed) {
            painter.drawLines(link.segments.data(), int(link.segments.size()));
        } else {
            // One stroke through the joined segments, so that their joins are round.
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
    // The fog veil lies over an opaque pill, so it comes to the pill's colours blended
    // toward the fog in advance (the texts are faded instead, a few colour steps from
    // what the veil gives): opaque fills stay on the raster engine's fast path, where a
    // translucent one is handed out to worker threads span by span.
    const bool blendFog = pill.fog && pill.fill.a == 255;
    const double fogAmount = pill.fog ? pill.fogColor.a / 255.0 : 0.0;
    const Color fogTone = pill.fogColor.withAlpha(255);
    const auto fogged = [&](Color colour) { return blendFog ? lerpColor(colour, fogTone, fogAmount) : colour; };
    painter.save();
    painter.translate(pill.centre);
    painter.scale(pill.scale, pill.scale);
    painter.setPen(QPen(toQColor(fogged(pill.outline)), pill.outlineWidth));
    painter.setBrush(toQColor(fogged(pill.fill)));
    drawOrbitRoundedRect(painter, pill.shape);
    if (entry) {
        if (blendFog) {
            painter.setOpacity(1.0 - fogAmount);
        }
        entry->draw(painter, QPointF(0.0, pill.labelTopLeft.y()), pill.scale);
        painter.setOpacity(1.0);
    }
    if (pill.fog && !blendFog) {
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
    strokeOrbitArcs(painter, plan.faintArcs, plan.arcColor, plan.faintOpacity, plan.background);
    strokeOrbitArcs(painter, plan.litArcs, plan.arcColor, plan.litOpacity, plan.background);
    for (const OrbitFocusLinkPlan &link : plan.focusLinks) {
        paintOrbitFocusLink(painter, link, plan.background);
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
