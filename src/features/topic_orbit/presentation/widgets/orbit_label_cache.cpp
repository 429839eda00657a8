#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "shared/widgets/font_px.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

OrbitShapedText OrbitShapedText::shape(const QString &text, const QFont &font, double maxWidth)
{
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, maxWidth);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    OrbitShapedText shaped;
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

void OrbitLabelCache::rebuild(const OrbitGraph &graph, const QFont &base)
{
    dispose();
    const QFont labelFont = fontPx(12, QFont::DemiBold, base);
    const QFont detailFont = fontPx(9, QFont::DemiBold, base);
    for (const OrbitNode &node : graph.nodes()) {
        OrbitLabelEntry entry{OrbitShapedText::shape(node.label, labelFont, kMaxLabelWidth), std::nullopt};
        if (!node.detail.isEmpty()) {
            entry.detail = OrbitShapedText::shape(node.detail, detailFont, kMaxLabelWidth);
        }
        OrbitLabelSize size{entry.label.size, std::nullopt};
        if (entry.detail) {
            size.detail = entry.detail->size;
        }
        m_sizes.insert(node.id, size);
        m_entries.insert(node.id, std::move(entry));
    }
}

void OrbitLabelCache::dispose()
{
    m_entries.clear();
    m_sizes.clear();
}

const OrbitLabelEntry *OrbitLabelCache::find(const QString &id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.constEnd() ? nullptr : &*it;
}
