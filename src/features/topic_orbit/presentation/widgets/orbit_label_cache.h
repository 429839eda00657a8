#pragma once

#include "features/topic_orbit/domain/orbit_frame_plan.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

class OrbitGraph;
class QPainter;

// One line of text shaped once: its glyph runs, positioned from its top left, and its
// size.
struct OrbitShapedText
{
    QList<QGlyphRun> runs;
    QSizeF size;

    // Shapes `text` in `font`, left to right, cut with "…" to at most `maxWidth`.
    static OrbitShapedText shape(const QString &text, const QFont &font, double maxWidth);
    // Draws the runs with their top left at `topLeft`, in the painter's pen colour.
    void draw(QPainter &painter, const QPointF &topLeft) const;
};

// The texts of one pill: the label and the optional detail, shaped, and drawn once in
// their colours into small pictures at a few scales. A map draws every pill at its own
// scale each frame; drawing glyphs at thirty scales a frame makes the font engine render
// them all again (it keeps glyphs for a handful of transforms only), while a picture of
// the next larger scale shrinks in a fraction of the time and looks the same.
struct OrbitLabelEntry
{
    OrbitShapedText label;
    std::optional<OrbitShapedText> detail;
    // Both texts as the pill stacks them, in unscaled units from the top centre of the
    // label: centred on each other, the detail 1 unit under the label, with a margin
    // for glyphs that reach past their advance.
    QRectF box;
    // `box` drawn at each of `kScales` times the device pixel ratio.
    std::array<QImage, 3> pictures;

    static constexpr std::array<double, 3> kScales{1.35, 0.9, 0.6};

    // Draws the texts with the label's top centre at `topCentre`, in the painter's
    // coordinates, for a pill drawn at `scale`, at the painter's opacity.
    void draw(QPainter &painter, const QPointF &topCentre, double scale) const;
};

// The laid-out texts of a graph's pills, by node id: the label at 12 px, weight 600, at
// most 170 px wide, in the palette's `text` colour, and the detail (when the node has
// one) at 9 px, weight 600, in the node's colour. Built once per graph, and again when
// the theme or the screen's pixel ratio changes; never while painting.
class OrbitLabelCache
{
public:
    static constexpr double kMaxLabelWidth = 170.0;

    // Forgets every entry and shapes and draws the texts of every node of the graph in
    // `base`, for a screen of `devicePixelRatio`.
    void rebuild(const OrbitGraph &graph, const QFont &base = QFont(), double devicePixelRatio = 1.0);
    void dispose();

    const OrbitLabelEntry *find(const QString &id) const;
    // The sizes the frame planner reads.
    const OrbitLabelSizes &sizes() const { return m_sizes; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    double devicePixelRatio() const { return m_devicePixelRatio; }

private:
    QHash<QString, OrbitLabelEntry> m_entries;
    OrbitLabelSizes m_sizes;
    double m_devicePixelRatio = 1.0;
};
