#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/domain/topic_cloud_labels_plan.h"
#include "utils/color.h"

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <vector>

class QPainter;

// The cloud's label layer: each topic name shaped once per size, weight and text colour
// (upper case, letter spacing 0.6, one line elided at 180 px) and reused every frame.
// The colour carries the opacity in fifths, so a topic needs at most a handful of sizes
// and weights times five entries.
class TopicCloudLabels
{
public:
    static constexpr double kMaxWidth = 180.0;

    TopicCloudLabels();

    // The base style; clears the cache.
    void setFont(const QFont &font);
    int maxLabels() const { return m_maxLabels; }
    void setMaxLabels(int maxLabels) { m_maxLabels = maxLabels; }

    QSizeF measure(const TopicCloudNode &node, double fontSize, int weight);
    // Plates then texts, in plan order.
    void paint(QPainter &painter, const std::vector<TopicCloudLabelPlan> &labels);
    // The shown text of a name (upper case, elided), for tests.
    QString shownText(const TopicCloudNode &node, double fontSize, int weight);

    void clear()
    {
        m_cache.clear();
        m_sizes.clear();
    }
    int cacheSize() const { return int(m_cache.size()); }
    // The most shaped variants any one topic holds.
    int mostEntriesOfATopic() const;

private:
    struct Entry
    {
        QStaticText text;
        QSizeF size;
        QFont font;
    };
    Entry &entry(const TopicCloudNode &node, double fontSize, int weight, Color color);

    QFont m_font;
    int m_maxLabels = 24;
    QHash<QString, Entry> m_cache;
    QHash<QString, QSizeF> m_sizes;
};
