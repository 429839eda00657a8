/*
 * Paints one frame of the link diagram and supplies the text measure its layout depends on. Each
 * paint() computes the node layout afresh, then draws in layers: flow marks, the centre pill,
 * arrowheads, node pills. The layer order matters, because the flow marks are given the node
 * centres as their end and the pills drawn later cover what lies beneath. Measuring and drawing
 * share one set of cached text runs per size, so a pill's computed width fits the text put into
 * it.
 */
#include "features/study/presentation/widgets/reference_diagram_painter.h"

#include "features/study/domain/reference_diagram_layout.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/text_run_cache.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDiagramCornerRadius = 16.0;
constexpr double kDiagramCentreHeight = 40.0;
constexpr double kDiagramCentreMinWidth = 64.0;
constexpr double kDiagramCentrePt = 12.0;
constexpr double kDiagramNodeLabelPt = 11.0;
constexpr double kDiagramNodeTypePt = 9.0;

// Sizes are matched exactly, which works because callers pass fixed constants; a size computed
// anew for each frame would add an entry each time. The returned reference points at the shared
// object, not into the list, so it survives the list's growth. The list has no lock, so calls must
// stay on one thread.
FontRuns &diagramRuns(double pointSize)
{
    // Two or three sizes for the life of the process: hold their runs here rather than
    // looking the font up by key on every measurement of every frame.
    static QList<std::pair<double, std::shared_ptr<FontRuns>>> held;
    for (const auto &[size, runs] : held) {
        if (size == pointSize) {
            return *runs;
        }
    }
    held.append({pointSize, TextRunCache::instance().forFont(fontPx(pointSize, QFont::DemiBold))});
    return *held.last().second;
}

// The label centred on `at`: its box's top-left at (x − width/2, y − height/2).
void drawDiagramLabel(QPainter &painter, const QString &text, double pointSize, Color color, const QPointF &at)
{
    FontRuns &runs = diagramRuns(pointSize);
    const TextRun &run = runs.shaped(text);
    const double height = runs.ascent() + runs.descent();
    const QPointF topLeft(at.x() - run.advance / 2.0, at.y() - height / 2.0);
    // Chosen so that a point glyphBaseline below the origin lands on the text's baseline. For y =
    // 100, ascent 11 and descent 3, the box is 14 high with its top at 93 and the baseline at 104;
    // a glyphBaseline of 11 puts the origin at 93.
    const QPointF origin(topLeft.x(), topLeft.y() + runs.ascent() - run.glyphBaseline);
    painter.setPen(toQColor(color));
    for (const QGlyphRun &glyphs : *run.glyphs) {
        painter.drawGlyphRun(origin, glyphs);
    }
}

void drawDiagramArrowTouchingCenter(QPainter &painter, Color color, const QPointF &from, const QPointF &tip)
{
    const auto triangle = diagramArrowTriangle(from, tip);
    // No triangle comes back when the layout code cannot form one for these two points; the edge
    // then goes without an arrowhead.
    if (!triangle) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color.withOpacity(0.95)));
    painter.drawPolygon(triangle->data(), int(triangle->size()));
}

void fillDiagramPill(QPainter &painter, const QRectF &rect, Color fill)
{
    // The painter keeps its pen between calls, so without this the pill would get the outline of
    // whatever was drawn before.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(rect, kDiagramCornerRadius, kDiagramCornerRadius);
}

// The stroke is centred on the rectangle's edge: a width of 2 reaches 1 px beyond it on each side.
void outlineDiagramPill(QPainter &painter, const QRectF &rect, Color fill, Color outline, double width)
{
    painter.setPen(QPen(toQColor(outline), width));
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(rect, kDiagramCornerRadius, kDiagramCornerRadius);
}

double diagramValue(const AnimationController *controller)
{
    return controller ? controller->value() : 0.0;
}

} // namespace

// Goes through the same cached runs as drawDiagramLabel(), so the layout reserves the width that
// is really drawn.
double measureDiagramText(const QString &text, double pointSize)
{
    return diagramRuns(pointSize).advance(text);
}

