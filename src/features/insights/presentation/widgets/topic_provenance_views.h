#pragma once

#include "features/insights/domain/insights_topics.h"
#include "models/study_records.h"

#include <QList>
#include <QWidget>

// One thin bar of a verse's topic links: a segment per link sized by its weight and
// coloured by its topic, the provenance as opacity, light links merged into a muted rest.
class TopicProvenanceBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 10;

    TopicProvenanceBar(const QList<VerseTopicLink> &links, const QList<Topic> &topics, QWidget *parent = nullptr);

    const QList<ProvenanceBarSegment> &segments() const { return m_segments; }
    // The segments' rectangles at the current width, 1 pixel after each own segment.
    QList<QRectF> segmentRects() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ProvenanceBarSegment> m_segments;
};

// The same links grouped by provenance: a header with the count, then a dot and a name per
// link, at most `maxPerGroup`, and "+N more".
class TopicProvenanceLegend : public QWidget
{
    Q_OBJECT

public:
    TopicProvenanceLegend(const QList<VerseTopicLink> &links, const QList<Topic> &topics, int maxPerGroup, QWidget *parent = nullptr);

    // The headers and entry texts in order, for tests.
    QStringList texts() const;
};
