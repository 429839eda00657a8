#pragma once

#include "features/topic_orbit/domain/orbit_frame_plan.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class OrbitGraph;
class QPainter;

// One line of text shaped once: its glyph runs, positioned from its top left, and its
// size. Drawn under any transform without being laid out again (a QStaticText would lay
// itself out anew whenever the painter's scale changes, which a map's pills do every
// frame).
struct OrbitShapedText
{
    QList<QGlyphRun> runs;
    QSizeF size;

    // Shapes `text` in `font`, left to right, cut with "…" to at most `maxWidth`.
    static OrbitShapedText shape(const QString &text, const QFont &font, double maxWidth);
    // Draws the runs with their top left at `topLeft`, in the painter's pen colour.
    void draw(QPainter &painter, const QPointF &topLeft) const;
};

struct OrbitLabelEntry
{
    OrbitShapedText label;
    std::optional<OrbitShapedText> detail;
};

// The laid-out texts of a graph's pills, by node id: the label at 12 px, weight 600, at
// most 170 px wide, and the detail (when the node has one) at 9 px, weight 600. Built
// once per graph (and again when the theme changes), never while painting.
class OrbitLabelCache
{
public:
    static constexpr double kMaxLabelWidth = 170.0;

    // Forgets every entry and shapes the texts of every node of the graph in `base`.
    void rebuild(const OrbitGraph &graph, const QFont &base = QFont());
    void dispose();

    const OrbitLabelEntry *find(const QString &id) const;
    // The sizes the frame planner reads.
    const OrbitLabelSizes &sizes() const { return m_sizes; }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QHash<QString, OrbitLabelEntry> m_entries;
    OrbitLabelSizes m_sizes;
};
