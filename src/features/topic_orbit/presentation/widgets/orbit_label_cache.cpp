/*
 * Prepares the texts of a graph's pills ahead of painting, so that drawing one costs a single
 * image. A rebuild shapes each node's label and detail, measures the box around them and renders
 * that box at several scales; at paint time an entry is looked up by node id and picks the picture
 * that suits the pill's scale. The shaped sizes are kept in a second hash under the same ids, and
 * both are filled and cleared together.
 */
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

OrbitShapedText OrbitShapedText::shape(const QString &text, const QFont &font, double maxWidth)
{
    // The cut comes before the layout, because a line that may not wrap would otherwise run on
    // past `maxWidth`.
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, maxWidth);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    OrbitShapedText shaped;
    // A line can be positioned only between beginLayout and endLayout. The origin makes the glyph
    // runs relative to the text's top left, which `draw` relies on.
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (line.isValid()) {
        shaped.runs = line.glyphRuns();
        shaped.size = QSizeF(line.naturalTextWidth(), line.height());
    }
    return shaped;
}

void OrbitShapedText::draw(QPainter &painter, const QPointF &topLeft) const
{
    for (const QGlyphRun &run : runs) {
        painter.drawGlyphRun(topLeft, run);
    }
}

namespace {

// Room around the texts for glyphs that reach past their advance or line box.
constexpr double kOrbitLabelMargin = 2.0;

QImage orbitLabelPicture(const OrbitLabelEntry &entry, double scale, Color labelColor, Color detailColor)
{
    // Rounding up keeps the last partial pixel: a box 84 units wide at scale 0.9 and pixel ratio 2
    // needs 151.2, so it gets 152.
    const QSize pixels(int(std::ceil(entry.box.width() * scale)), int(std::ceil(entry.box.height() * scale)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before text is blended onto
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(scale, scale);
    // Moves the box's top left, which is negative because of the centring and the margin, onto
    // pixel 0, 0. It follows the scaling so that the offset counts in unscaled units.
    painter.translate(-entry.box.topLeft());
    painter.setPen(toQColor(labelColor));
    entry.label.draw(painter, QPointF(-entry.label.size.width() / 2.0, 0.0));
    if (entry.detail) {
        painter.setPen(toQColor(detailColor));
        // The 1 unit gap is also counted in the box height in `rebuild`; the two must change
        // together.
        entry.detail->draw(painter, QPointF(-entry.detail->size.width() / 2.0, entry.label.size.height() + 1.0));
    }
    return picture;
}

} // namespace

void OrbitLabelEntry::draw(QPainter &painter, const QPointF &topCentre, double scale) const
{
    // The smallest picture still at least as large as the pill, so that it only shrinks.
    std::size_t level = 0;
    // The scales fall from 1.35 to 0.6. A pill at 0.7 moves on to 0.9 and stops, since 0.6 would
    // have to be enlarged; one above 1.35 stays with the largest picture.
    while (level + 1 < kScales.size() && kScales[level + 1] >= scale) {
        ++level;
    }
    const QImage &picture = pictures[level];
    if (picture.isNull()) {
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The box is in unscaled units, so the painter must already carry the pill's scale.
    painter.drawImage(box.translated(topCentre), picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void OrbitLabelCache::rebuild(const OrbitGraph &graph, const QFont &base, double devicePixelRatio)
{
    dispose();
    // A ratio of 0 or less would give pictures without pixels, so it counts as 1.
    m_devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QFont labelFont = fontPx(12, QFont::DemiBold, base);
    const QFont detailFont = fontPx(9, QFont::DemiBold, base);
    const Color labelColor = AppColors::text();
    for (const OrbitNode &node : graph.nodes()) {
        OrbitLabelEntry entry{OrbitShapedText::shape(node.label, labelFont, kMaxLabelWidth), std::nullopt, QRectF(), {}};
        if (!node.detail.isEmpty()) {
            entry.detail = OrbitShapedText::shape(node.detail, detailFont, kMaxLabelWidth);
        }
        // A label of 80 × 15 over a detail of 50 × 11 gives 80 × 27 with the gap, and with the
        // margin a box of 84 × 31 starting at (−42, −2).
        const double width = std::max(entry.label.size.width(), entry.detail ? entry.detail->size.width() : 0.0);
        const double height = entry.label.size.height() + (entry.detail ? entry.detail->size.height() + 1.0 : 0.0);
        entry.box = QRectF(-width / 2.0, 0.0, width, height)
                        .adjusted(-kOrbitLabelMargin, -kOrbitLabelMargin, kOrbitLabelMargin, kOrbitLabelMargin);
        const Color detailColor = orbitNodeColor(node);
        for (std::size_t level = 0; level < OrbitLabelEntry::kScales.size(); ++level) {
            // Reads the entry's texts and box, so both must be complete by now.
            entry.pictures[level] = orbitLabelPicture(entry, OrbitLabelEntry::kScales[level] * m_devicePixelRatio, labelColor, detailColor);
        }
        OrbitLabelSize size{entry.label.size, std::nullopt};
        if (entry.detail) {
            size.detail = entry.detail->size;
        }
        m_sizes.insert(node.id, size);
        // The entry is moved away here, which is why its sizes were copied out first.
        m_entries.insert(node.id, std::move(entry));
    }
}

void OrbitLabelCache::dispose()
{
    m_entries.clear();
    m_sizes.clear();
}

// The pointer leads into the hash, so it must not be kept across a `rebuild` or `dispose`.
const OrbitLabelEntry *OrbitLabelCache::find(const QString &id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.constEnd() ? nullptr : &*it;
}
