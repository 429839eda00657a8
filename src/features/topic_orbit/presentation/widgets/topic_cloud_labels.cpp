/*
 * Shapes topic names into static texts, measures them and paints them on their plates. All three
 * uses go through entry(), which looks a text up by node id, size, weight and colour and shapes it
 * on a miss. Measuring and shownText() borrow an entry in the transparent colour and remove it
 * again, while paint() leaves its entries for later frames. The keys hold the id but not the name,
 * so a name changed under the same id needs a clear().
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"

#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TopicCloudLabels::TopicCloudLabels() = default;

void TopicCloudLabels::setFont(const QFont &font)
{
    m_font = font;
    // Neither cache has the font in its keys, so old entries would be returned for the new font.
    clear();
}

// The reference points into m_cache and holds only until the next insertion or removal there.
TopicCloudLabels::Entry &TopicCloudLabels::entry(const TopicCloudNode &node, double fontSize, int weight, Color color)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(node.id).arg(fontSize).arg(weight).arg(color.toArgb());
    auto it = m_cache.find(key);
    if (it != m_cache.end()) {
        return *it;
    }
    QFont font = m_font;
    // The font takes whole pixels while the key and line height keep the fraction: 12.4 is drawn
    // at 12 in a 13.64 px line.
    font.setPixelSize(int(std::lround(fontSize)));
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QFontMetricsF metrics(font);
    const QString text = metrics.elidedText(node.name.toUpper(), Qt::ElideRight, kMaxWidth);
    Entry made;
    made.font = font;
    made.text = QStaticText(text);
    made.text.setTextFormat(Qt::PlainText);
    made.text.setPerformanceHint(QStaticText::AggressiveCaching);
    made.text.prepare(QTransform(), font);
    // Line height 1.1 of the font size.
    made.size = QSizeF(std::min(metrics.horizontalAdvance(text), kMaxWidth), fontSize * 1.1);
    return *m_cache.insert(key, made);
}

QSizeF TopicCloudLabels::measure(const TopicCloudNode &node, double fontSize, int weight)
{
    // The size does not depend on the colour: kept apart, so the text cache holds only
    // what is drawn.
    const QString key = QStringLiteral("%1|%2|%3").arg(node.id).arg(fontSize).arg(weight);
    auto it = m_sizes.find(key);
    if (it == m_sizes.end()) {
        const Entry &made = entry(node, fontSize, weight, Color::transparent());
        // The size is copied before the removal below, which ends the life of `made`.
        it = m_sizes.insert(key, made.size);
        m_cache.remove(QStringLiteral("%1|%2|%3|%4").arg(node.id).arg(fontSize).arg(weight).arg(Color::transparent().toArgb()));
    }
    return *it;
}

QString TopicCloudLabels::shownText(const TopicCloudNode &node, double fontSize, int weight)
{
    const QString text = entry(node, fontSize, weight, Color::transparent()).text.text();
    m_cache.remove(QStringLiteral("%1|%2|%3|%4").arg(node.id).arg(fontSize).arg(weight).arg(Color::transparent().toArgb()));
    return text;
}

void TopicCloudLabels::paint(QPainter &painter, const std::vector<TopicCloudLabelPlan> &labels)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TopicCloudLabelPlan &label : labels) {
        QPainterPath plate;
        plate.addRoundedRect(label.plate, 4, 4);
        painter.fillPath(plate, toQColor(label.plateColor));
        Entry &text = entry(*label.node, label.fontSize, label.weight, label.textColor);
        painter.setFont(text.font);
        painter.setPen(toQColor(label.textColor));
        // QStaticText draws from its top; centre the line in its 1.1 line height.
        const double lead = (text.size.height() - QFontMetricsF(text.font).height()) / 2;
        // A font taller than its line gives a negative lead: 22 against 24 lifts the text by 1 px.
        painter.drawStaticText(label.textTopLeft + QPointF(0, lead), text.text);
    }
    painter.restore();
}

int TopicCloudLabels::mostEntriesOfATopic() const
{
    QHash<QString, int> counts;
    int most = 0;
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it) {
        // The part before the first bar is the node's id, so ids must not contain one.
        most = std::max(most, ++counts[it.key().section(QLatin1Char('|'), 0, 0)]);
    }
    return most;
}