void drawReferenceFlowEdge(
    QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity)
{
    for (const ReferenceFlowMark &mark : referenceFlowMarks(arrive, leave, t, phase, intensity)) {
        painter.setPen(QPen(toQColor(color.withOpacity(mark.opacity)), mark.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(mark.dashFrom, mark.dashTo);
        // The dash needs a pen and the dot must not have one, so the pen is switched within each
        // mark.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color.withOpacity(mark.dotOpacity)));
        painter.drawEllipse(mark.center, mark.dotRadius, mark.dotRadius);
    }
}

void drawReferenceFlowDot(
    QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase, double intensity)
{
    const std::optional<ReferenceFlowDot> dot = referenceFlowDot(arrive, leave, t, phase, intensity);
    if (!dot) {
        return;
    }
    // The halo goes first so that the core is painted over it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color.withOpacity(dot->haloOpacity)));
    painter.drawEllipse(dot->center, dot->haloRadius, dot->haloRadius);
    painter.setBrush(toQColor(color.withOpacity(dot->coreOpacity)));
    painter.drawEllipse(dot->center, dot->coreRadius, dot->coreRadius);
}

void ReferenceDiagramPainter::paint(QPainter &painter, const QSizeF &size) const
{
    // Written as a negated test so that a NaN size is turned away along with zero and negative
    // ones.
    if (!store || !(size.width() > 0 && size.height() > 0)) {
        return;
    }
    const double a = diagramValue(flow);
    const double v = diagramValue(select);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const std::optional<BiblePassage> passage = store->getPassageById(passageId);
    // A passage the store does not know is shown by its raw id, so the centre pill still has a
    // label.
    const QString centreLabel = passage ? formatReferenceShort(*passage) : passageId;
    const QRectF centreRect
        = measureDiagramNodeRect(centre, measureDiagramText(centreLabel, kDiagramCentrePt), kDiagramCentreHeight, kDiagramCentreMinWidth);
    // A static list lets the expression below bind to a reference in both cases, without copying
    // the links.
    static const QList<ReferenceLink> noLinks;
    const QList<DiagramNodeLayout> nodes
        = computeDiagramNodeLayout(passageId, references ? *references : noLinks, size, *store, measureDiagramText);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Keeps the point on the centre pill's edge where each link arrives. The arrowhead pass below
    // reads it by the same index, so exactly one entry is added per node.
    QList<QPointF> starts;
    starts.reserve(nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const DiagramNodeLayout &node = nodes.at(i);
        const QPointF start = pointOnRectFromCenter(centreRect, node.center);
        starts.append(start);
        const bool selected = selectedId && *selectedId == node.id;
        // The phase shifts each edge by 0.11 against the one before, so the fourth is 0.33 ahead
        // and the marks do not move in step. A selected edge rises from intensity 1.0 to 1.8 with
        // v and so does not jump when the selection begins.
        drawReferenceFlowEdge(painter, node.color, start, node.center, a, 0.11 * double(i), selected ? 1.0 + 0.8 * v : 1.0);
    }

    const Color primary = AppColors::primary();
    const Color surface = AppColors::surface();
    const Color text = AppColors::text();
    // 6 px wider than the pill on each side, and 52 high, which is kDiagramCentreHeight plus 12.
    // The numbers 26 and 52 are fixed, so they must change along with that height.
    const QRectF halo(centre.x() - (centreRect.width() + 12.0) / 2.0, centre.y() - 26.0, centreRect.width() + 12.0, 52.0);
    fillDiagramPill(painter, halo, primary.withAlpha(30));
    outlineDiagramPill(painter, centreRect, surface, primary, 2.0);
    drawDiagramLabel(painter, centreLabel, kDiagramCentrePt, text, centre);

    // Drawn after the centre pill and its halo, which would otherwise cover the tips that touch
    // the pill's edge.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        drawDiagramArrowTouchingCenter(painter, nodes.at(i).color, nodes.at(i).center, starts.at(i));
    }

    for (const DiagramNodeLayout &node : nodes) {
        const bool selected = selectedId && *selectedId == node.id;
        if (selected && v > 0.0) {
            // The glow spreads from 5 to 10 px as v goes from 0 to 1, and its alpha from 0 to 90:
            // v = 0.5 gives 7.5 px and alpha 45. The clamp keeps the cast to 8 bits valid should v
            // leave that range.
            const double grow = 5.0 + 5.0 * v;
            const int alpha = std::clamp(int(std::lround(90.0 * v)), 0, 255);
            fillDiagramPill(painter, node.rect.adjusted(-grow, -grow, grow, grow), node.color.withAlpha(std::uint8_t(alpha)));
        }
        outlineDiagramPill(painter, node.rect, surface, node.color, selected ? 2.0 + v : 2.0);
        drawDiagramLabel(painter, node.label, kDiagramNodeLabelPt, text, node.center - QPointF(0, 8));
        drawDiagramLabel(painter, node.typeLabel, kDiagramNodeTypePt, node.color, node.center + QPointF(0, 8));
    }
    painter.restore();
}

bool ReferenceDiagramPainter::shouldRepaint(const ReferenceDiagramPainter &previous) const
{
    // The controllers are compared by address, so an animation tick makes no difference here.
    // Repaints on ticks have to be requested separately, as the canvas does through valueChanged.
    return references != previous.references || selectedId != previous.selectedId || flow != previous.flow || select != previous.select;
}
